/*
 * Checks the index under \WUSERIDX that files patrons by the first two characters of a name. A
 * name is turned into a key, the key into the path of a leaf file, and the leaf holds lines of ID,
 * key and kind, which are added and removed by single entries, by whole names or by a whole folder
 * of patron files. Between beginRun and endRun the leaves are kept in memory, so tests do the same
 * work in a run and in single steps and compare the files. RecordingSink collects progress and
 * errors, and leaves() reads the whole index back.
 */
#include "patrons/name_index.h"

#include "platform/files.h"
#include "platform/text.h"
#include "tests/patrons/logged_tree.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

using namespace patrons;
using testsupport::iconvCp932;

namespace {

const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

struct RecordingSink : IndexSink
{
    QStringList progressLines;
    QStringList errors;
    int steps = 0;
    void progress(const QString& text) override { progressLines << text; }
    void error(const QString& line) override { errors << line; }
    void step() override { ++steps; }
};

class NameIndexTest : public patrontests::LoggedTreeTest
{
protected:
    // Every file under \WUSERIDX as "a\b\c" -> its lines.
    QMap<QString, QStringList> leaves() const
    {
        // The map is sorted by path, so two states of the index compare whatever order the
        // iterator finds the files in. Empty folders do not show up here and are checked
        // separately.
        QMap<QString, QStringList> all;
        const QString root = tree.host(IndexRoot);
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QStringList lines;
            EXPECT_EQ(platform::readTextLines(path, lines), platform::TextStatus::Ok);
            all.insert(path.mid(root.size() + 1).replace('/', '\\'), lines);
        }
        return all;
    }
    // "a\b\c" of a key.
    static QString rel(const QString& key) { return IndexLeafPath(key).mid(IndexRoot.size() + 1); }
    QStringList leaf(const QString& key) const { return tree.readCp932(IndexLeafPath(key)); }
};

} // namespace

TEST_F(NameIndexTest, KeysAndLeavesOfNameForms)
{
    // A key has two to ten characters: a single one is filled up with ＊, and the eleventh, 五, is
    // cut off. 山田 and the long name share a leaf, as only the first two characters choose it.
    struct Case
    {
        QString form;
        QString key;
        QString leaf;
    } cases[] = {
        {"山田", "山田", "\\WUSERIDX\\113\\106\\48"},
        {"太郎", "太郎", "\\WUSERIDX\\42\\33\\78"},
        {"山", "山＊", "\\WUSERIDX\\113\\126\\10"},
        {"山田太郎次郎三郎四郎五", "山田太郎次郎三郎四郎", "\\WUSERIDX\\113\\106\\48"},
        {"ア～", "ア～", "\\WUSERIDX\\34\\126\\94"}, // U+FF5E: the code page 932 table, not Shift_JIS
        {"AB", "AB", "\\WUSERIDX\\65\\0\\66"},
    };
    // The expected leaves agree with this rule: the first character modulo 128, the second divided
    // by 128 and taken modulo 128, and the second modulo 128. For 山田, U+5C71 and U+7530, 0x71 is
    // 113, 0x7530 / 128 is 234 and modulo 128 gives 106, and 0x30 is 48.
    PatronNameIndex index;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        EXPECT_EQ(NameKey(c.form), c.key);
        EXPECT_EQ(IndexLeafPath(c.key), c.leaf);
        // Two of the cases share a leaf, so it is removed first to leave one line to compare; the
        // removal also succeeds where no leaf exists yet.
        ASSERT_TRUE(platform::removeFile(tree.host(c.leaf)));
        ASSERT_EQ(index.AddIndexEntry(4, c.form, "1123190001", 1), IndexEntryResult{IndexEntry::Done});
        EXPECT_EQ(tree.readBytes(c.leaf), iconvCp932("1123190001," + c.key + ",1\r\n"));
    }
    EXPECT_EQ(NameKey(""), "");
    EXPECT_EQ(IndexLeafPath("山"), "");
}

