#include "patrons/variant_dictionary.h"

#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

TEST(VariantDictionary, ReplacesVariantsByTheirStandardCharacter)
{
    testsupport::TempTree tree;
    VariantDictionary d;
    EXPECT_FALSE(d.load());
    EXPECT_EQ(d.ReplaceVariantCharacters("埼玉　碕"), "埼玉　碕"); // an empty dictionary changes nothing

    // Written with iconv's CP932 (﨑 is FA B1), the way the dictionary editor writes it.
    tree.writeBytes("\\WDORVAGYO\\LVI\\izitai.txt",
                    testsupport::iconvCp932("高 髙\r\n崎 埼 碕 﨑\r\n\r\n,  ,x\r\n"));
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.ReplaceVariantCharacters("埼　碕"), "崎　崎");
    EXPECT_EQ(d.ReplaceVariantCharacters("髙﨑 花子"), "高崎 花子");
    EXPECT_EQ(d.ReplaceVariantCharacters("山田　太郎"), "山田　太郎");
    // Commas and blanks are never looked up, even though dictionary lines hold them.
    EXPECT_EQ(d.ReplaceVariantCharacters("a, b"), "a, b");
    EXPECT_EQ(d.ReplaceVariantCharacters("x"), ","); // a character of a line gives its first character
}

TEST(VariantDictionary, FirstEntryInSortedOrderWins)
{
    VariantDictionary d;
    d.setLines({"辺 邊 邉", "辺 邉", "边 邉", "", "A a"});
    EXPECT_EQ(d.lines().first(), "A a");
    EXPECT_EQ(d.ReplaceVariantCharacters("邉"), "边"); // "边 邉" (U+8FB9) sorts before "辺 …" (U+8FBA)
    const QString text = "𠮷野家";                     // a surrogate pair is two units, the length stays
    EXPECT_EQ(d.ReplaceVariantCharacters(text).size(), text.size());
}
