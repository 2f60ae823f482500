/*
 * Checks the editing of the send list, the reading of the two administration lists, and a
 * generated sample tree used from settings to rows. The editing functions work on rows in memory
 * and change only ticked ones, so the first test carries one list through a sequence of calls in
 * which each step relies on the ticks left by the one before. The administration tests split
 * single lines into accounts and school regions. The last test joins the parts: it writes the
 * tree, reads its settings and extracts rows from it.
 */
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"
#include "webholdings/extraction.h"
#include "webholdings/list_editing.h"
#include "webholdings/password.h"

#include <gtest/gtest.h>

namespace {

using webholdings::CheckedRow;

TEST(ListEditingTest, LevelsAndDeletionOfTickedRows)
{
    // Two of the three ticked rows have the six fields of a send row; "a,b,c,d,e" has five. An
    // empty region, as in the last row, still counts as a field.
    QList<CheckedRow> rows{{"data/78/56/004,0012345678,000123,001,0005,20", true},
                           {"data/78/56/04,12345678,000123,001,0005,20", false},
                           {"a,b,c,d,e", true},
                           {"data/78/56/0004,12345678,000124,001,,30", true}};
    // The result counts changed rows, not ticked ones, hence 2. A changed row loses its tick,
    // which is how the remaining one can be told apart afterwards.
    EXPECT_EQ(webholdings::SetLevelOfCheckedRows(rows, QStringLiteral("10")), 2);
    EXPECT_EQ(rows[0].text, QStringLiteral("data/78/56/004,0012345678,000123,001,0005,10"));
    EXPECT_FALSE(rows[0].checked);
    EXPECT_EQ(rows[1].text, QStringLiteral("data/78/56/04,12345678,000123,001,0005,20"));
    EXPECT_EQ(rows[2].text, QStringLiteral("a,b,c,d,e"));
    EXPECT_TRUE(rows[2].checked); // a row of another field count stays as it is
    EXPECT_EQ(rows[3].text, QStringLiteral("data/78/56/0004,12345678,000124,001,,10"));
    EXPECT_EQ(webholdings::CheckedCount(rows), 1);
    // The only tick left is on the row with five fields, so a second call changes nothing.
    EXPECT_EQ(webholdings::SetLevelOfCheckedRows(rows, QStringLiteral("30")), 0);

    // Deletion does not look at the fields: it takes this row and the one with five fields, which
    // the level change had to leave.
    rows[1].checked = true;
    EXPECT_EQ(webholdings::DeleteCheckedRows(rows), 2);
    EXPECT_EQ(webholdings::RowTexts(rows), (QStringList{"data/78/56/004,0012345678,000123,001,0005,10",
                                                        "data/78/56/0004,12345678,000124,001,,10"}));
    EXPECT_EQ(webholdings::DeleteCheckedRows(rows), 0);

    EXPECT_EQ(webholdings::ListStatusText(0), QStringLiteral("未送信のデータはありません。"));
    EXPECT_EQ(webholdings::ListStatusText(12), QStringLiteral("未送信のデータは 12 件あります。"));
}

TEST(ListEditingTest, AdministrationListLines)
{
    // A line is split at its commas, so the stored form of the password is made here by the same
    // function the program uses and must not contain one.
    const QString stored = webholdings::ScrambleFtpPassword(QStringLiteral("pw"));
    const auto account =
        webholdings::StoreAccountOfLine(QStringLiteral("北,store.example.jp,abc,user1,") + stored + ",1");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->server, QStringLiteral("store.example.jp"));
    EXPECT_EQ(account->subdomain, QStringLiteral("abc")); // taken unchanged, though short
    EXPECT_EQ(account->user, QStringLiteral("user1"));
    EXPECT_EQ(account->password, QStringLiteral("pw"));
    EXPECT_EQ(
        webholdings::StoreAccountListText(QStringLiteral("北,store.example.jp,abc,user1,") + stored + ",1"),
        QStringLiteral("北,store.example.jp,abc,user1"));
    // The text for the list shows the first four fields, so the password never appears in it. It
    // also accepts a line of five fields, which StoreAccountOfLine refuses.
    EXPECT_EQ(webholdings::StoreAccountListText(QStringLiteral("北,s,a,u,") + stored),
              QStringLiteral("北,s,a,u"));
    for (const QString& bad : {QStringLiteral("北,store,abc,user1,") + stored,          // five fields
                               QStringLiteral("北,store,abc,user1,") + stored + ",1,2", // seven
                               QStringLiteral("北,store,abc,user1,plain,1"),            // not the stored form
                               QStringLiteral("北,st/ore,abc,user1,") + stored + ",1",
                               QStringLiteral("北,store,../x,user1,") + stored + ",1"})
        EXPECT_FALSE(webholdings::StoreAccountOfLine(bad)) << bad.toStdString();