TEST_F(NameIndexTest, NameTextHelpers)
{
    // A half-width slash parts name and reading only when there is no full-width one. The reading
    // is cut to 30 characters, here from 40.
    struct Split
    {
        QString text, name, reading;
    } splits[] = {
        {"山田　太郎／ヤマダ　タロウ", "山田　太郎", "ヤマダ　タロウ"},
        {"a/b／c", "a/b", "c"}, // the full-width slash wins wherever it stands
        {"John/jon", "John", "jon"},
        {"山田太郎", "山田太郎", ""},
        {"名／" + QString(40, QChar(0x30A2)), "名", QString(30, QChar(0x30A2))},
    };
    for (const Split& s : splits) {
        // Starts out filled, so a text without a slash shows that the reading is emptied and not
        // just left alone.
        QString reading = "x";
        EXPECT_EQ(SplitNameReading(s.text, &reading), s.name) << s.text.toStdString();
        EXPECT_EQ(reading, s.reading);
    }
    // Only the first space, of either width, becomes the comma that parts surname and given name;
    // later ones are removed. A leading space therefore gives an empty surname.
    struct Comma
    {
        QString text, comma, stripped;
    } commas[] = {
        {"山田　太郎", "山田,太郎", "山田太郎"},
        {"John Smith", "John,Smith", "JohnSmith"},
        {"山田　太郎 次", "山田,太郎次", "山田太郎次"},
        {"山田　太郎　次", "山田,太郎次", "山田太郎次"},
        {"a b c", "a,bc", "abc"},
        {"山田", "山田", "山田"},
        {"　太郎", ",太郎", "太郎"},
    };
    for (const Comma& c : commas) {
        EXPECT_EQ(NameSpacesToComma(c.text), c.comma) << c.text.toStdString();
        EXPECT_EQ(StripSpaces(c.text), c.stripped);
    }
}

TEST_F(NameIndexTest, AddAndRemoveKeepOrderAndOtherLines)
{
    PatronNameIndex index;
    // The keys below that begin with 山田 share this leaf, so lines of other patrons and lines of no
    // known form stand next to the ones added and must keep their place.
    const QString path = IndexLeafPath("山田");
    tree.writeCp932(path, {"junk", "1123190009,山田太郎次,1", "a,b,c,d"});
    EXPECT_EQ(index.AddIndexEntry(6, "山田太郎", "1123190001", 1), IndexEntryResult{IndexEntry::Done});
    EXPECT_EQ(index.AddIndexEntry(6, "山田花子", "1123190002", 3), IndexEntryResult{IndexEntry::Done});
    // A match needs ID and key together, so the same key under a new ID gets a line of its own at
    // the end. Kind 7 is stored as 1.
    EXPECT_EQ(index.AddIndexEntry(6, "山田太郎", "1123190003", 7),
              IndexEntryResult{IndexEntry::Done}); // another patron, same key
    EXPECT_EQ(index.AddIndexEntry(6, "山田太郎", "1123190001", 2),
              IndexEntryResult{IndexEntry::Done}); // same pair: replaced in place
    EXPECT_EQ(tree.readCp932(path),
              QStringList({"junk", "1123190009,山田太郎次,1", "a,b,c,d", "1123190001,山田太郎,2",
                           "1123190002,山田花子,3", "1123190003,山田太郎,1"}));
    EXPECT_EQ(index.RemoveIndexEntry(6, "山田太郎", "1123190001"), IndexEntryResult{IndexEntry::Done});
    EXPECT_EQ(index.RemoveIndexEntry(6, "山田", "1123190009"),
              IndexEntryResult{IndexEntry::Done}); // a prefix of a key is no match
    EXPECT_EQ(tree.readCp932(path), QStringList({"junk", "1123190009,山田太郎次,1", "a,b,c,d",
                                                 "1123190002,山田花子,3", "1123190003,山田太郎,1"}));

    // A leaf that loses its last line goes; its folders stay.
    const QString lone = IndexLeafPath("林＊");
    EXPECT_EQ(index.AddIndexEntry(4, "林", "1123190004", 1), IndexEntryResult{IndexEntry::Done});
    EXPECT_EQ(leaf("林＊"), QStringList({"1123190004,林＊,1"}));
    EXPECT_EQ(index.RemoveIndexEntry(4, "林", "1123190004"), IndexEntryResult{IndexEntry::Done});
    EXPECT_FALSE(tree.exists(lone));
    EXPECT_TRUE(platform::folderExists(tree.host(lone.section('\\', 0, -2))));

    // Removing from a leaf that never existed makes its folders and nothing else.
    EXPECT_EQ(index.RemoveIndexEntry(5, "花子", "1123190002"), IndexEntryResult{IndexEntry::Done});
    EXPECT_TRUE(platform::folderExists(tree.host(IndexLeafPath("花子").section('\\', 0, -2))));
    EXPECT_FALSE(tree.exists(IndexLeafPath("花子")));

    for (int n : {4, 5, 6}) {
        // The code of an empty form is minus its number, so 4 gives -4. The parentheses keep the
        // macro from taking the comma inside the braces as the end of an argument.
        EXPECT_EQ(index.AddIndexEntry(n, "", "1123190001", 1), (IndexEntryResult{IndexEntry::EmptyForm, n}));
        EXPECT_EQ(index.RemoveIndexEntry(n, "", "1123190001").code(), -n);
    }
}

