/*
 * Checks how a drive map turns letters into host folders, drive types and free space. The map and
 * the free-space query are process-wide settings, so each test sets up its own tree before asking.
 */
#include "platform/drives.h"
#include "platform/paths.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(Drives, LettersTypesAndTheLetterOfABoxText)
{
    testsupport::TempTree tree;
    // Adds a drive whose folder is made below, a removable one whose folder stays missing, and the
    // entry 1, which is no letter and must be dropped.
    DriveMap map = DriveMap::parse(tree.drivesText() + ";Z=" + tree.root() + "/z;B=" + tree.root() +
                                   "/none:removable;1=/tmp");
    map.setSystemDrive('D');
    DriveMap::setCurrent(map);
    // Made after the map is current: whether a root folder exists is asked of the disk, not
    // remembered from parsing.
    QDir(tree.root()).mkpath("z");
    EXPECT_EQ(driveLetters(), QList<QChar>({'B', 'C', 'D', 'E', 'Z'}));
    EXPECT_EQ(driveListTexts(), QStringList({"B:", "C:", "D:", "E:", "Z:"}));
    struct Case
    {
        const char* text;
        QChar letter;
    };
    const Case cases[] = {{"E:", 'E'},   {"e:", 'E'},     {"E", 'E'},     {"Z:\\", 'Z'},   {"F:", QChar()},
                          {"", QChar()}, {".:", QChar()}, {"/", QChar()}, {"1:", QChar()}, {"ｅ:", QChar()}};
    for (const Case& c : cases)
        EXPECT_EQ(mappedDriveLetter(QString::fromUtf8(c.text)), c.letter) << c.text;
    EXPECT_EQ(driveType('E'), DriveType::Removable);
    EXPECT_EQ(driveType('c'), DriveType::Fixed);
    EXPECT_EQ(driveType('B'), DriveType::NoRootDir); // mapped, but its folder is missing
    EXPECT_EQ(driveType('A'), DriveType::NoRootDir);
    EXPECT_FALSE(hasRootFolder('A'));
    EXPECT_TRUE(hasRootFolder('Z'));
}

TEST(Drives, FreeSpaceOfTheLetterAsked)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    const auto real = driveFreeSpace('E');
    ASSERT_TRUE(real.has_value());
    EXPECT_GT(real->freeBytes(), 0u);
    EXPECT_EQ(real->bytesPerSector * real->sectorsPerCluster % 512, 0u);
    EXPECT_FALSE(driveFreeSpace('Q').has_value());

    QString asked;
    // The query keeps a reference to a local variable, so it must not be called once this test has
    // ended.
    setFreeSpaceQuery([&](const QString& folder) -> std::optional<DriveSpace> {
        asked = folder;
        // 512 bytes times 8 sectors make a cluster of 4096 bytes. The cluster count alone exceeds
        // 32 bits, so a narrow type anywhere in the product would show.
        return DriveSpace{5ull << 32, 512, 8};
    });
    const auto big = driveFreeSpace('e');
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(asked, tree.driveRoot('E'));
    EXPECT_EQ(big->freeBytes(), (5ull << 32) * 4096); // 80 TiB, beyond 32 bits
}
