/*
 * Runs the preparation of a stocktaking medium from survey to finished disk on the small fixture
 * collection. BcheckClick surveys the holdings, the range controls narrow them, and BBokClick
 * first writes blank blocks, then fills them, and copies the run program. The tests share one
 * ManagementState with the panel and compare the files on drive E with records worked out by hand.
 * Refusals and write failures are judged by the messages shown and by what is left on the drive.
 * The lower readers and writers and the start-up steps are tested directly at the end.
 */
#include "foundation/prompter.h"
#include "platform/files.h"
#include "platform/records.h"
#include "stocktaking/management_start.h"
#include "stocktaking/preparation_panel.h"
#include "tests/stocktaking/collection_fixture.h"
#include "tests/support/process_state.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace stocktaking;
using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

namespace {

const QString kCreated = QStringLiteral("点検作業ディスクを作成しました。");

// Gives the part that holdings of the fixture have in common, with provisional code 3 as the value
// for a record without usable bibliographic data. Number 1000 belongs to block 0 with slotMinusOne
// 998, and 1001 starts block 1 with -1, hence the n - 1 before dividing.
StocktakeRecord item(int n, int biblio)
{
    StocktakeRecord r;
    r.block = int16_t((n - 1) / 1000);
    r.slotMinusOne = int16_t((n - 1) % 1000 - 1);
    r.biblioRead = int8_t(biblio);
    r.publicationLevel = 20;
    r.sentFlag = 1;
    r.provisional = 3;
    return r;
}

// The records the fixture collection must give, over the whole range.
std::array<StocktakeBlock, 4> expectedBlocks()
{
    // Block 2 stays blank here: nothing is registered in it, and no file is expected for it.
    std::array<StocktakeBlock, 4> b;
    for (auto& block : b)
        block.fill(StocktakeRecord::blank());
    StocktakeRecord r = item(1, 1);
    r.publicationYear = 2018;
    r.receiptYear = 2019;
    r.receiptMonth = 7;
    r.expenseItem = 1;
    r.materialType = 3;
    r.acquisitionKind = 2;
    r.separatePlacement = 4;
    r.duplicateGroup = 12;
    r.copyNumber = 2;
    r.provisional = 0;
    r.classDivision = 9;
    r.location = 0;
    r.lendingFlag = 1;
    r.reservationFlag = 2;
    b[0][0] = r;
    r = item(2, 1);
    r.itemState = 1;
    r.classDivision = 7;
    r.receiptYear = 2019;
    r.receiptMonth = 7;
    r.location = 4;
    // The expense item is 0 although the date is good, which gives code 2.
    r.provisional = 2;
    r.reservationFlag = 1; // the flag 200 reads as no loan
    b[0][1] = r;
    // Number 3 has neither date, expense item nor class, so code 3 from item() stands. Its empty
    // $b and $Z give class 10 and location 1.
    r = item(3, 1);
    r.itemState = 2;
    r.classDivision = 10;
    r.location = 1;
    b[0][2] = r;
    r = item(6, 1);
    r.classDivision = 9;
    r.expenseItem = 2;
    r.location = 13;
    // The receipt date "2019/07" has no day and is not taken, so year and month stay 0 and the
    // code is 1 in spite of a valid expense item.
    r.provisional = 1;
    b[0][5] = r;
    r = item(1000, 1);
    r.classDivision = 210; // 1234 by its low 8 bits
    r.expenseItem = 3;
    r.publicationYear = -999;
    r.location = 0;
    r.provisional = 1;
    b[0][999] = r;
    // The second argument is the result of the bibliographic read: 0 because block 1 has no short
    // file, and -2 below because number 3005 is the fifth record of a file holding three.
    b[1][0] = item(1001, 0);
    b[1][499] = item(1500, 0);
    b[3][4] = item(3005, -2);
    return b;
}

// Sets up the fixture collection, an executable stand-by program file and the state that the
// management window would hold. The panel is built before the constructor's body runs, so the
// values set there reach it through the shared state. For the same reason state has to be declared
// before panel.
class PreparationTest : public ::testing::Test
{
protected:
    PreparationTest()
    {
        collection_fixture::writeCollection(tree);
        tree.writeBytes("\\LV41\\Bin\\ztenkenrun", "run program");
        // The permission is set so that the copy on the medium can be checked for being executable
        // too.
        QFile::setPermissions(tree.host("\\LV41\\Bin\\ztenkenrun"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        state.dateText = QStringLiteral("2024/05/01");
        state.schoolNumber = QStringLiteral("7");
        state.schoolName = QStringLiteral("さくら小学校");
        state.bookFormatText = QStringLiteral("0,6,0,0,0,0,1,6");
        // Needs the collection on disk already, since the last number is read from Ebase41.
        state.lastStatus = int(ReadCollectionLimits(state.lastNumber));
    }

    QByteArray blockBytes(int k) const { return tree.readBytes(QStringLiteral("E:\\TENKEN4.%1").arg(k)); }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scoped{prompter};
    ManagementState state;
    PreparationPanel panel{state};
};

} // namespace

TEST_F(PreparationTest, TheSurveyCountsRegisteredHoldingsAndLoans)
{
    EXPECT_EQ(state.lastNumber, 2000);
    panel.BcheckClick();
    // Ebase41 says 2000, but block 3 holds a registered 3005. The survey corrects the shared
    // state, not just the panel.
    EXPECT_EQ(state.lastNumber, 3005); // raised to the highest registered number
    // Ten numbers would be too many: the discarded number 4 is left out, while withdrawn and
    // missing holdings count.
    EXPECT_EQ(panel.registeredTotal(), 8);
    EXPECT_EQ(panel.itemsToCheck(), 8);
    EXPECT_EQ(panel.itemsOnLoan(), 2); // any lending flag but 0
    EXPECT_EQ(panel.blocks(), QList<int>({0, 1, 3}));
    EXPECT_EQ(panel.startText() + "-" + panel.endText(), QStringLiteral("1-3005"));
    // 32 KB for each of the three blocks, and 1300 for the program copy, which drops out when the
    // copy is unticked.
    EXPECT_EQ(panel.requiredSpaceKb(), 3 * 32 + 1300);
    panel.CBcopyfileClick(false);
    EXPECT_EQ(panel.requiredSpaceKb(), 96);
    EXPECT_TRUE(panel.createEnabled());

    struct Range
    {
        int start, end;
        int count, loans;
        QList<int> blocks;
    };
    // An end of 0 means no upper limit: from 1001 on there are 1001, 1500 and 3005. From 2 to 1200
    // there are 2, 3, 6, 1000 and 1001, with number 2 on loan. The range 4 to 5 holds just a
    // discarded number and gives no blocks.
    const Range ranges[] = {{2, 1200, 5, 1, {0, 1}}, {1001, 0, 3, 0, {1, 3}}, {0, 999, 4, 2, {0}},
                            {4, 5, 0, 0, {}},        {1500, 1500, 1, 0, {1}}, {3006, 0, 0, 0, {}}};
    for (const Range& r : ranges) {
        const RegisteredCount c = CountRegisteredItems(NumberRange{r.start, r.end});
        EXPECT_EQ(c.count, r.count) << r.start << "-" << r.end;
        EXPECT_EQ(c.blocks, r.blocks) << r.start << "-" << r.end;
        EXPECT_EQ(CountItemsOnLoan(NumberRange{r.start, r.end}), r.loans) << r.start << "-" << r.end;
    }

    struct Edit
    {
        const char* typed;
        const char* left;
    };
    // Long input keeps its last six characters, so "1234567" loses the 1. Text without a number
    // becomes "0", and a minus sign is kept.
    const Edit edits[] = {{"abc", "0"}, {"1234567", "234567"}, {"12", "12"}, {" 7x", "7"},
                          {"", "0"},    {"-5", "-5"}};
    for (const Edit& e : edits) {
        panel.EstartnumExit(QString::fromLatin1(e.typed));
        EXPECT_EQ(panel.startText(), QString::fromLatin1(e.left)) << e.typed;
    }
}

TEST_F(PreparationTest, AMediumOfTheWholeCollectionByteForByte)
{
    panel.BcheckClick();
    int maximum = 0, steps = 0;
    PreparationPanel::Progress progress;
    progress.start = [&](int m) { maximum = m; };
    progress.step = [&] { ++steps; };
    ASSERT_EQ(panel.BBokClick("E:", progress), MediumCreation::Created);
    // The drive is still empty, so the success message is the sole one and no overwrite question
    // comes first.
    EXPECT_EQ(prompter.texts(), QStringList({kCreated}));
    EXPECT_EQ(maximum, 8);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(panel.filledRecords(), 8);
    EXPECT_FALSE(panel.createEnabled());
    EXPECT_EQ(state.slots.letter(RunSlot), QChar('E'));

    // Compared as bytes to fix the CP932 encoding and the CRLF line ends as well. Key 3 is the
    // range, key 4 the last number and the registered total, key 5 the items to check and those on
    // loan.
    EXPECT_EQ(tree.readBytes("E:\\tenkenbase.txt"),
              testsupport::iconvCp932("0,2024/05/01\r\n1,7,さくら小学校\r\n2,0,6,0,0,0,0,1,6\r\n3,1,3005\r\n"
                                      "4,3005,8\r\n5,8,2\r\n"));
    // The list names the blocks that have a file; 2 is passed over because it has no registered
    // holding.
    EXPECT_EQ(tree.readBytes("E:\\tenkenentory.txt"), QByteArray("0\r\n1\r\n3\r\n"));
    const auto expected = expectedBlocks();
    for (int k : {0, 1, 3})
        EXPECT_EQ(blockBytes(k), stocktaking_run::encodeBlock(expected[size_t(k)])) << "block " << k;
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.2"));
    EXPECT_EQ(tree.readBytes("E:\\ztenkenrun.exe"), QByteArray("run program"));
    EXPECT_TRUE(QFileInfo(tree.host("E:\\ztenkenrun.exe")).isExecutable());
}

TEST_F(PreparationTest, ARangeChangedWithoutRecountStillGivesOneAgreeingMedium)
{
    panel.BcheckClick();
    panel.CBhaniClick(true);
    panel.EstartnumEnter();
    EXPECT_TRUE(panel.sumEnabled());
    panel.EstartnumExit("2");
    panel.EendnumExit("1200");
    // No 再集計: the creation counts the range itself.
    ASSERT_EQ(panel.BBokClick("E:"), MediumCreation::Created);
    // Key 4 still describes the whole collection with 3005 and 8, while keys 3 and 5 follow the
    // range: 2 to 1200, five items, one of them on loan.
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"),
              QStringList({"0,2024/05/01", "1,7,さくら小学校", "2,0,6,0,0,0,0,1,6", "3,2,1200", "4,3005,8",
                           "5,5,1"}));
    EXPECT_EQ(tree.readCp932("E:\\tenkenentory.txt"), QStringList({"0", "1"}));
    auto expected = expectedBlocks();
    expected[0][0] = StocktakeRecord::blank();   // number 1 lies before the range
    expected[1][499] = StocktakeRecord::blank(); // 1500 after it
    EXPECT_EQ(blockBytes(0), stocktaking_run::encodeBlock(expected[0]));
    EXPECT_EQ(blockBytes(1), stocktaking_run::encodeBlock(expected[1]));
    EXPECT_EQ(panel.itemsToCheck(), 5);

