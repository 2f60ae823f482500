/*
 * Tests how Windows-style paths become host paths. A drive map, read from LV41_DRIVES or derived
 * from the working folder, gives each letter a root; resolvePath picks the drive, then matches the
 * remaining components against the disk. An empty result means refusal. The map and the relative
 * base are process-wide settings, so the tests build a fresh TempTree and undo what they set.
 */
#include "platform/paths.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(DriveMap, ParsesLettersFoldersAndRemovableMarks)
{
    // Three of the six entries survive: "bad" has no equals sign, F has a relative root and G an
    // empty one. The lower-case d and the trailing slash of /y/ are normalised.
    DriveMap map = DriveMap::parse("C=/x;d=/y/;E=/z:removable;bad;F=relative;G=");
    ASSERT_EQ(map.drives().size(), 3);
    EXPECT_EQ(map.drive('c')->root, "/x");
    EXPECT_EQ(map.drive('D')->root, "/y");
    EXPECT_FALSE(map.drive('D')->removable);
    EXPECT_TRUE(map.drive('E')->removable);
    EXPECT_EQ(map.drive('E')->root, "/z");
    EXPECT_FALSE(map.drive('F').has_value());
    EXPECT_EQ(map.driveOf("/y/WDORVAGYO"), QChar('D'));
    // A root matches whole components only, so /yy is not under /y although the text starts the
    // same.
    EXPECT_EQ(map.driveOf("/yy"), QChar());
}

TEST(DriveMap, SystemDriveIsTheDriveHoldingTheCurrentDirectory)
{
    testsupport::TempTree tree;
    qputenv("LV41_DRIVES", tree.drivesText().toUtf8());
    DriveMap map = DriveMap::fromEnvironment();
    // Must come before the second fromEnvironment call, which would otherwise read the map again
    // instead of taking the fallback.
    qunsetenv("LV41_DRIVES");
    EXPECT_EQ(map.systemDrive(), QChar('D'));

    // Without a map, the folder above LV41\Bin is drive C and the system drive.
    DriveMap fallback = DriveMap::fromEnvironment();
    EXPECT_EQ(fallback.systemDrive(), QChar('C'));
    // The folder that was drive D under the map is now the root of C.
    EXPECT_EQ(fallback.drive('C')->root, QDir(tree.driveRoot('D')).canonicalPath());
}

TEST(ResolvePath, MatchesExistingComponentsIgnoringCase)
{
    testsupport::TempTree tree;
    QDir(tree.driveRoot('D')).mkpath("WDORVAGYO/LVI");
    QDir(tree.driveRoot('C')).mkpath("LV41Lenv");
    const QString d = tree.driveRoot('D');
    const QString c = tree.driveRoot('C');

    // A path without a letter belongs to the system drive, here D. The folders exist and KUMI.csv
    // does not, yet the full path is still returned.
    EXPECT_EQ(resolvePath("\\WDORVAGYO\\LVI\\KUMI.csv"), d + "/WDORVAGYO/LVI/KUMI.csv");
    EXPECT_EQ(resolvePath("\\wdorvagyo\\lvi\\x"), d + "/WDORVAGYO/LVI/x");
    EXPECT_EQ(resolvePath("C:\\LV41LENV\\wtanmatu.txt"), c + "/LV41Lenv/wtanmatu.txt");
    EXPECT_EQ(resolvePath("c:\\lv41lenv\\LVZ\\lvz_user_1.txt"), c + "/LV41Lenv/LVZ/lvz_user_1.txt");
    EXPECT_EQ(resolvePath("/WDORVAGYO/LVI"), d + "/WDORVAGYO/LVI");
    EXPECT_EQ(resolvePath("lv41upuser"), tree.binFolder() + "/lv41upuser"); // relative to SystemPath

    // An existing file wins over its spelling in the code.
    QFile(d + "/WDORVAGYO/LVI/kyouka.csv").open(QIODevice::WriteOnly);
    EXPECT_EQ(resolvePath("\\WDORVAGYO\\LVI\\KYOUKA.csv"), d + "/WDORVAGYO/LVI/kyouka.csv");
}