// A run keeps each leaf's lines in memory and finds an entry's line without going through them
// all; the lines must come out as the steps written one by one give them, whatever the lines hold.
TEST_F(NameIndexTest, EntriesFoundInARunAsInSingleSteps)
{
    const QString path = IndexLeafPath("山田太郎");
    // Traced through: the first step changes the first of the two 1123190001 lines to kind 3 and
    // drops its extra field, the fourth sets it to 1, the fifth removes both lines, and the sixth
    // adds the pair anew at the end, behind 1123190002.
    struct Step
    {
        bool add;
        const char* id;
        int kind;
    } steps[] = {
        {true, "1123190001", 3},  // the first of two lines of the pair, with a field more
        {true, "x,y", 2},         // an ID with a comma
        {true, "1123190002", 1},  // a new pair goes last
        {true, "1123190001", 1},  // the line replaced before
        {false, "1123190001", 0}, // both lines of the pair go
        {true, "1123190001", 2},  {true, "1123190002", 2},
    };
    for (const bool inRun : {false, true}) {
        tree.writeCp932(path,
                        {"junk", "x,y,山田太郎,1", "1123190001,山田太郎,1,old", "1123190001,山田太郎,2"});
        RecordingSink sink;
        PatronNameIndex index(&sink);
        if (inRun) index.beginRun();
        for (const Step& s : steps)
            EXPECT_EQ(s.add ? index.AddIndexEntry(6, "山田太郎", s.id, s.kind)
                            : index.RemoveIndexEntry(6, "山田太郎", s.id),
                      IndexEntryResult{IndexEntry::Done});
        // Until endRun the changes may stand only in memory, so the leaf is read after it.
        if (inRun) index.endRun();
        EXPECT_TRUE(sink.errors.isEmpty());
        EXPECT_EQ(tree.readCp932(path),
                  QStringList({"junk", "x,y,山田太郎,2", "1123190002,山田太郎,2", "1123190001,山田太郎,2"}))
            << (inRun ? "in a run" : "step by step");
    }
}

TEST_F(NameIndexTest, UpdatePatronIndexSplitsOneNameText)
{
    RecordingSink sink;
    PatronNameIndex index(&sink);
    EXPECT_EQ(index.UpdatePatronIndex(1, "", "1123190001").refused, IndexUpdate::Refusal::EmptyText);
    const IndexUpdate noId = index.UpdatePatronIndex(1, "山田", "");
    EXPECT_EQ(noId.refused, IndexUpdate::Refusal::EmptyId);
    EXPECT_EQ(noId.code(), -3);
    // An empty surname: its step gives minus its form number, the given and joined names are added.
    const IndexUpdate noSurname = index.UpdatePatronIndex(1, "　太郎", "1123190001");
    EXPECT_EQ(noSurname.steps[0], (IndexEntryResult{IndexEntry::EmptyForm, 4}));
    EXPECT_FALSE(noSurname.done());
    EXPECT_EQ(noSurname.code(), -4);
    EXPECT_TRUE(sink.progressLines == QStringList({"　太郎/1123190001"}));

    // The spaces after the first go, so the forms are 山田, 太郎 and 山田太郎. The first and the third
    // have the same first two characters and stand in one leaf under two keys.
    EXPECT_TRUE(index.UpdatePatronIndex(2, "山田 太 郎", "2123000001").done());
    EXPECT_EQ(sink.progressLines.last(), "山田 太 郎/2123000001");
    EXPECT_EQ(leaf("山田"), QStringList({"2123000001,山田,2", "2123000001,山田太郎,2"}));
    EXPECT_EQ(leaf("太郎"), QStringList({"1123190001,太郎,1", "2123000001,太郎,2"}));
    // Kind 0 removes the three forms instead of adding them. The leaf of 山田 loses both lines and
    // goes, while the leaf of 太郎 keeps the other patron's line.
    EXPECT_TRUE(index.UpdatePatronIndex(0, "山田　太郎", "2123000001").done());
    EXPECT_FALSE(tree.exists(IndexLeafPath("山田")));
    EXPECT_EQ(leaf("太郎"), QStringList({"1123190001,太郎,1"}));
}

