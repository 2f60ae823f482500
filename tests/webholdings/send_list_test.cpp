/*
 * Checks the send list from key to file: building a store path from a key, splitting a saved row
 * into its fields, judging whether that row may be sent to a given store, and saving and loading
 * the whole list. Splitting looks only at the number of fields, so the form of each one is left to
 * the check against the store target. The path cases need no files, while the list cases work in a
 * temporary tree of their own.
 */
#include "tests/support/temp_tree.h"
#include "webholdings/send_list.h"

#include <gtest/gtest.h>

namespace {

using webholdings::KeyKind;
using webholdings::StoreTarget;

StoreTarget ftp(const QString& subdomain = QString())
{
    return StoreTarget{true, subdomain, QChar()};
}
// The flag is false for a drive, which is then named by its letter; a target with neither FTP nor
// a letter gives no path.
StoreTarget drive(char letter)
{
    return StoreTarget{false, QString(), QLatin1Char(letter)};
}

TEST(SendListTest, RemotePathsByKeyKindAndStore)
{
    // The path is cut from the end of the key: for 0012345678 the last two characters give folder
    // 78, the two before them 56, and the next one, 4, ends the file name. The zeros before that
    // digit tell the kinds apart: two for CatalogueId, one for IsbnKey, three for Nbn. A hyphen
    // counts as a character in these cuts, so 1234-567 gives 67, -5 and 04.
    const struct
    {
        KeyKind kind;
        const char* key;
        StoreTarget target;
        const char* path;
    } cases[] = {
        {KeyKind::CatalogueId, "0012345678", ftp(), "data/78/56/004"},
        {KeyKind::IsbnKey, "12345678", ftp(), "data/78/56/04"},
        {KeyKind::Nbn, "12345678", ftp(), "data/78/56/0004"},
        {KeyKind::CatalogueId, "0012345678", ftp("abcde"), "abcde/data/78/56/004"},
        {KeyKind::CatalogueId, "0012345678", drive('Z'), "Z:\\DATA\\78\\56\\004"},
        {KeyKind::IsbnKey, "12345678", drive('Z'), "Z:\\DATA\\78\\56\\04"},
        {KeyKind::Nbn, "87654321", drive('Y'), "Y:\\DATA\\21\\43\\0005"},
        {KeyKind::IsbnKey, "1234-567", ftp(), "data/67/-5/04"}, // only the first hyphen goes
        // Keys and targets that fail their form give no path.
        {KeyKind::CatalogueId, "00123456789", ftp(), ""},
        {KeyKind::CatalogueId, "abcdeZ....", ftp(), ""},
        {KeyKind::IsbnKey, "12-34-56", ftp(), ""},
        {KeyKind::IsbnKey, "1234567", ftp(), ""},
        {KeyKind::Nbn, "1234567X", ftp(), ""},
        {KeyKind::Nbn, "../../12", ftp(), ""},
        {KeyKind::CatalogueId, "0012345678", ftp(".."), ""},
        {KeyKind::CatalogueId, "0012345678", ftp("a/b"), ""},
        {KeyKind::CatalogueId, "0012345678", StoreTarget{false, QString(), QChar()}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(webholdings::RemotePathFor(c.kind, QString::fromUtf8(c.key), c.target),
                  QString::fromUtf8(c.path))
            << c.key << " " << c.path;
}

TEST(SendListTest, RowsAreSplitAtCommasAndCheckedBeforeSending)
{
    const auto row =
        webholdings::SplitSendListRow(QStringLiteral("data/78/56/004,0012345678,000123,001,0005,20"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->storeLine(), QStringLiteral("0012345678,000123,001,0005,20"));
    // The match stops before region and level, so a line sent again with another level can still
    // find its older line in the store file.
    EXPECT_EQ(row->match(), QStringLiteral("0012345678,000123,001"));
    EXPECT_EQ(row->holdingNumber(), 123);
    EXPECT_EQ(row->levelValue(), 20);
    EXPECT_FALSE(webholdings::SplitSendListRow(QStringLiteral("a,b,c,d,e")));
    EXPECT_FALSE(webholdings::SplitSendListRow(QStringLiteral("a,b,c,d,e,f,g")));
    EXPECT_TRUE(webholdings::SplitSendListRow(QStringLiteral("\"a,b\",c,d,e,f"))); // no quoting: six fields

    // Each refused row differs from a good one in a single respect. The path must belong to the
    // row's own key and to the target's kind of store, holding and school numbers are zero-padded
    // and not zero, and the region is four digits or empty. Levels 00, 10, 20 and 30 pass, while
    // 25 and an unpadded 5 do not.
    const struct
    {
        const char* row;
        StoreTarget target;
        bool sendable;
    } cases[] = {
        {"data/78/56/004,0012345678,000123,001,0005,20", ftp(), true},
        {"sakura/data/78/56/004,0012345678,000123,001,0005,20", ftp(), true}, // extracted with a subdomain
        {"data/78/56/04,12345678,000123,001,,30", ftp(), true},               // no region
        {"data/78/56/0004,12345678,999999,999,0005,00", ftp(), true},
        {"Z:\\DATA\\78\\56\\004,0012345678,000123,001,0005,10", drive('Z'), true},
        {"data/78/56/004,0012345678,000123,001,0005,20", drive('Z'), false}, // an FTP path on the drive
        {"Y:\\DATA\\78\\56\\004,0012345678,000123,001,0005,10", drive('Z'), false}, // another drive
        {"Z:\\DATA\\78\\56\\004,0012345678,000123,001,0005,10", ftp(), false},
        {"data/../../etc/passwd,0012345678,000123,001,0005,20", ftp(), false},
        {"../data/78/56/004,0012345678,000123,001,0005,20", ftp(), false},
        {"data/78/56/005,0012345678,000123,001,0005,20", ftp(), false}, // path of another key
        {"data/78/56/04,0012345678,000123,001,0005,20", ftp(), false},  // zeros of another kind
        {"data/78/56/004,0012345678,123,001,0005,20", ftp(), false},
        {"data/78/56/004,0012345678,000000,001,0005,20", ftp(), false},
        {"data/78/56/004,0012345678,000123,000,0005,20", ftp(), false},
        {"data/78/56/004,0012345678,000123,1,0005,20", ftp(), false},
        {"data/78/56/004,0012345678,000123,001,5,20", ftp(), false},
        {"data/78/56/004,0012345678,000123,001,0005,25", ftp(), false},
        {"data/78/56/004,0012345678,000123,001,0005,5", ftp(), false},
    };
    for (const auto& c : cases) {
        const auto r = webholdings::SplitSendListRow(QString::fromUtf8(c.row));
        // Stops before the dereference below if a row did not split into six fields.
        ASSERT_TRUE(r) << c.row;
        EXPECT_EQ(webholdings::isSendableRow(*r, c.target), c.sendable) << c.row;
    }
}

TEST(SendListTest, TheFileHoldsTheRowsInCp932WithCrLf)
{
    testsupport::TempTree tree;
    QStringList rows;
    // With no file saved yet loading reports failure, unlike the empty file further down.
    EXPECT_FALSE(webholdings::LoadSendList(rows));
    tree.makeFolder(QStringLiteral("C:\\LV41TMP"));
    const QStringList written{"data/78/56/004,0012345678,000123,007,0005,20",
                              "data/78/56/04,12345678,000123,007,0005,20"};
    ASSERT_TRUE(webholdings::SaveSendList(written));
    EXPECT_EQ(
        tree.readBytes(QStringLiteral("C:\\LV41TMP\\websyozoutmp.$$$")),
        QByteArray(
            "data/78/56/004,0012345678,000123,007,0005,20\r\ndata/78/56/04,12345678,000123,007,0005,20\r\n"));
    EXPECT_TRUE(webholdings::LoadSendList(rows));
    EXPECT_EQ(rows, written);
    // An empty list leaves an empty file, which still counts as a list of no rows.
    ASSERT_TRUE(webholdings::SaveSendList({}));
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\LV41TMP\\websyozoutmp.$$$")), QByteArray());
    // The list still holds the two rows loaded before, so this also shows that loading replaces
    // the old contents instead of adding to them.
    EXPECT_TRUE(webholdings::LoadSendList(rows));
    EXPECT_TRUE(rows.isEmpty());
}

TEST(SendListTest, SavingMakesTheTemporaryFolder)
{
    testsupport::TempTree tree;
    // Makes sure the folder is really absent, or the save below would prove nothing about creating
    // it.
    ASSERT_FALSE(tree.exists(QStringLiteral("C:\\LV41TMP")));
    ASSERT_TRUE(webholdings::SaveSendList({"data/78/56/04,12345678,000001,007,,10"}));
    EXPECT_EQ(tree.readCp932(QStringLiteral("C:\\LV41TMP\\websyozoutmp.$$$")),
              QStringList{"data/78/56/04,12345678,000001,007,,10"});
}

} // namespace
