/*
 * Checks how tagged text such as ",$Tx,$U1" is read and how a classification value becomes a main
 * class. The two readers of tagged text differ on purpose in where a value ends, so the tests hold
 * them apart with similar input.
 */
#include "holdings/classification.h"
#include "holdings/tagged_field.h"

#include <gtest/gtest.h>

using namespace holdings;

TEST(TaggedField, SearchFindsTheFirstFieldUpToTheNextTag)
{
    const QString text = ",$v000123,$Tはれ, くもり,$U1,$t小文字,$T二つ目";
    EXPECT_EQ(findTaggedField(text, 'v'), QString("000123"));
    EXPECT_EQ(findTaggedField(text, 'T'), QString("はれ, くもり")); // a comma alone does not end it
    EXPECT_EQ(findTaggedField(text, 't'), QString("小文字"));       // case matters
    EXPECT_EQ(findTaggedField(text, 'b'), std::nullopt);
    // A field that is there without a value gives an empty string, whereas a missing one gives
    // nullopt.
    EXPECT_EQ(findTaggedField(u",$U", QChar(u'U')), QString());
}

TEST(TaggedField, SplitReadingEndsValuesAtCommasAndBlanks)
{
    // Unlike findTaggedField, this reader stops a value at a blank or a comma: "$Tはれ くもり" yields
    // "はれ", and "$C1,200" yields "1".
    const auto items =
        splitTaggedItems(QString(",$v12,$Tはれ くもり,$z21 x 30,$C1,200,$x?,$1no,plain,\"$Yq,uoted\""));
    QStringList seen;
    for (const TaggedItem& i : items)
        seen << QString(i.tag) + "=" + i.value;
    // Unknown letters are items like any other; "$1" is no tag; a quoted item keeps its comma.
    EXPECT_EQ(seen, QStringList({"v=12", "T=はれ", "z=21", "C=1", "x=?", "Y=q,uoted"}));
}

TEST(TaggedField, ItemState)
{
    // The first character after "$U" decides, so "21" counts as 2. An unknown, empty or absent
    // value means Normal.
    struct Case
    {
        const char* text;
        ItemState state;
    } cases[] = {{",$U0,$Tx", ItemState::Normal}, {",$U1,$Tx", ItemState::Withdrawn},
                 {",$U2", ItemState::Missing},    {",$U9", ItemState::Normal},
                 {",$Tx", ItemState::Normal},     {",$U,$Tx", ItemState::Normal},
                 {",$U21", ItemState::Missing}};
    for (const Case& c : cases)
        EXPECT_EQ(itemStateOfText(QString::fromUtf8(c.text)), c.state) << c.text;
}

TEST(Classification, OneRuleForEveryReader)
{
    // A leading E or C turns the value into "700", while a leading K becomes "0". The main class
    // is then the hundreds: "K950" reads as 0950 and gives 9, "K93" as 093 and gives 0. Empty
    // values and 1250 go to 10; lower case, full-width digits and other text give 0.
    struct Case
    {
        const char* value;
        int mainClass;
        const char* text;
    } cases[] = {
        {"913", 9, "913"},   {"913.6", 9, "913.6"}, {"", 10, ""},          {"E12", 7, "700"},
        {"C", 7, "700"},     {"K13", 0, "013"},     {"K93", 0, "093"},     {"1250", 10, "1250"},
        {"ABC", 0, "ABC"},   {"e12", 0, "e12"},     {"-5", 0, "-5"},       {"99", 0, "99"},
        {"４１", 0, "４１"}, {"K950", 9, "0950"},   {"K-950", 0, "0-950"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mainClassOf(QString::fromUtf8(c.value)), c.mainClass) << c.value;
        EXPECT_EQ(classNumberText(QString::fromUtf8(c.value)), QString::fromUtf8(c.text)) << c.value;
    }
}
