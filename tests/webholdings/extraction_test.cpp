/*
 * Checks how holdings records become the comma-separated rows of a send list, from the tag scan of
 * one text up to the rows of a collection with gaps. The first three tests hand strings straight
 * to the scan and key functions. ExtractionTest writes flag and text blocks into a temporary tree
 * and gives the extraction two hooks, one answering catalogue lookups and one noting progress, so
 * that rows, lookups and visited numbers can be compared. The blocks have to stand in the tree
 * before an extraction runs, because it reads them from there.
 */
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "webholdings/extraction.h"

#include <gtest/gtest.h>

namespace {

using webholdings::BiblioKeys;

// The result tells which kind of key was found, not which tag came first: 1 with an ISBN,
// otherwise 2 with an NBN, otherwise 3 with a catalogue ID, and -1 with none. In
// ",$L123,$Q456,$i789" the ISBN stands last and the result is still 1, while the other two values
// are filled in as well.
TEST(ExtractionKeysTest, ScanTakesTheThreeTagsCutBeforeTheNextField)
{
    const struct
    {
        // Eighteen digits leave room within the limit for the comma and the dollar of the next
        // tag, so the value ends before them. Nineteen leave room for the comma alone, which then
        // stays in the value. The tag that follows is found in both cases.
        const char* text;
        int result;
        const char* isbn;
        const char* nbn;
        const char* id;
    } cases[] = {
        {",$T書名,$i978-4-12-345678-9,$C1200", 1, "978-4-12-345678-9", "", ""},
        {",$L12345678", 2, "", "12345678", ""},
        {",$Q0012345,$Tx", 3, "", "", "0012345"},
        {",$L123,$Q456,$i789", 1, "789", "123", "456"},
        {",$iABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, "ABCDEFGHIJKLMNOPQRST", "", ""}, // at most 20 characters
        // A pair cuts a value only with both its units among the 20.
        {",$i123456789012345678,$L1", 1, "123456789012345678", "1", ""},
        {",$i1234567890123456789,$L1", 1, "1234567890123456789,", "1", ""},
        {",$L1,$i2", 1, "2", "1", ""},
        {",$i4-12-345678-9\r\n", 1, "4-12-345678-9\r\n", "", ""}, // the last field keeps the line end
        {",$i1,$i2", 1, "1", "", ""},                             // the first occurrence
        {",$I978,$l1,$q2", -1, "", "", ""},                       // tags are case-sensitive
        {"$i978-4-12-345678-9", -1, "", "", ""},                  // no comma before the tag
        {"", -1, "", "", ""},
    };
    for (const auto& c : cases) {
        // Fresh keys for each case: a value expected to be empty must not be hidden by one from
        // the case before.
        BiblioKeys keys;
        EXPECT_EQ(webholdings::ScanBiblioKeys(QString::fromUtf8(c.text), keys), c.result) << c.text;
        EXPECT_EQ(keys.isbn, QString::fromUtf8(c.isbn)) << c.text;
        EXPECT_EQ(keys.nbn, QString::fromUtf8(c.nbn)) << c.text;
        EXPECT_EQ(keys.catalogueId, QString::fromUtf8(c.id)) << c.text;
    }
}

TEST(ExtractionKeysTest, TagsAreFoundWhereverTheyStandAndNeverAfterANul)
{
    // Every place of the tags against the scan's steps of sixteen units, the record's last units
    // among them, and a NUL before, between or after them.
    const QString tags = QStringLiteral(",$Q0012345,$L12345678,$i4-12-345678-9");
    // Leads of 0 to 40 units start the tags at each of the sixteen offsets within a step, and in
    // the first, second and third step.
    for (int before = 0; before <= 40; ++before) {
        const QString lead(before, QLatin1Char('x'));
        BiblioKeys keys;
        EXPECT_EQ(webholdings::ScanBiblioKeys(lead + tags, keys), 1) << before;
        EXPECT_EQ(keys.catalogueId, QStringLiteral("0012345")) << before;
        EXPECT_EQ(keys.nbn, QStringLiteral("12345678")) << before;
        EXPECT_EQ(keys.isbn, QStringLiteral("4-12-345678-9")) << before;

        BiblioKeys cut;
        EXPECT_EQ(webholdings::ScanBiblioKeys(lead + QChar(0) + tags, cut), -1) << before;
        // The first 21 units of the tags are the ID field of 10 and the NBN field of 11, so the
        // ISBN stands only behind the NUL. That makes the result 2 and leaves the ISBN empty, even
        // though a full set of tags follows.
        EXPECT_EQ(webholdings::ScanBiblioKeys(tags.left(21) + QChar(0) + lead + tags, cut), 2) << before;
        EXPECT_EQ(cut.nbn, QStringLiteral("12345678")) << before;
        EXPECT_TRUE(cut.isbn.isEmpty()) << before;
        BiblioKeys after;
        EXPECT_EQ(webholdings::ScanBiblioKeys(lead + tags + QChar(0) + QStringLiteral(",$i1"), after), 1);
        EXPECT_EQ(after.isbn, QStringLiteral("4-12-345678-9")) << before;

        // A comma and a dollar apart, or a tag with nothing after it, are no tags.
        BiblioKeys none;
        // Three near misses in one text: a unit between comma and dollar, a second dollar where
        // the letter should be, and a pair at the very end with no letter.
        EXPECT_EQ(webholdings::ScanBiblioKeys(lead + QStringLiteral(",x$i978,$$L1,$"), none), -1) << before;
    }
}

TEST(ExtractionKeysTest, KeyDerivation)
{
    // An ID gives a key when it has six to nine digits, filled with zeros on the left to ten:
    // 123456 becomes 0000123456. Five digits give none, and neither do ten, even if they already
    // look like a key. One line feed at the end is dropped and not counted, so 12345 with a line
    // feed is still too short.
    const struct
    {
        const char* id;
        const char* key;
    } ids[] = {{"12345678", "0012345678"},
               {"123456", "0000123456"},
               {"123456789", "0123456789"},
               {"000123", "0000000123"},
               {"12345", ""},
               {"0012345678", ""},
               {"abcdefg", ""},
               {"1234567a", ""},
               {"-123456", ""},
               {" 123456", ""},
               {"12345678\n", "0012345678"}, // a line feed may end the digits
               {"123456789\r\n", ""},
               {"1234567\n\n", ""},
               {"12345\n", ""},
               {"", ""}};
    for (const auto& c : ids)
        EXPECT_EQ(webholdings::CatalogueIdKey(QString::fromUtf8(c.id)), QString::fromUtf8(c.key)) << c.id;

    // The expected keys follow from dropping a 978- prefix and the next two characters, removing
    // the first hyphen of the rest and keeping eight characters. From 978-89-1234-567-8 this
    // leaves -1234-567-8, then 1234-567, so a hyphen can stay inside a key. The hyphens have to be
    // in their places, but the prefix need not be digits, as 97a shows.
    const struct
    {
        const char* isbn;
        const char* key;
    } isbns[] = {{"978-4-12-345678-9", "12345678"},
                 {"4-12-345678-9", "12345678"},
                 {"978-89-1234-567-8", "1234-567"},
                 {"4-8-1234567-X", "81234567"}, // first hyphen only
                 {"9784123456789", ""},
                 {"4123456789", ""},
                 {"978-4123456789", ""},
                 {"978-4-12-34567-89", "1234567-"},
                 {"4-12-345678-9\r\n", ""},
                 {"978/4/12/345678/9", ""},
                 {"97a-4-12-345678-9", "12345678"},
                 {"", ""}};
    for (const auto& c : isbns)
        EXPECT_EQ(webholdings::IsbnKey(QString::fromUtf8(c.isbn)), QString::fromUtf8(c.key)) << c.isbn;
}

// Holdings 1 to 7, 1001 and 3001, with a lookup that knows one ISBN. A test changes m_context or
// the arguments of extract, never the stored records, unless it writes a block of its own.
class ExtractionTest : public ::testing::Test
{
protected:
    ExtractionTest()
    {
        using testfixture::flag;
        // A date other than 0 makes a holding count as used. Holding 3 gets the date 0 and yields
        // no row in mode 0 or mode 1, although its NBN is well formed.
        auto used = [](int n, int level = 0, int sent = 0) {
            auto r = flag(n, 20190401);
            r.publicationLevel = int8_t(level);
            r.sent = int8_t(sent);
            return r;
        };
        // The holdings fail in different ways: 2 is already sent, 4 has no tag, 6 has letters as
        // its ID and an NBN one digit short, 7 has an ID one digit short, and 3001 has a flag but
        // no text. Holding 5 alone has a level of its own that counts, 20.
        testfixture::writeFlags(m_tree, {used(1), used(2, 0, 1), flag(3, 0), used(4), used(5, 20), used(6),
                                         used(7), used(1001, 5), used(3001)});
        testfixture::writeTexts(m_tree, holdings::BlockKind::Long,
                                {{1, ",$T書名,$Q12345678,$i978-4-12-345678-9"},
                                 {2, ",$L87654321"},
                                 {3, ",$L11111111"},
                                 {4, ",$T書誌番号なし"},
                                 {5, ",$i4-12-345678-9"},
                                 {6, ",$Qabcdefg,$L1234567"},
                                 {7, ",$Q12345,$i978-89-1234-567-8"},
                                 {1001, ",$L11112222"}});
        // Holding 5 gets a catalogue ID through this lookup and holding 7 gets none, so both
        // outcomes occur in one run. The list of questions shows which holdings were asked about,
        // and in what order.
        m_hooks.lookupCatalogue = [this](const QString& isbn) {
            m_lookups << isbn;
            return isbn == QLatin1String("4-12-345678-9") ? QStringLiteral("0000000042") : QString();
        };
        m_hooks.progress = [this](int n) { m_seen << n; };
    }
    QStringList extract(int mode, int first, int last, const QString& level, bool keepSetLevels = false)
    {
        webholdings::ExtractionRequest r;
        r.mode = mode;
        r.first = first;
        r.last = last;
        r.level = level;
        r.keepSetLevels = keepSetLevels;
        QStringList rows;
        // The count equals rows.size() only because the list starts empty here: the function
        // returns the length of the whole list, not the number of rows it added.
        const int count = webholdings::ExtractHoldings(r, m_context, rows, m_hooks);
        EXPECT_EQ(count, rows.size());
        return rows;
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    // The true in the target selects the server form of the paths, with forward slashes. The empty
    // folder name makes them begin with data/ directly.
    webholdings::RowContext m_context{
        QStringLiteral("007"), QStringLiteral("0005"), {true, QString(), QChar()}};
    webholdings::ExtractionHooks m_hooks;
    QStringList m_lookups;
    QList<int> m_seen;
};

TEST_F(ExtractionTest, UnsentHoldingsOfTheWholeRange)
{
    // A first number of 0 asks for the whole collection and the last number is then ignored:
    // holding 1001 appears although 500 is passed.
    const QStringList rows = extract(0, 0, 500, QStringLiteral("10"));
    // A path is cut from the end of its key. 0012345678 gives the folders 78 and 56, and the
    // character before them, 4, ends the file name 004. The zeros in front tell the kind of key:
    // 00 for a catalogue ID, 0 for an ISBN and 000 for an NBN. The key 1234-567 is cut in the same
    // way, hence the folder -5.
    EXPECT_EQ(rows, (QStringList{
                        "data/78/56/004,0012345678,000001,007,0005,10",
                        "data/78/56/04,12345678,000001,007,0005,10",
                        "data/42/00/000,0000000042,000005,007,0005,10",
                        "data/78/56/04,12345678,000005,007,0005,10",
                        "data/67/-5/04,1234-567,000007,007,0005,10",
                        "data/22/22/0001,11112222,001001,007,0005,10",
                    }));
    // The ISBN is looked up only for holdings without a usable catalogue ID.
    EXPECT_EQ(m_lookups, (QStringList{"4-12-345678-9", "978-89-1234-567-8"}));
    // Progress is told by number, not by row. The flag of holding 3001 makes block 3 part of the
    // walk, which goes on to the block's last number, 4000.
    EXPECT_EQ(m_seen.first(), 1);
    EXPECT_EQ(m_seen.last(), 4000); // block 3 has no long records: nothing from it
}

TEST_F(ExtractionTest, AllHoldingsWithTheLevelsOfTheFlagRecords)
{
    // With keepSetLevels a holding's own level replaces the requested one only if it is a real
    // level: holding 5 keeps its 20, the holdings with level 0 take 30.
    const QStringList rows = extract(1, 0, 0, QStringLiteral("30"), true);
    EXPECT_EQ(rows,
              (QStringList{
                  "data/78/56/004,0012345678,000001,007,0005,30", "data/78/56/04,12345678,000001,007,0005,30",
                  "data/21/43/0005,87654321,000002,007,0005,30",  // sent, taken again in mode 1
                  "data/42/00/000,0000000042,000005,007,0005,20", // its own level stands
                  "data/78/56/04,12345678,000005,007,0005,20", "data/67/-5/04,1234-567,000007,007,0005,30",
                  "data/22/22/0001,11112222,001001,007,0005,30", // a stray level 5 is no level
              }));
}

TEST_F(ExtractionTest, RangesStopAtTheLastNumberAndRowsFollowTheTarget)
{
    // A target with a drive letter gives backslashes and DATA in capitals. Since keepSetLevels is
    // off, the requested 00 also replaces the 20 of holding 5.
    m_context.target = {false, QString(), QLatin1Char('Z')};
    QStringList rows = extract(1, 2, 5, QStringLiteral("00"));
    EXPECT_EQ(rows, (QStringList{"Z:\\DATA\\21\\43\\0005,87654321,000002,007,0005,00",
                                 "Z:\\DATA\\42\\00\\000,0000000042,000005,007,0005,00",
                                 "Z:\\DATA\\78\\56\\04,12345678,000005,007,0005,00"}));
    EXPECT_EQ(m_seen, (QList<int>{2, 3, 4, 5})); // the first number above the range ends it

    // A folder name goes in front of data/, and an empty region code leaves its field empty
    // instead of dropping it, so the row still has six fields.
    m_context.target = {true, QStringLiteral("sakura"), QChar()};
    m_context.regionCode.clear();
    EXPECT_EQ(extract(0, 1001, 1500, QStringLiteral("20")),
              QStringList{"sakura/data/22/22/0001,11112222,001001,007,,20"});
}

TEST_F(ExtractionTest, ListIsKeptOrClearedAndBogusContextsGiveNoRows)
{
    webholdings::ExtractionRequest r;
    r.first = 1001;
    r.last = 1001;
    r.level = QStringLiteral("10");
    QStringList rows{"earlier row"};
    // One earlier row and one new row make 2. The next call adds the same holding again, because
    // rows already in the list are not compared.
    EXPECT_EQ(webholdings::ExtractHoldings(r, m_context, rows, m_hooks), 2);
    EXPECT_EQ(webholdings::ExtractHoldings(r, m_context, rows, m_hooks), 3); // the same holding again
    r.clearList = true;
    EXPECT_EQ(webholdings::ExtractHoldings(r, m_context, rows, m_hooks), 1);
    EXPECT_EQ(rows, QStringList{"data/22/22/0001,11112222,001001,007,0005,10"});

    // A school code has to be three digits and not 000, so neither 7 nor 1000 is padded or cut to
    // fit.
    for (const char* school : {"", "000", "7", "1000", "abc"}) {
        m_context.schoolCode = QString::fromUtf8(school);
        EXPECT_EQ(webholdings::ExtractHoldings(r, m_context, rows, m_hooks), 0) << school;
    }
    // The good school code is put back first, so that only the missing drive letter can be the
    // reason for the 0.
    m_context.schoolCode = QStringLiteral("007");
    m_context.target = {false, QString(), QChar()}; // a drive setting that is no letter
    EXPECT_EQ(webholdings::ExtractHoldings(r, m_context, rows, m_hooks), 0);
}

// A collection with gaps, a missing long block, a long block cut short, quoted fields, tags in
// odd places and records that fill their whole length: the rows and their order over all of it.
TEST(ExtractionRowsTest, VariedCollectionGivesItsRowsInNumberOrder)
{
    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    using testfixture::flag;
    auto used = [](int n, int level) {
        auto r = flag(n, 20200401);
        r.publicationLevel = int8_t(level);
        return r;
    };
    QList<holdings::HoldingsFlagRecord> flags;
    // The levels run 10, 20, 30, 0 and start again. Holding 4 has 0 and therefore shows the
    // requested 10 below, while holding 2 shows its own 20.
    for (int n = 1; n <= 13; ++n)
        flags << used(n, n % 4 * 10);
    // Holding 14 has a good NBN and is kept out by its flag alone. Holding 3001 is the reverse: it
    // is used, but its text block does not exist.
    flags << flag(14, 0) << used(2001, 0) << used(2500, 30) << used(2998, 0) << used(3001, 0)
          << used(4001, 20);
    testfixture::writeFlags(tree, flags); // no flag block 1
    // A record holds 2048 units. This filler leaves exactly the 11 of ",$L87654321", so the tag of
    // holding 6 ends on the last unit, with no NUL behind it to stop at.
    const QString filler = QString(2048 - 11, QLatin1Char('x'));
    testfixture::writeTexts(tree, holdings::BlockKind::Long,
                            {{1, QStringLiteral("00,000001,$T\"題名,$iは引用の中\",$Q123456789,$L12345678")},
                             {2, QStringLiteral(",$i4-12-345678-9,$Q0123456\r\n")},
                             {3, QStringLiteral(",$,$i978-4-12-345678-9")},
                             {4, QStringLiteral(",$Q12345678\n")},
                             {5, QStringLiteral(",$L1234567８,$Q１２３４５６")},
                             {6, filler + QStringLiteral(",$L87654321")},
                             {7, QStringLiteral(",$Tx") + QChar(0) + QStringLiteral(",$L11111111")},
                             {8, QStringLiteral(",$i978-4-12-345678-9,$i4-12-999999-9,$L22223333")},
                             {9, QStringLiteral(",$l11112222,$q123456,$I978-4-12-345678-9")},
                             {10, QStringLiteral(",$Q1234567890123456789,$L33334444")},
                             {11, QString()},
                             {12, filler.left(2045) + QStringLiteral(",$L")},
                             {13, QStringLiteral(",$L\"44445555\",$Q\"123456\"")},
                             {14, QStringLiteral(",$L55556666")},
                             {4001, QStringLiteral(",$i4-12-345678-9,$L66667777")}});
    // Slots count from 0 within a block: 2500 - 2001 is 499, which makes holding 2500 the last one
    // with a whole record.
    testfixture::writeTexts(
        tree, holdings::BlockKind::Long,
        {{2001, QStringLiteral(",$L44445555")}, {2500, QStringLiteral(",$Q987654,$i978-4-12-345678-9\r\n")}},
        true); // cut after slot 499: 2998 has no whole record

    const webholdings::RowContext context{
        QStringLiteral("007"), QStringLiteral("0005"), {true, QStringLiteral("sakura"), QChar()}};
    webholdings::ExtractionHooks hooks;
    QStringList lookups;
    hooks.lookupCatalogue = [&](const QString& isbn) {
        lookups << isbn;
        return isbn == QLatin1String("4-12-345678-9") ? QStringLiteral("0000000042") : QString();
    };
    webholdings::ExtractionRequest r;
    r.mode = 1;
    r.level = QStringLiteral("10");
    r.keepSetLevels = true;
    QStringList rows;
    webholdings::ExtractHoldings(r, context, rows, hooks);
    // The row of a catalogue ID comes first, then one for the ISBN, and an NBN counts only without
    // a usable ISBN. Holdings 8 and 4001 have both and give no NBN row; holding 1 has an unusable
    // ISBN and falls back to its NBN.
    EXPECT_EQ(rows, (QStringList{
                        "sakura/data/89/67/005,0123456789,000001,007,0005,10", // ",$i" inside quotes
                        "sakura/data/78/56/0004,12345678,000001,007,0005,10",
                        "sakura/data/42/00/000,0000000042,000002,007,0005,20", // an ID with CR LF: looked up
                        "sakura/data/78/56/04,12345678,000002,007,0005,20",
                        "sakura/data/78/56/04,12345678,000003,007,0005,30",
                        "sakura/data/78/56/004,0012345678,000004,007,0005,10", // a lone LF after the ID
                        "sakura/data/21/43/0005,87654321,000006,007,0005,20",  // at the record's end
                        "sakura/data/78/56/04,12345678,000008,007,0005,10",    // the first ISBN
                        "sakura/data/44/44/0003,33334444,000010,007,0005,20",
                        "sakura/data/55/55/0004,44445555,002001,007,0005,10",
                        "sakura/data/54/76/008,0000987654,002500,007,0005,30",
                        "sakura/data/42/00/000,0000000042,004001,007,0005,20",
                        "sakura/data/78/56/04,12345678,004001,007,0005,20",
                    }));
    // The questions come from holdings 2, 3, 8 and 4001. Answers are not remembered between
    // holdings, so 3 and 8 ask the same ISBN. Holding 2500 has a usable ID and asks nothing.
    EXPECT_EQ(lookups,
              (QStringList{"4-12-345678-9", "978-4-12-345678-9", "978-4-12-345678-9", "4-12-345678-9"}));

    // This range runs across block 1, which has no flag file. The gap has to be stepped over,
    // since 2001 still gives its row.
    r.first = 6;
    r.last = 2001;
    r.clearList = true;
    webholdings::ExtractHoldings(r, context, rows, hooks);
    EXPECT_EQ(rows, (QStringList{
                        "sakura/data/21/43/0005,87654321,000006,007,0005,20",
                        "sakura/data/78/56/04,12345678,000008,007,0005,10",
                        "sakura/data/44/44/0003,33334444,000010,007,0005,20",
                        "sakura/data/55/55/0004,44445555,002001,007,0005,10",
                    }));
}

// The two parts of the result are independent: read tells whether the record could be loaded, scan
// carries the result of the tag scan on its text. The pointer for the text may be left out.
TEST_F(ExtractionTest, LoadBsyosiRecordResults)
{
    BiblioKeys keys;
    QString text;
    using webholdings::BsyosiRead;
    const webholdings::BsyosiRecordRead nbn = webholdings::LoadBsyosiRecord(2, keys, &text);
    EXPECT_EQ(nbn.read, BsyosiRead::Read);
    EXPECT_EQ(nbn.scan, 2);
    EXPECT_EQ(text, QStringLiteral(",$L87654321"));
    // A record without a tag is read all the same.
    const webholdings::BsyosiRecordRead none = webholdings::LoadBsyosiRecord(4, keys);
    EXPECT_EQ(none.read, BsyosiRead::Read);
    EXPECT_EQ(none.scan, -1);
    EXPECT_EQ(webholdings::LoadBsyosiRecord(2001, keys).read, BsyosiRead::NoFile); // no block file
    EXPECT_EQ(webholdings::LoadBsyosiRecord(0, keys).read, BsyosiRead::NoFile);
    // A block cut short before the record.
    m_tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Long, 2),
                      QByteArray(4096 * 3 + 100, '\0'));
    // Record 2004 is the fourth of its block and would take bytes 12288 to 16383, but the file
    // ends after 12388. A part of a record is not used as a short text.
    EXPECT_EQ(webholdings::LoadBsyosiRecord(2004, keys).read, BsyosiRead::Short);
}

} // namespace
