/*
 * Writes the whole sample tree into a temporary folder and takes it through folder listing,
 * loading, account check, variant replacement and deletion of a year. One patron list is used for
 * two folders and is reset between them. The number of accounts found in S24 is kept to the end,
 * where it must equal the account files left after S20 is deleted, so the order of the steps
 * matters.
 */
#include "patrons/mypage_account.h"
#include "patrons/patron_folders.h"
#include "patrons/patron_state.h"
#include "patrons/variant_dictionary.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

// The sample tree's patron folders load as the program loads them.
TEST(SamplePatrons, FoldersLoadWithMarksAccountsAndGaps)
{
    testsupport::TempTree tree;
    // A fixed date keeps the school year, and with it the marks counted below, the same on
    // whatever day the test runs.
    platform::ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::ScopedClock scopedClock(clock);
    sampletree::Options options;
    options.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(options));

    PatronContext context;
    context.schoolNumber = options.schoolNumber;
    context.classes = options.classes;
    context.seats = options.seats;
    const SchoolYearValues year = InitSchoolYear(clock.today(), options.highestGrade);
    // Staff and general folders come first, then the years in rising order; the missing S21 is
    // simply passed over.
    EXPECT_EQ(FillPatronFolderList(), QStringList({"T00", "E00", "S20", "S22", "S23", "S24", "S25", "S26"}));

    ParseOptions parse;
    parse.expectedGrade = GradeOfEntranceYear(25, year);
    PatronList list;
    // The result is not the number of rows: it is 5 while the list shows 23.
    EXPECT_EQ(LoadPatronFolder(list, patronFolderPath("S25"), "25", PatronKind::Pupil, context, parse), 5);
    EXPECT_EQ(listedRowCount(list), 23); // 24 files, one deleted
    QStringList marks;
    for (int r = 0; r < 23; ++r) {
        marks << list.cell(r, ColState);
        // Class names stand as the class-name file holds them; every class display adds "組".
        EXPECT_FALSE(list.cell(r, ColClass).endsWith(QStringLiteral("組")))
            << list.cell(r, ColClass).toStdString();
    }
    EXPECT_EQ(marks.count("*未更新"), 1);
    EXPECT_EQ(marks.count("?未更新"), 1);
    EXPECT_TRUE(list.gradeChoiceEnabled && list.markDoneEnabled);

    // Clears the rows of S25, so that the loop below meets pupils of S24 only.
    ResetPatronList(list, PatronKind::Pupil);
    ASSERT_TRUE(LoadPatronFolder(list, patronFolderPath("S24"), "24", PatronKind::Pupil, context, {}));
    MypageAccounts accounts;
    int withAccount = 0;
    // Rows are filled from the top, so the first free row ends the list.
    for (int r = 0; !list.rowFree(r); ++r) {
        if (list.cell(r, ColAccount).isEmpty()) continue;
        ++withAccount;
        EXPECT_NE(accounts.CheckMypageAccount(list.cell(r, ColId), list.cell(r, ColAccount)),
                  AccountCheck::Missing);
    }
    // Without at least one account the check in the loop would pass having tested nothing.
    EXPECT_GT(withAccount, 0);

    VariantDictionary dictionary;
    ASSERT_TRUE(dictionary.load());
    EXPECT_EQ(dictionary.ReplaceVariantCharacters("髙橋　山﨑"), "高橋　山崎");
    EXPECT_EQ(accounts.LoadAccountWords(), 10);

    // The year that left goes with every account of its pupils.
    const FolderDeletion deletion = DeletePatronFolder("S20");
    EXPECT_EQ(deletion.deleted, 6);
    EXPECT_EQ(deletion.mypageDeleteFailures, 0);
    int accountFiles = 0;
    // Account files lie one level down, in bucket folders, so they are counted bucket by bucket.
    for (const QString& bucket :
         platform::listDirectory(tree.host("\\WDORVAMYPG"), "*", platform::ListKind::Folders))
        accountFiles += platform::listDirectory(tree.host("\\WDORVAMYPG\\" + bucket)).size();
    // Equality shows both that the accounts of S20 are gone and that those of S24 were left alone.
    EXPECT_EQ(accountFiles, withAccount);
}
