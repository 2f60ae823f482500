/*
 * Exercises the search for patrons by name and by ID over a small set of pupils, staff and general
 * patrons. The fixture writes the patron files, builds the name index from them and then makes the
 * two disagree. A name search takes its hits from the index and reads the patron files to compose
 * comma-separated result lines, which DetailsOfHit splits into fields by position. An ID search
 * goes to the patron file without those lines. Failed searches are expected to leave the caller's
 * output as it was.
 */
#include "patrons/patron_search.h"

#include "patrons/name_index.h"
#include "patrons/variant_dictionary.h"

#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

namespace {

const QString Kasidasi = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");

class PatronSearchTest : public ::testing::Test
{
protected:
    // The order matters: the index is built while 1123190005 still exists, and only then are lines
    // added by hand and that file removed. Removing it earlier would leave no stale entry to test.
    PatronSearchTest()
    {
        pupil("1123190001", {"0,1", "2,0", "3,1", "4,3", "5,2", "6,15", "7,山田　太郎／やまだ　たろう",
                             "10,山田　太郎", "13,3,7", "11,1,5", "11,2,03", "14,2"});
        pupil("1123190002", {"0,0", "3,1", "4,3", "7,山田　花子", "10,山田　花子"});
        pupil("1123190003", {"0,1", "7,林"});
        pupil("1123190004", {"0,2", "7,林　太郎"});
        pupil("1123190005", {"0,1", "7,山本　太郎"});
        // The name and the entered name differ in one character, 高 against 髙, so this pupil can be
        // found under both spellings.
        pupil("1123190006", {"0,1", "7,高橋　花子", "10,髙橋　花子"});
        pupil("1123190007", {"0,1", "7,高橋　一郎", "10,高橋　一郎"});
        tree.writeCp932(Kasidasi + "T00\\2123000001",
                        {"0,1", "1,2123000001", "2,0", "3,2", "4,3", "7,山田　一郎", "10,山田　一郎"});
        tree.writeCp932(Kasidasi + "E00\\3123000001",
                        {"0,1", "1,3123000001", "2,0", "3,3", "7,山田　次郎", "8,さくら市本町1－2",
                         "9,090-1234-5678", "10,山田　次郎"});
        PatronNameIndex index;
        for (const char* folder : {"S19", "T00", "E00"})
            index.BuildIndexForFolder(folder);
        // Of the three added lines, the first has too few items and the second too many, and
        // neither becomes a hit. The third has the right shape but a malformed ID, so it does.
        tree.writeCp932(IndexLeafPath("山田"),
                        tree.readCp932(IndexLeafPath("山田")) + QStringList{"1123190009,山田太郎",
                                                                            "1123190008,山田太郎,1,x",
                                                                            "1123190001\\,山田三郎,1"});
        EXPECT_TRUE(platform::removeFile(tree.host(Kasidasi + "S19\\1123190005"))); // gone since the build
    }