    // Unticking the range after a recount gives the whole range again at creation.
    panel.BcheckClick();
    panel.CBhaniClick(true);
    panel.setRangeTexts("2", "1200");
    panel.BsumClick();
    EXPECT_EQ(panel.itemsToCheck(), 5);
    panel.CBhaniClick(false);
    EXPECT_FALSE(panel.sumEnabled());
    // The medium made above is still on the drive, so this creation asks before overwriting and
    // needs an answer ready.
    prompter.queueAnswer(foundation::Prompter::Answer::Yes);
    ASSERT_EQ(panel.BBokClick("E:"), MediumCreation::Created);
    // The first three lines do not depend on the range and are skipped.
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt").mid(3), QStringList({"3,1,3005", "4,3005,8", "5,8,2"}));
}

TEST_F(PreparationTest, ReCreatingAsksOverAnyMediumAndAnEmptyRangeIsRefused)
{
    // The collection has no block 7, yet a leftover file of that number must be enough to bring up
    // the question.
    tree.writeBytes("E:\\TENKEN4.7", "old marks");
    panel.BcheckClick();
    prompter.queueAnswer(foundation::Prompter::Answer::No);
    EXPECT_EQ(panel.BBokClick("E:"), MediumCreation::Stopped);
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("既に点検ファイルがあります。上書きしてよろしいか？"));
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("上書きの確認"));
    EXPECT_EQ(prompter.shown()[0].buttons, foundation::Prompter::Buttons::YesNo);
    EXPECT_EQ(prompter.shown()[1].text, QStringLiteral("作成を中止しました。"));
    // After No the drive must hold what it held before, without a header or new blocks.
    EXPECT_EQ(platform::listDirectory(tree.driveRoot('E')), QStringList({"TENKEN4.7"}));

    // A header alone also asks.
    QFile::remove(tree.host("E:\\TENKEN4.7"));
    tree.writeCp932("E:\\tenkenbase.txt", {"0,2024/04/01"});
    prompter.clear();
    panel.BcheckClick();
    prompter.queueAnswer(foundation::Prompter::Answer::No);
    EXPECT_EQ(panel.BBokClick("E:"), MediumCreation::Stopped);
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), QStringList({"0,2024/04/01"}));

    // A range without a registered item: refused, nothing written over the old medium.
    prompter.clear();
    panel.BcheckClick();
    panel.CBhaniClick(true);
    panel.setRangeTexts("4", "5");
    EXPECT_EQ(panel.BBokClick("E:"), MediumCreation::Stopped);
    // The old header is still there, but no question appears: the empty range is refused before
    // overwriting is considered.
    EXPECT_EQ(prompter.texts(), QStringList({"指定した点検範囲には登録資料がありません！"}));
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), QStringList({"0,2024/04/01"}));

    // A letter that is not a mapped drive.
    prompter.clear();
    panel.BcheckClick();
    EXPECT_EQ(panel.BBokClick("Q:"), MediumCreation::Stopped);
    EXPECT_EQ(panel.BBokClick(""), MediumCreation::Stopped);
    // One message for the unmapped letter and one for the empty text.
    EXPECT_EQ(prompter.texts(), QStringList(2, "ディスクを確認して再度ドライブを選んで下さい！"));
}