    // The school number is filled to three digits and the region number to four. The label keeps
    // the region number as written, 12 and not 0012.
    const auto school = webholdings::SchoolRegionOfLine(QStringLiteral("8,x,12,みなと地区"));
    ASSERT_TRUE(school);
    EXPECT_EQ(school->schoolText, QStringLiteral("8"));
    EXPECT_EQ(school->schoolCode, QStringLiteral("008"));
    EXPECT_EQ(school->regionCode, QStringLiteral("0012"));
    EXPECT_EQ(school->regionLabel, QStringLiteral("12:みなと地区"));
    // The refused lines have too few or too many fields, a school outside 1 to 999, or a school or
    // region that is not purely digits.
    for (const char* bad :
         {"8,x,12", "8,x,12,a,b", "0,x,12,a", "1000,x,12,a", "8a,x,12,a", "8,x,1x,a", "8,x,,a"})
        EXPECT_FALSE(webholdings::SchoolRegionOfLine(QString::fromUtf8(bad))) << bad;
}

TEST(ListEditingTest, AnAdministrationListIsReadOnlyWhenItsFileIs)
{
    testsupport::TempTree tree;
    const QString file = QStringLiteral("C:\\LV41TMP\\syozou_user.txt");
    tree.writeCp932(file, {"8,x,12,みなと地区", "9,x,3,北地区"});
    QStringList lines;
    ASSERT_TRUE(webholdings::ReadAdministrationList(file, lines));
    EXPECT_EQ(lines, QStringList({"8,x,12,みなと地区", "9,x,3,北地区"}));
    // A list that cannot be read is reported so; the window then keeps what it shows.
    EXPECT_FALSE(
        webholdings::ReadAdministrationList(QStringLiteral("C:\\LV41TMP\\syozou_server.txt"), lines));
    // A folder under the file's name exists but cannot be read as a list, so a mere test for
    // existence would not be enough.
    tree.makeFolder(QStringLiteral("C:\\LV41TMP\\folder.txt"));
    EXPECT_FALSE(webholdings::ReadAdministrationList(QStringLiteral("C:\\LV41TMP\\folder.txt"), lines));
}

TEST(SampleTreeTest, WebDataGivesRowsOfEveryKindWithTheirStoreFolders)
{
    testsupport::TempTree tree;
    // The root must be the temporary tree's, because the settings and blocks read below are looked
    // up there.
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    webholdings::WebSettings settings;
    ASSERT_TRUE(webholdings::ReadWebSettings(settings));
    EXPECT_FALSE(settings.ftpMode);
    EXPECT_EQ(webholdings::UnscrambleFtpPassword(settings.ftpPasswordStored), QStringLiteral("sakura-ftp"));

    webholdings::ExtractionRequest r;
    r.mode = 1;
    r.first = 1;
    r.last = 60;
    r.level = QStringLiteral("10");
    const webholdings::RowContext context{QStringLiteral("007"), settings.regionCode,
                                          webholdings::StoreTargetOf(settings)};
    webholdings::ExtractionHooks hooks;
    // With no answer from the lookup, the catalogue ID rows can only come from IDs in the records
    // themselves.
    hooks.lookupCatalogue = [](const QString&) { return QString(); };
    QStringList rows;
    webholdings::ExtractHoldings(r, context, rows, hooks);
    ASSERT_GT(rows.size(), 30);
    QSet<QString> kinds;
    for (const QString& row : rows) {
        const QString path = row.section(QLatin1Char(','), 0, 0);
        // The file name without its last character is the kind of key: 004 gives 00. The settings
        // select the drive form, so the path is split at backslashes.
        kinds << path.section(QLatin1Char('\\'), -1).left(path.section(QLatin1Char('\\'), -1).size() - 1);
        EXPECT_TRUE(tree.exists(path.section(QLatin1Char('\\'), 0, -2))) << path.toStdString();
    }
    EXPECT_EQ(kinds, (QSet<QString>{"00", "0", "000"})); // catalogue IDs, ISBN keys, NBNs
    for (const char* list : {"C:\\LV41TMP\\syozou_server.txt", "C:\\LV41TMP\\syozou_user.txt"})
        EXPECT_FALSE(tree.readCp932(QString::fromUtf8(list)).isEmpty()) << list;
    // value(0) gives an empty string when a list has no lines, so this check then fails instead of
    // reading past the end.
    EXPECT_TRUE(webholdings::StoreAccountOfLine(
        tree.readCp932(QStringLiteral("C:\\LV41TMP\\syozou_server.txt")).value(0)));
    EXPECT_TRUE(webholdings::SchoolRegionOfLine(
        tree.readCp932(QStringLiteral("C:\\LV41TMP\\syozou_user.txt")).value(0)));
}

} // namespace