TEST_F(NameIndexTest, FormsOfOnePatronFile)
{
    // A name in two parts gives its joined form and then the given name alone, doubles included.
    // The reading after the slash counts only for key 7, a second line of a key replaces the first
    // as long as the other key is still to come, and a name is cut to 100 characters.
    struct Case
    {
        QStringList lines;
        QStringList added;
    } cases[] = {
        {{"0,1", "7,山田　太郎／ヤマダ　タロウ", "10,山田　太郎"},
         {"山田太郎", "太郎", "ヤマダタロウ", "タロウ", "山田太郎", "太郎"}},
        {{"7,髙橋　花子", "10,髙橋　花子／たかはし"}, {"髙橋花子", "花子", "髙橋花子", "花子"}},
        {{"7,林"}, {"林"}},
        {{"7,山田　太郎　次"}, {"山田太郎次", "太郎次"}},
        {{"10,John Smith/jon", "7,a b"}, {"ab", "b", "JohnSmith", "Smith"}},
        {{"7,前", "10,後", "7,もう一度"}, {"前", "後"}}, // reading stops once both were seen
        {{"7,一", "7,二　三"}, {"二三", "三"}},
        {{"7," + QString(120, QChar(0x5C71))}, {QString(100, QChar(0x5C71))}},
        {{"17,山田", " 7,山田", "8,x"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNameForms(c.lines).added(), c.added) << c.lines.join('|').toStdString();
    }
    // Unlike added(), present() also has the surname alone; RemovalTakesOutEveryPresentForm
    // depends on that.
    EXPECT_EQ(ReadNameForms({"7,山田　太郎", "10,山﨑"}).present(),
              QStringList({"山田", "太郎", "山田太郎", "山﨑"}));
}

TEST_F(NameIndexTest, BuildingAFolderEqualsAddingEachEntry)
{
    tree.writeCp932(S19 + "1123190001", {"0,1", "7,山田　太郎／ヤマダ　タロウ", "10,山田　太郎"});
    tree.writeCp932(S19 + "1123190002", {"0,0", "7,林"}); // deleted patrons are indexed too
    tree.writeCp932(S19 + "1123190003", {"7,高橋　花子", "10,髙橋　花子"});
    // The first digit of the ID decides the kind: 1123190001 gives 1, 2123000001 gives 2,
    // 3123000001 gives 3, and x1 falls back to 1.
    tree.writeCp932(S19 + "2123000001", {"7,山田　一郎"});
    tree.writeCp932(S19 + "3123000001", {"7,John Smith", "10,John Smith"});
    tree.writeCp932(S19 + "x1", {"7,山田"}); // any name but userkasi.lvi is a patron
    tree.writeCp932(S19 + "userkasi.lvi", {"7,貸出"});
    tree.writeCp932(S19 + "1123190004", {"0,1", "4,2"});
    tree.makeFolder(S19 + "sub");

    openLog();
    RecordingSink sink;
    PatronNameIndex index(&sink);
    index.BuildIndexForFolder("S19");
    const QMap<QString, QStringList> built = leaves();
    // 山田太郎 stands under key 7 and key 10 of its patron, yet gives one line, since adding the same
    // ID and key again replaces it. Three keys meet in this leaf because only 山田 decides the path.
    EXPECT_EQ(built.value("113\\106\\48"),
              QStringList({"1123190001,山田太郎,1", "2123000001,山田一郎,2", "x1,山田,1"}));
    EXPECT_EQ(built.value(rel("髙橋花子")), QStringList({"1123190003,髙橋花子,1"}));
    EXPECT_EQ(built.value(rel("林＊")), QStringList({"1123190002,林＊,1"}));
    EXPECT_EQ(built.value("74\\0\\111"), QStringList({"3123000001,JohnSmith,3"}));
    EXPECT_TRUE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.progressLines.contains("ヤマダタロウ/1123190001"));
    EXPECT_GT(sink.steps, 0);

    // The same entries added one at a time give the same files.
    ASSERT_TRUE(platform::removeTree(tree.host(IndexRoot)));
    PatronNameIndex single;
    const struct
    {
        const char* id;
        int kind;
        QStringList forms;
    } entries[] = {
        {"1123190001", 1, {"山田太郎", "太郎", "ヤマダタロウ", "タロウ", "山田太郎", "太郎"}},
        {"1123190002", 1, {"林"}},
        {"1123190003", 1, {"高橋花子", "花子", "髙橋花子", "花子"}},
        {"2123000001", 2, {"山田一郎", "一郎"}},
        {"3123000001", 3, {"JohnSmith", "Smith", "JohnSmith", "Smith"}},
        {"x1", 1, {"山田"}},
    };
    // The forms contain no space, so each call adds one entry, and doubles such as 山田太郎 fall on
    // the line already there, as they do in the build.
    for (const auto& e : entries)
        for (const QString& f : e.forms)
            ASSERT_TRUE(single.UpdatePatronIndex(e.kind, f, e.id).done());
    EXPECT_EQ(leaves(), built);

    // A second build changes nothing; the removal takes every line out and keeps the folders.
    index.BuildIndexForFolder("S19");
    EXPECT_EQ(leaves(), built);
    // The removal reads the names from the patron files again, so those must still be there when a
    // folder is taken out of the index.
    index.RemoveFolderFromIndex("S19");
    EXPECT_TRUE(leaves().isEmpty());
    EXPECT_TRUE(platform::folderExists(tree.host("\\WUSERIDX\\113\\106")));
    EXPECT_EQ(
        logLines(),
        QStringList({",,003,222,利用者インデックス作成,開始,,", ",,004,222,利用者インデックス作成,終了,,",
                     ",,003,222,利用者インデックス作成,開始,,", ",,004,222,利用者インデックス作成,終了,,",
                     ",,005,223,利用者インデックス削除,開始,,", ",,006,223,利用者インデックス削除,終了,,"}));
}