TEST_F(PreparationTest, AFailedBlockWriteStopsTheCreationAndIsReported)
{
    panel.BcheckClick();
    int writes = 0;
    testsupport::FailingRecordWrites failing;
    auto& ops = failing.ops();
    // Copied before the replacement, because the lambda has to pass the other writes on to the
    // real function; calling ops.pwrite there would call itself.
    const auto real = ops.pwrite;
    ops.pwrite = [&](int fd, const char* d, size_t n, off_t o) -> ssize_t {
        // Pass 1 blanks three blocks with writes 1 to 3, and write 4 fills TENKEN4.0. Write 5 is
        // then TENKEN4.1, and reporting 32 bytes too few makes it count as a short write.
        return ++writes == 5 ? ssize_t(n - 32) : real(fd, d, n, o); // pass 2, its second block
    };
    EXPECT_EQ(panel.BBokClick("E:"), MediumCreation::WriteFailed);
    EXPECT_EQ(prompter.texts(),
              QStringList({"点検作業ファイルを作成中にエラーが発生しました。",
                           "点検作業ディスクを作成することができませんでした！ err=-3（TENKEN4.1）"}));
    EXPECT_EQ(state.lastStatus, int(BlockWrite::WrittenShort));
    // TENKEN4.0 was already filled, but a creation that fails reports no filled records.
    EXPECT_EQ(panel.filledRecords(), 0);
    EXPECT_FALSE(tree.exists("E:\\ztenkenrun.exe"));              // stopped before the copy
    // The file exists and is blank, which shows that pass 1 finished for all blocks before pass 2
    // began.
    EXPECT_EQ(blockBytes(3), stocktaking_run::blankBlockBytes()); // pass 2 did not reach it

    // Pass 1: a block that cannot be created.
    ops.pwrite = real;
    prompter.clear();
    ASSERT_TRUE(platform::removeFile(tree.host("E:\\TENKEN4.1")));
    ASSERT_TRUE(platform::removeFile(tree.host("E:\\TENKEN4.3")));
    // A folder under the block's name cannot be opened as a file, so pass 1 fails here. TENKEN4.3
    // was removed as well, since a file left from the first attempt would hide whether the pass
    // went on.
    tree.makeFolder("E:\\TENKEN4.1");
    panel.BcheckClick();
    // TENKEN4.0 from the first attempt remains and brings up the overwrite question.
    prompter.queueAnswer(foundation::Prompter::Answer::Yes);
    EXPECT_EQ(panel.BBokClick("E:"), MediumCreation::WriteFailed);
    EXPECT_EQ(prompter.texts().last(),
              QStringLiteral("点検作業ディスクを作成することができませんでした！ err=-2（TENKEN4.1）"));
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.3")); // pass 1 stopped at the block it could not create
}

