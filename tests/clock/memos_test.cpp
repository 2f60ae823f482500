/*
 * Checks that a memo survives saving, loading and erasing as one numbered CP932 text file. Saving
 * turns line feeds into CR LF and ends the last line too; loading undoes both, so the text comes
 * back without an extra line.
 */
#include "clock/memos.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

TEST(Memos, SaveLoadAndErase)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV");
    EXPECT_FALSE(memoExists(2));
    EXPECT_EQ(LoadMemo(2), "");
    ASSERT_TRUE(SaveMemo(2, "返却本の確認\n１５時に会議"));
    EXPECT_EQ(tree.readBytes("C:\\LV41LENV\\memo2.txt"),
              testsupport::iconvCp932("返却本の確認\r\n１５時に会議\r\n"));
    EXPECT_EQ(LoadMemo(2), "返却本の確認\n１５時に会議");
    // An empty memo is an empty file, and it exists.
    ASSERT_TRUE(SaveMemo(1, ""));
    EXPECT_TRUE(memoExists(1));
    EXPECT_EQ(tree.readBytes("C:\\LV41LENV\\memo1.txt"), QByteArray());
    EXPECT_TRUE(EraseMemo(2));
    EXPECT_FALSE(memoExists(2));
    EXPECT_TRUE(EraseMemo(3)); // never saved: nothing to delete
    EXPECT_TRUE(memoExists(1));
    EXPECT_EQ(memoCaption(3), "メモ３");
    EXPECT_EQ(memoSavedHint(2), "メモ２：保存中");
}