TEST(ResolvePath, RelativePathsFollowTheRelativeBaseOnceSet)
{
    testsupport::TempTree tree;
    const QString elsewhere = tree.driveRoot('C');
    QDir::setCurrent(elsewhere); // where a dialog may leave the working folder
    EXPECT_EQ(resolvePath("lv41upuser"), QDir(elsewhere).canonicalPath() + "/lv41upuser");
    setRelativeBase(tree.binFolder());
    EXPECT_EQ(resolvePath("lv41upuser"), tree.binFolder() + "/lv41upuser");
    EXPECT_EQ(resolvePath("\\WDORVAGYO"), tree.driveRoot('D') + "/WDORVAGYO"); // drives unchanged
    // An empty base brings back the working folder; left set, it would also affect later tests in
    // this process.
    setRelativeBase(QString());
    EXPECT_EQ(resolvePath("lv41upuser"), QDir(elsewhere).canonicalPath() + "/lv41upuser");
}

TEST(ResolvePath, MissingComponentsKeepTheGivenCase)
{
    testsupport::TempTree tree;
    EXPECT_EQ(resolvePath("\\WDORVAGYO\\KASIDASI\\S19\\1001190001"),
              tree.driveRoot('D') + "/WDORVAGYO/KASIDASI/S19/1001190001");
    QDir(tree.driveRoot('D')).mkpath("wdorvagyo");
    // Matching goes component by component: the existing folder gives its own spelling, and the
    // missing one after it keeps the caller's.
    EXPECT_EQ(resolvePath("\\WDORVAGYO\\KASIDASI"), tree.driveRoot('D') + "/wdorvagyo/KASIDASI");
}

TEST(ResolvePath, DriveSlotAndRefusals)
{
    testsupport::TempTree tree;
    // The star is a placeholder for the drive letter passed as second argument.
    EXPECT_EQ(resolvePath("*:\\tenkenbase.txt", 'E'), tree.driveRoot('E') + "/tenkenbase.txt");
    EXPECT_TRUE(resolvePath("*:\\tenkenbase.txt").isEmpty()); // no drive chosen
    EXPECT_TRUE(resolvePath("Q:\\x").isEmpty());              // not mapped
    EXPECT_TRUE(resolvePath("\\WDORVAGYO\\..\\..\\etc\\passwd").isEmpty());
    // This path would stay inside the drive, but a ".." component is refused wherever it leads.
    EXPECT_TRUE(resolvePath("\\WDORVAGYO\\KASIDASI\\S19\\..").isEmpty());
    EXPECT_TRUE(resolvePath("C:\\LV41LENV/../x").isEmpty());
    EXPECT_TRUE(resolvePath("").isEmpty());
    // A host path from outside input stays inside the system drive.
    EXPECT_EQ(resolvePath("/etc/passwd"), tree.driveRoot('D') + "/etc/passwd");
    // Both separators may be mixed in one path.
    EXPECT_EQ(resolvePath("\\WDORVAGYO\\KASIDASI\\S19/1001"),
              tree.driveRoot('D') + "/WDORVAGYO/KASIDASI/S19/1001");
}

TEST(PathNames, SafeComponentsAndJoining)
{
    // Dots are fine inside a name; only "." and ".." as the whole name are rejected.
    for (const char* ok : {"1001190001", "S19", "lv4fpuserdata.$$$", "名前.01", "taro_01"})
        EXPECT_TRUE(isSafeComponent(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:", "*.txt", "a?b", "a\nb"})
        EXPECT_FALSE(isSafeComponent(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(joinPath("\\WDORVAGYO\\LVI", "KUMI.csv"), "\\WDORVAGYO\\LVI\\KUMI.csv");
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(joinPath("C:\\", "x"), "C:\\x");
}
