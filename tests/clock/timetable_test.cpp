/*
 * Runs the timetable files through saving, loading, renaming and deletion in a temporary tree. A
 * timetable is 48 lines, one cell a line, in a file named after its staff member; the staff list
 * is a file of its own. A name that cannot be part of a file name is refused by the calls that
 * would turn it into a path.
 */
#include "clock/timetable.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tokei;

namespace {
QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("授業%1").arg(i);
    return lines;
}
} // namespace

TEST(Timetable, FilesOfExactlyFortyEightLines)
{
    testsupport::TempTree tree;
    struct Case
    {
        int lines;
        TimetableRead result;
    };
    // Lines past the 48th are ignored, while 47 are too few.
    const Case cases[] = {{48, TimetableRead::Loaded},
                          {50, TimetableRead::Loaded},
                          {47, TimetableRead::Short},
                          {0, TimetableRead::Short}};
    for (const Case& c : cases) {
        tree.writeCp932("C:\\LV41LENV\\zikanwari_山田.txt", numbered(c.lines));
        TimetableCells cells;
        // The filler shows that a short file leaves the cells untouched; first and last cell are
        // both checked so that a partial load is caught.
        cells.fill("前");
        EXPECT_EQ(LoadTimetable("山田", cells), c.result) << c.lines;
        EXPECT_EQ(cells[47], c.result == TimetableRead::Loaded ? "授業47" : "前") << c.lines;
        EXPECT_EQ(cells[0], c.result == TimetableRead::Loaded ? "授業0" : "前") << c.lines;
    }
    TimetableCells cells;
    EXPECT_EQ(LoadTimetable("佐藤", cells), TimetableRead::Missing);
    // Saving writes 48 lines: period 1 Monday to Saturday, then period 2 ...
    cells.fill("");
    cells[0] = "1月";
    cells[5] = "1土";
    // Six days to a row: period p and day d, both from 1, sit at (p - 1) * 6 + d - 1, so 2月 is 6
    // and 8土 is 47.
    cells[6] = "2月";
    cells[47] = "8土";
    ASSERT_TRUE(SaveTimetable("佐藤", cells));
    const QStringList saved = tree.readCp932("C:\\LV41LENV\\zikanwari_佐藤.txt");
    ASSERT_EQ(saved.size(), 48);
    EXPECT_EQ(saved[0], "1月");
    EXPECT_EQ(saved[5], "1土");
    EXPECT_EQ(saved[6], "2月");
    EXPECT_EQ(saved[47], "8土");
    // The empty name saves to the file with nothing after the underscore.
    ASSERT_TRUE(SaveTimetable("", cells));
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\zikanwari_.txt"));
}

TEST(Timetable, NamesThatCannotNameAFileAreRefused)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV");
    TimetableCells cells;
    cells.fill("x");
    // Separators, a drive colon, wildcards, a control character and the parent folder.
    for (const char* name : {"../../etc/x", "a\\b", "..", "c:d", "a*b", "a?b", "a\tb", "a/b"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_FALSE(isUsableStaffName(n)) << name;
        EXPECT_TRUE(timetableFile(n).isEmpty()) << name;
        EXPECT_FALSE(SaveTimetable(n, cells)) << name;
        // A refused name reads as Missing, the same result as a name without a file.
        EXPECT_EQ(LoadTimetable(n, cells), TimetableRead::Missing) << name;
        EXPECT_FALSE(DeleteTimetable(n)) << name;
    }
    for (const char* name : {"", "山田 花子", "Tanaka", "司書（午後）"})
        EXPECT_TRUE(isUsableStaffName(QString::fromUtf8(name))) << name;
    EXPECT_EQ(QDir(tree.driveRoot('C')).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
}

TEST(Timetable, StaffListAndDeletion)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV");
    EXPECT_TRUE(LoadStaffList().isEmpty());
    ASSERT_TRUE(SaveStaffList({"山田", "佐藤", "山田"}));
    // Order and duplicates are kept as given.
    EXPECT_EQ(LoadStaffList(), (QStringList{"山田", "佐藤", "山田"}));
    TimetableCells cells;
    cells.fill("");
    ASSERT_TRUE(SaveTimetable("佐藤", cells));
    EXPECT_TRUE(DeleteTimetable("佐藤"));
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_佐藤.txt"));
    // Deleting a timetable that has no file counts as success.
    EXPECT_TRUE(DeleteTimetable("佐藤"));
}

TEST(Timetable, ARenameMovesTheTimetable)
{
    testsupport::TempTree tree;
    tree.writeCp932("C:\\LV41LENV\\zikanwari_A.txt", numbered(48));
    TimetableCells cells;
    ASSERT_EQ(LoadTimetable("A", cells), TimetableRead::Loaded);
    cells[3] = "変更";
    // The cells passed in are what the new file gets, not a copy of the old file: the changed cell
    // was never saved under A.
    ASSERT_TRUE(RenameTimetable("A", "B", cells));
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_A.txt"));
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\zikanwari_B.txt")[3], "変更");
    // The same name only saves.
    cells[4] = "再";
    // Here old and new file are one, so removing the old one after the save would lose the
    // timetable.
    ASSERT_TRUE(RenameTimetable("B", "B", cells));
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\zikanwari_B.txt")[4], "再");
    // A refused name changes nothing, old or new.
    EXPECT_FALSE(RenameTimetable("B", "../B", cells));
    EXPECT_FALSE(RenameTimetable("../x", "C", cells));
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\zikanwari_B.txt"));
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_C.txt"));
}