// A run reads only the leaves its listings of the index folders show, so each level of the index
// that is there or missing must still give the old lines plus the new ones.
TEST_F(NameIndexTest, BuildAddsToTheLeavesAlreadyThere)
{
    const QString mine = "1123190001,山田太郎,1";
    const QString given = "1123190001,太郎,1";
    // before is on disk ahead of the build, and after is the whole index expected, so a
    // neighbouring leaf that was lost or changed fails the case as well.
    struct Case
    {
        const char* name;
        QMap<QString, QStringList> before; // "a\b\c" -> lines
        QStringList folders;               // "a\b" or "a" made beforehand
        QMap<QString, QStringList> after;
    } cases[] = {
        {"no index", {}, {}, {{"113\\106\\48", {mine}}, {"42\\33\\78", {given}}}},
        {"the leaf with another patron",
         {{"113\\106\\48", {"1123190009,山田太郎,1"}}},
         {},
         {{"113\\106\\48", {"1123190009,山田太郎,1", mine}}, {"42\\33\\78", {given}}}},
        {"other leaves of its folders",
         {{"113\\106\\47", {"x"}}, {"42\\33\\0", {"y"}}, {"42\\33\\78", {"1123190009,太郎,2"}}},
         {},
         {{"113\\106\\47", {"x"}},
          {"113\\106\\48", {mine}},
          {"42\\33\\0", {"y"}},
          {"42\\33\\78", {"1123190009,太郎,2", given}}}},
        {"its first folder without the second",
         {{"113\\5\\48", {"z"}}},
         {"42"},
         {{"113\\5\\48", {"z"}}, {"113\\106\\48", {mine}}, {"42\\33\\78", {given}}}},
        {"empty folders of the leaves",
         {},
         {"113\\106", "42\\33"},
         {{"113\\106\\48", {mine}}, {"42\\33\\78", {given}}}},
    };
    tree.writeCp932(S19 + "1123190001", {"7,山田　太郎"});
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::removeTree(tree.host(IndexRoot)));
        for (auto it = c.before.begin(); it != c.before.end(); ++it)
            tree.writeCp932(IndexRoot + "\\" + it.key(), it.value());
        for (const QString& folder : c.folders)
            tree.makeFolder(IndexRoot + "\\" + folder);
        RecordingSink sink;
        PatronNameIndex index(&sink);
        index.BuildIndexForFolder("S19");
        EXPECT_TRUE(sink.errors.isEmpty()) << c.name;
        EXPECT_EQ(leaves(), c.after) << c.name;
        // A second build in the same run finds the lines of the first.
        index.beginRun();
        index.BuildIndexForFolder("S19");
        index.RemoveFolderFromIndex("S19");
        index.endRun();
        // The expected rest is after without the patron's two lines. A leaf left without lines is
        // dropped from the map, as its file is deleted too; erase already returns the next entry,
        // so the loop steps forward only in the other case.
        QMap<QString, QStringList> others = c.after;
        for (auto it = others.begin(); it != others.end();) {
            it.value().removeAll(mine);
            it.value().removeAll(given);
            it = it.value().isEmpty() ? others.erase(it) : std::next(it);
        }
        EXPECT_EQ(leaves(), others) << c.name;
    }
}

