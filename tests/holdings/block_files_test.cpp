/*
 * Tests the reading of numbered block files and of the single Ebase41 record against small files
 * in a temporary tree. A block holds 1000 records and registration numbers start at 1, so number
 * 2007 is slot 6 of block 2; the tests lean on this when they place records by hand. Throughout, a
 * missing file, an unreadable one and a short one have to stay distinct results. Most expectations
 * come from byte sizes: a flag record takes 40 bytes, and a partial record at the end of a block
 * does not count.
 */
#include "holdings/block_files.h"
#include "holdings/ebase_file.h"
#include "platform/records.h"
#include "tests/holdings/fixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace holdings;
using testfixture::flag;

TEST(BlockFiles, PathsAreCheckedBlockNumbers)
{
    EXPECT_EQ(blockWindowsPath(BlockKind::Flags, 0), "\\WDORVADAT\\WZFLAG41\\WZFLAGn0");
    EXPECT_EQ(blockWindowsPath(BlockKind::Short, 999), "\\WDORVADAT\\ZLDATA41\\LSYOSIn999");
    EXPECT_EQ(blockWindowsPath(BlockKind::Long, 12), "\\WDORVADAT\\ZBDATA41\\BSYOSIn12");
    // Blocks run from 0 to 999; outside that range path and lock name are empty, so no file
    // outside the scheme gets named.
    EXPECT_EQ(blockWindowsPath(BlockKind::Flags, 1000), QString());
    EXPECT_EQ(blockWindowsPath(BlockKind::Flags, -1), QString());
    EXPECT_EQ(blockHostPath(BlockKind::Flags, 1000), QString());
    // A lock name is the base in lower case, then 41, then the block number without padding: block
    // 7 gives wzflag417 and block 0 gives lsyosi410.
    EXPECT_EQ(blockLockName(BlockKind::Flags, 7), "wzflag417");
    EXPECT_EQ(blockLockName(BlockKind::Short, 0), "lsyosi410");
    EXPECT_EQ(blockLockName(BlockKind::Long, 999), "bsyosi41999");
    EXPECT_EQ(blockLockName(BlockKind::Long, 1000), QString());
    QByteArray out;
    // Number 0 has no slot, as block 0 starts with number 1, and is reported as missing.
    EXPECT_EQ(readHoldingRecord(BlockKind::Flags, 0, out), platform::RecordStatus::Missing);
    EXPECT_EQ(readHoldingRecord(BlockKind::Flags, 1000000, out), platform::RecordStatus::Missing);
}

TEST(BlockFiles, FolderMatchesNamesIgnoringCase)
{
    testsupport::TempTree tree;
    tree.writeBytes("\\wdorvadat\\wzflag41\\wzflagn3", QByteArray(40, '\0'));
    tree.writeBytes("\\wdorvadat\\wzflag41\\WZFLAGn5", QByteArray(80, '\1'));
    tree.makeFolder("\\wdorvadat\\wzflag41\\wzflagn6");
    const BlockFolder folder(BlockKind::Flags);
    EXPECT_TRUE(folder.existingPath(3).endsWith("/wzflagn3"));
    EXPECT_EQ(folder.existingPath(4), QString());
    EXPECT_EQ(folder.existingPath(1000), QString());
    QByteArray buffer;
    // Starts at -1 so that an untouched count would show; a missing block must set it to 0, not
    // leave the 1 of the read before.
    int records = -1;
    EXPECT_EQ(folder.read(3, buffer, records), BlockStatus::Ok);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(folder.read(4, buffer, records), BlockStatus::Missing);
    EXPECT_EQ(records, 0);

    // The open takes the exact name, else the folded spelling; a folder in a block's place is a
    // block that cannot be opened.
    const struct
    {
        int block;
        platform::RecordStatus result;
    } opens[] = {{3, platform::RecordStatus::Ok},
                 {5, platform::RecordStatus::Ok},
                 {4, platform::RecordStatus::Missing},
                 {6, platform::RecordStatus::OpenFailed},
                 {1000, platform::RecordStatus::Missing}};
    for (const auto& c : opens) {
        platform::RecordFile file;
        EXPECT_EQ(folder.open(c.block, file), c.result) << c.block;
        // A file object may be open only after Ok, so a failed open leaves nothing to read from.
        EXPECT_EQ(file.isOpen(), c.result == platform::RecordStatus::Ok) << c.block;
    }
    platform::RecordFile file;
    ASSERT_EQ(folder.open(5, file), platform::RecordStatus::Ok);
    // 80 bytes tell that the file of block 5 was opened, since that of block 3 has 40.
    EXPECT_EQ(file.size(), 80);
}