    // Puts the ID in second place, so the given lines must begin with the state line.
    void pupil(const QString& id, QStringList lines)
    {
        lines.insert(1, "1," + id);
        tree.writeCp932(Kasidasi + "S19\\" + id, lines);
    }
    // The IDs of the result lines.
    static QStringList ids(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            out << l.section(',', 0, 0);
        return out;
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
};

} // namespace

TEST_F(PatronSearchTest, NameSearchByEveryFormAndKind)
{
    struct Case
    {
        QString text;
        QString filter;
        QStringList ids;
    } cases[] = {
        {"山田", "111", {"1123190001", "1123190001\\", "1123190002", "2123000001", "3123000001"}},
        {"山田", "100", {"1123190001", "1123190001\\", "1123190002"}},
        {"山田", "010", {"2123000001"}},
        {"山田", "001", {"3123000001"}},
        {"山田", "000", {}},
        {"太郎", "111", {"1123190001", "1123190004", "1123190005"}},
        {"山田　太郎",
         "111",
         {"1123190001", "1123190001\\", "1123190002", "1123190004", "1123190005", "2123000001",
          "3123000001"}},
        {"山田 太郎", "100", {"1123190001", "1123190001\\", "1123190002", "1123190004", "1123190005"}},
        {"山田太", "111", {"1123190001"}},
        {"やまだ", "111", {"1123190001"}},
        {"たろう", "111", {"1123190001"}},
        {"林", "111", {"1123190003"}}, // only the one-character name form
        {"林太郎", "111", {"1123190004"}},
        {"田太郎", "111", {}},
        {"山田太郎次郎三郎四郎五", "111", {}}, // longer than any stored key
        {"髙橋", "111", {"1123190006"}},       // the entered name is a key of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.text + " " + c.filter).toStdString());
        // The old line must be gone afterwards, even when nothing is found, and a search without
        // hits still counts as Listed.
        QStringList lines = {"old"};
        EXPECT_EQ(SearchPatronsByName(c.text, c.filter, lines), NameSearch::Listed);
        EXPECT_EQ(lines.size(), c.ids.size());
        EXPECT_EQ(ids(lines), c.ids);
    }

    QStringList lines;
    ASSERT_EQ(SearchPatronsByName("山田　太郎", "111", lines), NameSearch::Listed);
    // The items are ID, name, grade, class, seat, kind, state, ID again, old ID, address, contact
    // and entered name. Missing values stay as empty items so that later ones keep their position.
    EXPECT_EQ(lines[0], "1123190001,山田　太郎／やまだ　たろう,3,2,15,生徒,有効,1123190001,0,,,山田　太郎");
    EXPECT_EQ(lines[1], "1123190001\\,利用者情報を取得できません！"); // not an ID: no file is read
    EXPECT_EQ(lines[2], "1123190002,山田　花子,3,,,生徒,無効,1123190002,,,,山田　花子");
    // State 2 reads 未更新, next to 有効 for 1 and 無効 for 0. This file has no kind line, so the kind
    // word is empty although the ID begins with 1.
    EXPECT_EQ(lines[3], "1123190004,林　太郎,,,,,未更新,1123190004,,,,");
    // The index still names this pupil, but the file is gone; the hit is kept with a failure text
    // in place of the name.
    EXPECT_EQ(lines[4], "1123190005,利用者情報を取得できません！");
    EXPECT_EQ(lines[5], "2123000001,山田　一郎,3,,,職員,有効,2123000001,0,,,山田　一郎");
    EXPECT_EQ(lines[6],
              "3123000001,山田　次郎,,,,一般,有効,3123000001,0,さくら市本町1－2,090-1234-5678,山田　次郎");

    // Without variants 髙橋 found only 1123190006. With 高 and 髙 paired it also finds 1123190007,
    // whose names use 高 alone.
    VariantDictionary variants;
    variants.setLines({"高 髙"});
    EXPECT_EQ(SearchPatronsByName("髙橋", "111", lines, &variants), NameSearch::Listed);
    EXPECT_EQ(ids(lines), QStringList({"1123190006", "1123190007"}));
}

// With an index present, an empty text returns silently. Once the index is removed, even the empty
// text reports IndexMissing, and each such call shows one message.
TEST_F(PatronSearchTest, MissingIndexIsReportedBeforeAnEmptyText)
{
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scoped(prompter);
    QStringList lines = {"kept"};
    EXPECT_EQ(SearchPatronsByName("", "111", lines), NameSearch::EmptyText);
    EXPECT_EQ(lines, QStringList({"kept"}));
    EXPECT_TRUE(prompter.shown().isEmpty());

    ASSERT_TRUE(platform::removeTree(tree.host(IndexRoot)));
    EXPECT_EQ(SearchPatronsByName("", "111", lines), NameSearch::IndexMissing);
    EXPECT_EQ(SearchPatronsByName("山田", "111", lines), NameSearch::IndexMissing);
    EXPECT_EQ(prompter.texts(), QStringList({IndexMissingText, IndexMissingText}));
    EXPECT_EQ(lines, QStringList({"kept"}));
}

// The digit picks a place in the filter: "2" looks at the second character. Digits other than 1 to
// 3, longer texts and a filter too short for the place select nothing.
TEST(PatronSearch, KindFilter)
{
    EXPECT_EQ(KindFilterOf(true, false, true), "101");
    EXPECT_EQ(KindFilterOf(false, false, false), "000");
    struct Case
    {
        const char* digit;
        const char* filter;
        int selected;
    } cases[] = {{"1", "100", 1}, {"2", "100", 0}, {"2", "010", 1}, {"3", "001", 1},  {"3", "110", 0},
                 {"0", "111", 0}, {"4", "111", 0}, {"", "111", 0},  {"12", "111", 0}, {"3", "11", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KindSelected(c.digit, c.filter), c.selected) << c.digit << " " << c.filter;
}

// The first digit of the ID decides how the third item is read. For pupils it is the grade, joined
// with class and seat; for staff it is a number looked up in the affiliation list, where 9 and -1
// fall back to entry 0; general patrons get no affiliation. A pupil line without a seat item gives
// an empty affiliation.
TEST(PatronSearch, DetailsOfAResultLine)
{
    const QStringList affiliations = {"0:なし", "1:国語", "2:数学", "3:理科"};
    struct Case
    {
        QString line;
        QString name, kind, state, affiliation, id, oldId, address, contact, entered;
    } cases[] = {
        {"1123190001,山田　太郎,3,2,15,生徒,有効,1123190001,0,,,山田　太郎", "山田　太郎", "生徒", "有効",
         "3年2組15席", "1123190001", "0", "", "", "山田　太郎"},
        // Empty items keep their places: the kind word of a staff hit is the sixth item.
        {"2123000001,山田　一郎,3,,,職員,有効,2123000001,0,,,", "山田　一郎", "職員", "有効", "3:理科",
         "2123000001", "0", "", "", ""},
        {"2123000002,x,9,,,職員,無効,2123000002", "x", "職員", "無効", "0:なし", "2123000002", "", "", "",
         ""},
        {"2123000003,x,-1", "x", "", "", "0:なし", "2123000003", "", "", "", ""},
        {"3123000001,山田　次郎,,,,一般,有効,3123000001,0,本町,090,山田　次郎", "山田　次郎", "一般", "有効",
         "", "3123000001", "0", "本町", "090", "山田　次郎"},
        {"1123190005,利用者情報を取得できません！", "利用者情報を取得できません！", "", "", "", "1123190005",
         "", "", "", ""},
        {"1123190009,a,1,2", "a", "", "", "", "1123190009", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const PatronDetails d = DetailsOfHit(c.line, affiliations);
        EXPECT_EQ(QStringList({d.name, d.kind, d.state, d.affiliation, d.id, d.oldId, d.address, d.contact,
                               d.entered}),
                  QStringList({c.name, c.kind, c.state, c.affiliation, c.id, c.oldId, c.address, c.contact,
                               c.entered}));
    }
    // With an empty affiliation list there is no entry 0 to fall back to, so the text stays empty.
    EXPECT_EQ(DetailsOfHit("2123000001,a,3", {}).affiliation, "");
    EXPECT_EQ(DetailsOfHit("", affiliations).id, "");
}

TEST_F(PatronSearchTest, SearchByIdAndGradeHistory)
{
    PatronDetails d;
    // The staff member's value 3 lands in the grade place here, while a name hit turns it into
    // 3:理科.
    EXPECT_EQ(SearchPatronById("2123000001", d), IdSearch::Shown);
    EXPECT_EQ(d.affiliation, "3年組席"); // the pupil form for every kind
    EXPECT_EQ(d.kind, "職員");
    EXPECT_EQ(d.id, "2123000001");
    EXPECT_EQ(SearchPatronById("3123000001", d), IdSearch::Shown);
    EXPECT_EQ(QStringList({d.name, d.address, d.contact, d.entered, d.oldId}),
              QStringList({"山田　次郎", "さくら市本町1－2", "090-1234-5678", "山田　次郎", "0"}));
    PatronDetails untouched;
    untouched.name = "x";
    EXPECT_EQ(SearchPatronById("", untouched), IdSearch::EmptyId);
    EXPECT_EQ(SearchPatronById("1123190005", untouched), IdSearch::NotFound);
    EXPECT_EQ(SearchPatronById("1123190001\\", untouched), IdSearch::NotFound);
    EXPECT_EQ(SearchPatronById("..\\S19\\1123190001", untouched), IdSearch::NotFound);
    // A patron file without content counts as not found, although the file exists.
    tree.writeBytes(Kasidasi + "S19\\1123190008", {});
    EXPECT_EQ(SearchPatronById("1123190008", untouched), IdSearch::NotFound);
    EXPECT_EQ(untouched.name, "x");

    QStringList years;
    EXPECT_TRUE(ShowGradeHistory("1123190001", years));
    // Sorted by grade, not by file order. Of the two grade 1 lines the later one wins, its seat 03
    // is shown as 3, and a missing seat leaves its place blank.
    EXPECT_EQ(years, QStringList({"1年2組3席", "3年3組7席", "4年2組席"}));
    years.clear();
    // False does not have to mean a missing file: this staff member has one. A pupil without
    // history lines, as below, gives true and an empty list.
    EXPECT_FALSE(ShowGradeHistory("2123000001", years));
    EXPECT_FALSE(ShowGradeHistory("1123190005", years));
    EXPECT_FALSE(ShowGradeHistory("1123190001\\", years));
    EXPECT_TRUE(ShowGradeHistory("1123190003", years));
    EXPECT_TRUE(years.isEmpty());
}

// The second argument is the current display and the result the new one: 0 switches to entered
// names, 1 back to the standard ones. A row without an entered name keeps its name, so the second
// switch restores the list.
TEST(PatronSearch, NameDisplaySwitchTwiceGivesTheListBack)
{
    PatronList list;
    const struct
    {
        const char* id;
        const char* name;
        const char* standard;
        const char* entered;
    } rows[] = {{"1123190001", "高橋　花子", "高橋　花子", "髙橋　花子"},
                {"1123190002", "山田　太郎", "山田　太郎", ""},
                {"", "", "", "x"},
                {"1123190004", "林", "林", "木木"}};
    for (int r = 0; r < 4; ++r) {
        list.setCell(r, ColId, rows[r].id);
        list.setCell(r, ColName, rows[r].name);
        list.setCell(r, ColNameCopy, rows[r].standard);
        list.setCell(r, ColEnteredName, rows[r].entered);
    }
    EXPECT_EQ(SwitchNameDisplay(list, 0), 1);
    EXPECT_EQ(list.cell(0, ColName), "髙橋　花子");
    EXPECT_EQ(list.cell(1, ColName), "山田　太郎");
    EXPECT_EQ(list.cell(2, ColName), "");
    EXPECT_EQ(list.cell(3, ColName), "林"); // below the first empty ID: not walked
    EXPECT_EQ(SwitchNameDisplay(list, 1), 0);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(list.cell(r, ColName), rows[r].name);
}