TEST_F(NameIndexTest, RemovalTakesOutEveryPresentForm)
{
    // Built while the patron had no given name; the removal still finds the old line.
    PatronNameIndex index;
    ASSERT_TRUE(index.UpdatePatronIndex(1, "山田", "1123190001").done());
    ASSERT_TRUE(index.UpdatePatronIndex(1, "次郎", "1123190002").done());
    tree.writeCp932(S19 + "1123190001", {"7,山田　太郎"});
    index.RemoveFolderFromIndex("S19");
    EXPECT_EQ(leaves(), (QMap<QString, QStringList>{{rel("次郎"), {"1123190002,次郎,1"}}}));
}

TEST_F(NameIndexTest, LeafThatCannotBeWrittenIsReported)
{
    tree.makeFolder(IndexLeafPath("山田")); // a folder where the leaf should be
    tree.writeCp932(S19 + "1123190001", {"7,山田　太郎"});
    RecordingSink sink;
    PatronNameIndex index(&sink);
    const IndexEntryResult notWritten = index.AddIndexEntry(6, "山田太郎", "1123190001", 1);
    EXPECT_EQ(notWritten, IndexEntryResult{IndexEntry::LeafNotWritten});
    EXPECT_EQ(notWritten.code(), IndexLeafNotWritten);
    index.BuildIndexForFolder("S19");
    // The build fails at the same leaf but goes on and writes the leaf of 太郎. The error line gives
    // the path of the leaf and the code -10.
    EXPECT_EQ(sink.errors, QStringList({"\\WUSERIDX\\113\\106\\48//err=-10"}));
    EXPECT_EQ(leaf("太郎"), QStringList({"1123190001,太郎,1"}));
}

