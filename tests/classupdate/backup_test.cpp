/*
 * Runs BackupPatronFolders on a temporary data tree and compares the status, the counts and the
 * copied files with what is expected. The fixture's constructor fills the source folder before
 * each test, and both tests pass the same fixed time, so the name of the backup folder is known
 * beforehand. The steps inside a test build on each other: a later backup meets what an earlier
 * step left on drive E.
 */
#include "classupdate/backup.h"
#include "tests/classupdate/fixture.h"

#include <QDir>
#include <QFileInfo>

using namespace classupdate;

namespace {
// The seconds are cut off, not rounded: 09:05:59 gives usBKUP201902250905, not 0906 at the end.
const QDateTime kNow(QDate(2019, 2, 25), QTime(9, 5, 59));
} // namespace

class BackupTest : public testsupport::ClassUpdateTest
{
protected:
    // Three files in all, hence the counts of 3 in the first test; the empty folder E00 adds
    // nothing to them.
    BackupTest()
    {
        tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S19\\1005190001", {"0,1", "5,3"});
        tree.writeCp932("\\WDORVAGYO\\KASIDASI\\T00\\2005000001", {"0,1"});
        tree.writeCp932("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt", {"2019/02/01"});
        tree.makeFolder("\\WDORVAGYO\\KASIDASI\\E00");
    }
    // Only builds the path and makes no folder, so the refusal test can check that the save folder
    // is still absent.
    QString chosen(const QString& name) const { return tree.root() + "/e/save folder/" + name; }
};

TEST_F(BackupTest, CopiesThePatronFoldersIntoAFolderNamedByTheTime)
{
    EXPECT_EQ(BackupFolderName(kNow), "usBKUP201902250905");
    const BackupOutcome r = BackupPatronFolders(chosen("bkdata.txt"), kNow);
    EXPECT_EQ(r.status, BackupStatus::Saved);
    EXPECT_EQ(r.folder, tree.root() + "/e/save folder/usBKUP201902250905");
    EXPECT_EQ(r.copy.copied, 3);
    const QString copy = r.folder + "/KASIDASI";
    EXPECT_EQ(tree.readBytes("E:\\save folder\\usBKUP201902250905\\KASIDASI\\S19\\1005190001"),
              tree.readBytes("\\WDORVAGYO\\KASIDASI\\S19\\1005190001"));
    EXPECT_TRUE(QFileInfo::exists(copy + "/T00/2005000001"));
    EXPECT_TRUE(QFileInfo::exists(copy + "/update_seito_kumi.txt"));

    // The same minute again: nothing newer to copy is a success too.
    const BackupOutcome again = BackupPatronFolders(chosen("bkdata.txt"), kNow);
    EXPECT_EQ(again.status, BackupStatus::Saved);
    EXPECT_EQ(again.copy.copied, 0);
    EXPECT_EQ(again.copy.unchanged, 3);
}

TEST_F(BackupTest, RefusedAndFailedBackups)
{
    struct Case
    {
        const char* name;
        QString file;
        BackupStatus status;
    } cases[] = {
        {"renamed file", chosen("backup.txt"), BackupStatus::BadFileName},
        {"inside the patron folders", tree.host("\\WDORVAGYO\\KASIDASI\\S19") + "/bkdata.txt",
         BackupStatus::InsideSource},
        {"inside, through another spelling", tree.root() + "/d/WDORVAGYO/KASIDASI/../KASIDASI/bkdata.txt",
         BackupStatus::InsideSource},
    };
    for (const Case& c : cases) {
        const BackupOutcome r = BackupPatronFolders(c.file, kNow);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.copy.copied, 0) << c.name;
    }
    // A refusal leaves no folder behind, neither at the chosen place nor inside the source.
    EXPECT_FALSE(QFileInfo::exists(tree.root() + "/e/save folder"));
    EXPECT_FALSE(QFileInfo::exists(tree.host("\\WDORVAGYO\\KASIDASI\\S19") + "/usBKUP201902250905"));

    // A file whose copy cannot be written fails the backup; the others are copied.
    QDir().mkpath(tree.root() + "/e/save folder/usBKUP201902250905/KASIDASI/T00/2005000001");
    // A folder stands where the file 2005000001 would go, so that copy fails while the other two
    // are made.
    const BackupOutcome failed = BackupPatronFolders(chosen("bkdata.txt"), kNow);
    EXPECT_EQ(failed.status, BackupStatus::CopyFailed);
    EXPECT_EQ(failed.copy.failed, 1);
    EXPECT_EQ(failed.copy.copied, 2);

    // A folder that cannot be made (a file stands in its place).
    tree.writeBytes("E:\\blocked", "x");
    EXPECT_EQ(BackupPatronFolders(tree.root() + "/e/blocked/bkdata.txt", kNow).status,
              BackupStatus::FolderNotMade);

    // Comes last because it removes the source that the steps above need.
    QDir(tree.host("\\WDORVAGYO\\KASIDASI")).removeRecursively();
    EXPECT_EQ(BackupPatronFolders(chosen("bkdata.txt"), kNow).status, BackupStatus::SourceMissing);
}