TEST_F(PreparationTest, WriteStocktakeBlockNeverCreatesAFile)
{
    StocktakeBlock block;
    block.fill(StocktakeRecord::blank());
    EXPECT_EQ(WriteStocktakeBlock('E', 5, block), BlockWrite::NoFile);
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.5"));
    // A block number of 1000 and an unmapped drive give the same result as a missing file.
    EXPECT_EQ(WriteStocktakeBlock('E', 1000, block), BlockWrite::NoFile);
    EXPECT_EQ(WriteStocktakeBlock('Q', 5, block), BlockWrite::NoFile);
    // An existing file of the wrong size is accepted and ends up as one full block.
    tree.writeBytes("E:\\TENKEN4.5", QByteArray(10, 'x'));
    EXPECT_EQ(WriteStocktakeBlock('E', 5, block), BlockWrite::Written);
    EXPECT_EQ(blockBytes(5), stocktaking_run::blankBlockBytes());
    tree.makeFolder("E:\\TENKEN4.6");
    EXPECT_EQ(WriteStocktakeBlock('E', 6, block), BlockWrite::CannotOpen);
}

TEST_F(PreparationTest, BibliographicReadersGiveThePerRecordResults)
{
    QString text = QStringLiteral("before");
    EXPECT_EQ(ReadLsyosiRecord(1, text), BiblioRead::Read);
    EXPECT_TRUE(text.startsWith(QStringLiteral("00,000001,$v000001,$T山の本")));
    text = QStringLiteral("kept");
    // When no text is read, the caller's string is left alone, so the result has to be checked
    // before the text is used.
    EXPECT_EQ(ReadLsyosiRecord(1001, text), BiblioRead::NoBlockFile); // the text stays
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(ReadLsyosiRecord(3005, text), BiblioRead::BeyondEnd);
    tree.makeFolder("\\WDORVADAT\\ZLDATA41\\LSYOSIn4");
    EXPECT_EQ(ReadLsyosiRecord(4001, text), BiblioRead::CannotOpen);
    // The fixture writes short bibliographic files but none for this reader, so even number 1
    // finds no block.
    EXPECT_EQ(ReadBsyosiRecord(1, text), BiblioRead::NoBlockFile);
    EXPECT_EQ(RightChars("abcdefgh", 6), QStringLiteral("cdefgh"));
    EXPECT_EQ(RightChars("abc", 6), QStringLiteral("abc"));
}