TEST_F(NameIndexTest, LeavesNotFlushedOrRenamedKeepTheirOldLines)
{
    tree.writeCp932(S19 + "1123190001", {"7,山田　太郎"});
    tree.writeCp932(IndexLeafPath("山田太郎"), {"1123190009,山田太郎,1"});
    const QStringList everyLeaf = {"\\WUSERIDX\\113\\106\\48//err=-10", "\\WUSERIDX\\42\\33\\78//err=-10"};
    const QStringList oldLines = {"1123190009,山田太郎,1"};
    struct Case
    {
        const char* name;
        // Swaps in a failing file operation. The two rename cases return EIO only for the one
        // target path and pass other renames on to the system, with 0 or errno as the result.
        std::function<void(platform::ReplaceFileOps&)> inject;
        QStringList errors;
        QStringList yamadaTaro; // the lines of the leaf that was there
        QStringList files;      // every file left in the index
    } cases[] = {
        {"the flush fails",
         [](platform::ReplaceFileOps& o) { o.syncFileSystem = [](int) { return EIO; }; },
         everyLeaf,
         oldLines,
         {"48"}},
        {"the rename of 山田太郎 fails",
         [](platform::ReplaceFileOps& o) {
             o.rename = [](const char* from, const char* to) {
                 return QByteArray(to).endsWith("/113/106/48") ? EIO : (::rename(from, to) == 0 ? 0 : errno);
             };
         },
         {everyLeaf[0]},
         oldLines,
         {"48", "78"}},
        // \WUSERIDX\42 was missing: it comes with all its leaves or not at all.
        {"the rename of a new folder fails",
         [](platform::ReplaceFileOps& o) {
             // A missing first folder is put in place by one rename, so the target seen here is
             // the folder and not the leaf. The error is still reported for the leaf in it.
             o.rename = [](const char* from, const char* to) {
                 return QByteArray(to).endsWith("/WUSERIDX/42") ? EIO : (::rename(from, to) == 0 ? 0 : errno);
             };
         },
         {everyLeaf[1]},
         {"1123190009,山田太郎,1", "1123190001,山田太郎,1"},
         {"48"}},
    };
    for (const Case& c : cases) {
        // Each case starts with \WUSERIDX\42 missing and 113\106\48 holding its old line, whatever
        // the case before left behind.
        ASSERT_TRUE(platform::removeTree(tree.host("\\WUSERIDX\\42")));
        tree.writeCp932(IndexLeafPath("山田太郎"), oldLines);
        testsupport::FailingReplaceFile failing;
        c.inject(failing.ops());
        RecordingSink sink;
        PatronNameIndex index(&sink);
        index.BuildIndexForFolder("S19");
        sink.errors.sort();
        EXPECT_EQ(sink.errors, c.errors) << c.name;
        EXPECT_EQ(leaf("山田太郎"), c.yamadaTaro) << c.name;
        // No temporary is left in the index.
        QDirIterator it(tree.host(IndexRoot), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next().section('/', -1);
        files.sort();
        EXPECT_EQ(files, c.files) << c.name;
        // Two files mean that 42 was made; with one, no empty folder 42 may stay behind.
        EXPECT_EQ(QDir(tree.host(IndexRoot)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.files.size() == 2 ? QStringList({"113", "42"}) : QStringList({"113"}))
            << c.name;
    }
}

TEST_F(NameIndexTest, ClearDeletesOnlyLeafFilesOfExistingFolders)
{
    const QStringList leafFiles = {"\\WUSERIDX\\2\\10\\5", "\\WUSERIDX\\2\\10\\127", "\\WUSERIDX\\10\\3\\0",
                                   "\\WUSERIDX\\2\\9\\1"};
    // Near misses that must stay: names with a leading zero, 128 as one past the highest number,
    // words, and numbered files one or two levels too high or one too deep.
    const QStringList others = {
        "\\WUSERIDX\\2\\10\\05", "\\WUSERIDX\\2\\10\\128", "\\WUSERIDX\\2\\10\\memo", "\\WUSERIDX\\2\\010\\5",
        "\\WUSERIDX\\x\\1\\1",   "\\WUSERIDX\\2\\5",       "\\WUSERIDX\\2\\10\\7\\1", "\\WUSERIDX\\1"};
    for (const QString& p : leafFiles + others)
        tree.writeCp932(p, {"1123190001,山田,1"});
    tree.makeFolder("\\WUSERIDX\\127\\127");

    openLog();
    RecordingSink sink;
    PatronNameIndex index(&sink);
    index.ClearPatronIndex();
    for (const QString& p : leafFiles)
        EXPECT_FALSE(tree.exists(p)) << p.toStdString();
    for (const QString& p : others)
        EXPECT_TRUE(tree.exists(p)) << p.toStdString();
    EXPECT_TRUE(platform::folderExists(tree.host("\\WUSERIDX\\2\\10")));
    // Folders come in numeric order, 9 before 10, where text order would have it the other way
    // round. A folder without leaves is reported too, while folder 010 is not.
    EXPECT_EQ(sink.progressLines, QStringList({"\\WUSERIDX\\2\\9", "\\WUSERIDX\\2\\10", "\\WUSERIDX\\10\\3",
                                               "\\WUSERIDX\\127\\127"}));
    EXPECT_EQ(logLines(), QStringList({",,001,221,利用者インデックス初期化,開始,,",
                                       ",,002,221,利用者インデックス初期化,終了,,"}));

    // No index at all: nothing to do, nothing made.
    ASSERT_TRUE(platform::removeTree(tree.host(IndexRoot)));
    index.ClearPatronIndex();
    EXPECT_FALSE(platform::folderExists(tree.host(IndexRoot)));
}