TEST(BlockFiles, ReadBlockTakesWholeRecordsOnly)
{
    testsupport::TempTree tree;
    const QString path = tree.host("\\x");
    QByteArray buffer;
    int records = -1;
    // With 40-byte records, 39983 bytes hold 999 whole ones and 39 bytes none, both still Ok.
    // 40040 bytes would hold 1001, but a block gives no more than 1000.
    struct Case
    {
        int bytes, records;
    } cases[] = {{40000, 1000}, {40000 - 17, 999}, {39, 0}, {0, 0}, {40000 + 40, 1000}};
    for (const Case& c : cases) {
        tree.writeBytes("\\x", QByteArray(c.bytes, '\1'));
        EXPECT_EQ(readBlock(path, 40, buffer, records), BlockStatus::Ok);
        EXPECT_EQ(records, c.records) << c.bytes;
    }
    EXPECT_EQ(readBlock(tree.host("\\none"), 40, buffer, records), BlockStatus::Missing);
    tree.makeFolder("\\folder");
    // Something stands at the path but cannot be read as a file, which must not pass for a missing
    // block.
    EXPECT_EQ(readBlock(tree.host("\\folder"), 40, buffer, records), BlockStatus::Unreadable);
}

TEST(BlockFiles, LastRegistrationNumberFromSlotPositions)
{
    testsupport::TempTree tree;
    EXPECT_EQ(findLastRegistrationNumber().number, 0); // no folder at all

    auto wrongNumber = flag(5, 20190401);
    wrongNumber.registrationNumber = 777777; // the slot position counts, not offset 0
    testfixture::writeFlags(tree, {flag(1, 20190401), wrongNumber, flag(2007, 20190401, Withdrawn),
                                   flag(2500, 20190401, Discarded), flag(2999, 0, NoHolding)});
    // wrongNumber was written at its offset-0 number's slot; place one by hand at slot 4 of block 0.
    QByteArray block0 = tree.readBytes(blockWindowsPath(BlockKind::Flags, 0));
    // Slot 4 is number 5, because slots count from 0 and numbers from 1.
    wrongNumber.encodeInto(block0.data() + 4 * 40);
    tree.writeBytes(blockWindowsPath(BlockKind::Flags, 0), block0);
    // Removes the block the helper made for number 777777; left in place, it would be the highest
    // one and supply the answer.
    QDir(tree.host("\\WDORVADAT\\WZFLAG41")).remove("WZFLAGn777");

    LastNumberSearch r = findLastRegistrationNumber();
    EXPECT_EQ(r.status, BlockStatus::Ok);
    // 2999 is empty and 2500 discarded, so both are passed over; a withdrawn holding still counts,
    // which leaves 2007.
    EXPECT_EQ(r.number, 2007);

    // A short block yields its whole records only.
    tree.writeBytes(blockWindowsPath(BlockKind::Flags, 5),
                    flag(5003, 1, Missing).encode().repeated(3).left(119));
    // 119 bytes hold two whole records, slots 0 and 1, so the last number is 5 * 1000 + 1 + 1 =
    // 5002. The 5003 stored in the records plays no part.
    EXPECT_EQ(findLastRegistrationNumber().number, 5002);

    // A block that exists but cannot be read fails the search.
    tree.makeFolder(blockWindowsPath(BlockKind::Flags, 7));
    r = findLastRegistrationNumber();
    EXPECT_EQ(r.status, BlockStatus::Unreadable);
    // Block 7 lies above the readable block 5, so falling back to 5002 could give a number that is
    // too low; the search names the failing block instead.
    EXPECT_EQ(r.failedBlock, 7);
}