TEST(ManagementStart, DataFoldersCollectionLimitsAndTheDateText)
{
    testsupport::TempTree tree;
    EnsureDataFolders();
    for (const char* folder : {"C:\\LV41LENV\\LVZ", "\\WDORVADAT\\BKup\\ZBDATA41",
                               "\\WDORVADAT\\BKup\\ZLDATA41", "\\WDORVADAT\\WZFLAG41", "C:\\LV4FPTMP"})
        EXPECT_TRUE(platform::folderExists(tree.host(QString::fromLatin1(folder)))) << folder;
    // Starts at 77 so that the 0 below proves the value was written and not just left alone.
    int last = 77;
    EXPECT_EQ(ReadCollectionLimits(last), LimitsRead::Read); // created
    EXPECT_EQ(last, 0);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41"), QByteArray(128, '\0'));
    // The last number is stored at byte 4 with the low byte first: D2 04 00 00 is 0x04D2, which is
    // 1234.
    tree.writeBytes("\\WDORVADAT\\Ebase41", QByteArray::fromHex("00000000D2040000") + QByteArray(120, '\0'));
    EXPECT_EQ(ReadCollectionLimits(last), LimitsRead::Read);
    EXPECT_EQ(last, 1234);
    EXPECT_EQ(InitDateText(QDate(2024, 5, 1)), QStringLiteral("2024/05/01"));
}