TEST(BlockFiles, ClassNumberFromLongRecord)
{
    testsupport::TempTree tree;
    EXPECT_EQ(classNumberFromBsyosi(5).status, BlockStatus::Missing);
    // Trimmed, so block 0 ends after record 6. Number 7 then lies past the end of an existing file
    // and gives Ok with an empty text, unlike the missing file above.
    testfixture::writeTexts(tree, BlockKind::Long,
                            {{1, ",$v000001,$bE12,$Tx"},
                             {2, ",$v000002,$bK13,$Tx"},
                             {3, ",$v000003,$b913,$Tx"},
                             {4, ",$v000004,$Tx"},
                             {5, ",$v000005,$b,$Tx"},
                             {6, ",$bxx"},
                             {2001, ",$v002001,$b9,$Tx"}},
                            true);
    // Up to four characters after ",$b" are taken without stopping at the comma: "913," for record
    // 3 and "9,$T" for 2001. A leading K turns into 0, so "K13," reads "013,", and the E12 of
    // record 1 gives 700. Record 4 has no such field and record 5 an empty one, so both give an
    // empty text. In record 6 the text ends after "xx".
    struct Case
    {
        int n;
        const char* text;
    } cases[] = {{1, "700"}, {2, "013,"}, {3, "913,"}, {4, ""}, {5, ""}, {6, "xx"}, {7, ""}, {2001, "9,$T"}};
    for (const Case& c : cases) {
        const ClassLookup r = classNumberFromBsyosi(c.n);
        EXPECT_EQ(r.status, BlockStatus::Ok) << c.n;
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.n;
    }
    tree.makeFolder(blockWindowsPath(BlockKind::Long, 1));
    EXPECT_EQ(classNumberFromBsyosi(1001).status, BlockStatus::Unreadable);
}

TEST(EbaseFile, MissingFileIsCreatedAsZeros)
{
    testsupport::TempTree tree;
    tree.makeFolder("\\WDORVADAT");
    EbaseRecord r;
    // A value other than 0, so the check below shows that the record was really overwritten.
    r.totalHoldings = 9;
    bool created = false;
    ASSERT_EQ(readEbaseRecord(r, &created), EbaseStatus::Ok);
    EXPECT_TRUE(created);
    EXPECT_EQ(r.totalHoldings, 0);
    // The zeros must be on disk as well, a full record of 128 bytes, not only in the returned
    // record.
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41"), QByteArray(128, '\0'));
}

TEST(EbaseFile, LastNumberIsWrittenIntoTheFileAsItIsNow)
{
    testsupport::TempTree tree;
    // Unlike the read, which creates a missing file, the write refuses and leaves nothing behind.
    EXPECT_EQ(writeLastRegistrationNumber(5), EbaseStatus::Unreadable); // nothing to re-read
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\Ebase41"));

    EbaseRecord start;
    start.totalHoldings = 100;
    start.lastRegistrationNumber = 100;
    start.lastBiblioBlock = 0;
    QByteArray bytes = start.encode();
    // Marks the last of the 128 bytes. It has to survive both encodeInto below and the rewrite of
    // the file, so bytes outside the known fields are kept.
    bytes[127] = 'k';
    tree.writeBytes("\\WDORVADAT\\Ebase41", bytes);
    EbaseRecord read;
    // Read before the other program's change, so this copy is out of date by the time the number
    // is written.
    ASSERT_EQ(readEbaseRecord(read), EbaseStatus::Ok);

    // Another program registers holdings meanwhile; the check's number must not undo that.
    EbaseRecord later = start;
    later.totalHoldings = 1500;
    later.lastBiblioBlock = 1;
    later.encodeInto(bytes.data());
    tree.writeBytes("\\WDORVADAT\\Ebase41", bytes);
    // Only the number is passed in; the other fields must come from a fresh read of the file, or
    // 1500 would fall back to 100.
    ASSERT_EQ(writeLastRegistrationNumber(1499), EbaseStatus::Ok);
    const QByteArray after = tree.readBytes("\\WDORVADAT\\Ebase41");
    const EbaseRecord now = EbaseRecord::decode(after.constData());
    EXPECT_EQ(now.totalHoldings, 1500);
    EXPECT_EQ(now.lastBiblioBlock, 1);
    EXPECT_EQ(now.lastRegistrationNumber, 1499);
    EXPECT_EQ(after[127], 'k');

    // A short file is read with zeros but never written back.
    tree.writeBytes("\\WDORVADAT\\Ebase41", after.left(6));
    // Starts as true, so the false below must have been set by the read.
    bool whole = true;
    ASSERT_EQ(readEbaseRecord(read, nullptr, &whole), EbaseStatus::Ok);
    EXPECT_FALSE(whole);
    EXPECT_EQ(read.totalHoldings, 1500);
    // Six bytes hold the four of totalHoldings and the low two of this number; the high two are
    // read as zeros. 1499 fits in 16 bits and so comes out unchanged.
    EXPECT_EQ(read.lastRegistrationNumber, 1499 & 0xFFFF);
    // Writing the zero-filled record back would put zeros in place of the lost fields, so the file
    // keeps its 6 bytes.
    EXPECT_EQ(writeLastRegistrationNumber(7), EbaseStatus::Unreadable);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41").size(), 6);
}

TEST(BlockFiles, FlagSlotsPassOverEmptyAndDiscardedSlotsOnly)
{
    testsupport::TempTree tree;
    // Block 0: one slot of each state and two odd ones; block 1 cut after two and a half records;
    // block 2 missing; a folder in the place of block 3.
    QByteArray block0;
    // Slots 0 to 4 get the named states in this order, slots 5 and 6 the values 5 and -1, which
    // belong to no state.
    for (int state : std::initializer_list<int>{NoHolding, Registered, Withdrawn, Missing, Discarded, 5, -1})
        block0 += flag(int(block0.size() / 40) + 1, 20190401, state).encode();
    tree.writeBytes(blockWindowsPath(BlockKind::Flags, 0), block0);
    tree.writeBytes(blockWindowsPath(BlockKind::Flags, 1),
                    (flag(1001, 1, Discarded).encode() + flag(1002, 1, Discarded).encode() +
                     flag(1003, 1, Discarded).encode())
                        .left(100));
    tree.makeFolder(blockWindowsPath(BlockKind::Flags, 3));

    FlagSlotReader reader;
    const FlagSlots slots0 = reader.read(0);
    EXPECT_EQ(slots0.count, 7);
    QList<bool> passed;
    // Goes one slot beyond either end, so entry i of the list stands for slot i - 1. The two true
    // entries are slot 0, empty, and slot 4, discarded; slots outside the block are not passed
    // over.
    for (int slot = -1; slot <= 7; ++slot)
        passed << slots0.passesOver(slot);
    EXPECT_EQ(passed, QList<bool>({false, true, false, false, false, true, false, false, false}));
    // The class tab holds 1 to 3 only: a state outside 0 to 4 is neither held there nor passed over.
    QList<bool> held;
    // Reads the states straight from the bytes: only slots 1 to 3 count, while the odd values in
    // slots 5 and 6 fail both tests.
    for (int slot = 0; slot < 7; ++slot)
        held << isCountedState(flagStateAt(block0.constData(), slot));
    EXPECT_EQ(held, QList<bool>({false, true, true, true, false, false, false}));
    const FlagSlots slots1 = reader.read(1);
    // 100 bytes hold two whole 40-byte records; the 20 left over are not a slot.
    EXPECT_EQ(slots1.count, 2);
    EXPECT_TRUE(slots1.passesOver(1));
    EXPECT_FALSE(slots1.passesOver(2)); // the half record says nothing
    // The same reader has just delivered slots, so a missing block, a folder and a number out of
    // range must each give 0 and not the earlier count.
    for (int block : {2, 3, 1000})
        EXPECT_EQ(reader.read(block).count, 0) << block;
    // A default object has no slots, so even slot 0 is not passed over.
    EXPECT_FALSE(FlagSlots().passesOver(0));
}
