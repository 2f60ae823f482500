/*
 * Exercises the pupil update, which writes grade, class, seat or name from import lines into CP932
 * patron files. An empty folder name selects the update by ID, where an ID leads to its file; a
 * folder such as S19 selects the update by name, where the files of that folder are paired with
 * the import records. Some tests drive whole runs through run(), others call single steps: start,
 * record building, reading, pairing, writing and reporting. The steps share one PupilUpdateResult
 * or UpdateRun, so messages, file lists and counts pile up in call order. Outcomes are checked in
 * the files, the result list, the line statuses and the log.
 */
#include "patrons/pupil_update.h"

#include "patrons/import_write.h"
#include "platform/files.h"
#include "tests/patrons/registration_fixture.h"

using namespace patrons;
using testsupport::ImportTest;

namespace {

// Ends in a backslash so that an ID can be appended directly, which gives the form of path
// expected in runFiles. Calls that take a folder on its own, such as ReadFolderPatrons, get it
// without the last backslash.
const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

// The values stay text because the tests also feed "x" or an empty seat; an empty value means that
// the line in the patron file is kept. The name fields are left unset, which suits the ID steps
// and patrons that are already paired.
UpdateRecord record(const QString& grade, const QString& classText, const QString& seat,
                    const QString& id = {})
{
    UpdateRecord r;
    r.id = id;
    r.grade = grade;
    r.classText = classText;
    r.seat = seat;
    return r;
}

// Field numbers count from 1. An item left out counts as not mapped, which the start checks
// report; an item listed twice keeps the later number.
UpdateMapping mapping(std::initializer_list<std::pair<UpdateItem, int>> items)
{
    UpdateMapping m;
    for (const auto& [item, field] : items)
        m[item] = field;
    return m;
}

// In the five files written here the lines with keys 0 to 7 come first and in order, so the index
// of a line equals its key and mid(4, 3) gives grade, class and seat. Messages that count files
// use the position in the folder: 1007190001 is 0, so a patron added as 1007190006 is 5.
class PupilUpdateTest : public ImportTest
{
protected:
    // The patrons differ on purpose. The first has a named class, a reading and an account line;
    // the second has the standard form of its name in key 7 and the variant form in key 10; the
    // third starts with "o" and has a bare class number; the fourth has a name that is also the
    // start of 田中一郎; the fifth is deleted, shown by 0,0 in its first line.
    PupilUpdateTest()
    {
        put("1007190001", {"0,1", "1,1007190001", "2,0", "3,1", "4,1", "5,1:さくら組", "6,1",
                           "7,青木　一郎／あおき　いちろう", "10,青木　一郎", "11,1,1", "81,aoki01"});
        put("1007190002", {"0,1", "1,1007190002", "2,0", "3,1", "4,1", "5,2:ひまわり組", "6,2",
                           "7,高橋　花子", "10,髙橋　花子", "11,2,2"});
        put("1007190003",
            {"0,1", "1,1007190003", "2,0", "3,1", "4,1", "5,3", "6,3", "7,ono　taro", "10,ono　taro"});
        put("1007190004",
            {"0,1", "1,1007190004", "2,0", "3,1", "4,1", "5,1", "6,4", "7,田中　一", "10,田中　一"});
        put("1007190005", {"0,0", "1,1007190005", "2,0", "3,1", "4,1", "5,1", "6,5", "7,削除　済子"});
    }
    void put(const QString& id, const QStringList& lines) { tree.writeCp932(S19 + id, lines); }
    QStringList read(const QString& id) const { return tree.readCp932(S19 + id); }

    // Both arguments are copies, so the cleaning does not reach the caller's list and a test can
    // pass the same lines twice. A negative endLine means the last line; for an empty list the
    // result is -1 again, a range without lines.
    PupilUpdateResult run(QStringList lines, PupilUpdateRequest request)
    {
        // The cleaning comes before endLine is worked out, so that the index fits the list that
        // RunPupilUpdate really gets.
        CleanImportLines(lines);
        if (request.endLine < 0) request.endLine = int(lines.size()) - 1;
        request.variants = &dictionary;
        return RunPupilUpdate(lines, request);
    }
};

} // namespace

TEST_F(PupilUpdateTest, ByIdRewritesTheLinesOfTheRecordAndTheHistory)
{
    // The history key is 10 plus the grade: grade 3, class 2 and seat 15 give 13,2,15. With an
    // empty seat the old 6,7 stays and no history line is written. Grade 0 would lead to key 10
    // and grade 71 to key 81, which hold other data, and "x" gives no number; in these rows the
    // grade line changes but no history line appears.
    struct Case
    {
        QStringList before;
        UpdateRecord record;
        bool nameReplacement;
        IdUpdate result;
        QStringList after; // empty: the file is not written
        QString logged;    // the result-list line
    } cases[] = {
        {{"0,1", "4,2", "5,1", "6,7", "7,名", "99,x,y"},
         record("3", "2", "15"),
         false,
         IdUpdate::Updated,
         {"0,1", "4,3", "5,2", "6,15", "7,名", "99,x,y", "13,2,15"},
         {}},
        {{"0,1", "4,2", "13,9,9", "5,1", "6,7"},
         record("3", "2", "15"),
         false,
         IdUpdate::Updated,
         {"0,1", "4,3", "13,2,15", "5,2", "6,15"},
         {}}, // the history line is replaced in place
        {{"0,1", "4,2", "5,1", "6,7"},
         record("3", "2", ""),
         false,
         IdUpdate::Updated,
         {"0,1", "4,3", "5,2", "6,7"},
         {}},
        {{"0,1", "4,2", "5,1", "6,7"},
         record("0", "2", "1"),
         false,
         IdUpdate::Updated,
         {"0,1", "4,0", "5,2", "6,1"},
         {}},
        {{"0,1", "4,2", "5,1", "6,7"},
         record("x", "2", "1"),
         false,
         IdUpdate::Updated,
         {"0,1", "4,x", "5,2", "6,1"},
         {}},
        {{"0,1", "4,2", "5,1", "6,7", "81,acc"},
         record("71", "1", "1"),
         false,
         IdUpdate::Updated,
         {"0,1", "4,71", "5,1", "6,1", "81,acc"},
         {}}, // no grade meets another key
        {{"0,1", "4,2", "5,1", "7,古い　名"},
         [] {
             // Only rawName is filled: the name replacement puts this text behind key 7 whole,
             // with the reading after the slash, and leaves grade and class as they are.
             UpdateRecord r;
             r.rawName = "新しい　名／あたらしい";
             return r;
         }(),
         true,
         IdUpdate::Updated,
         {"0,1", "4,2", "5,1", "7,新しい　名／あたらしい"},
         {}},
        {{"0,1", "1,1007190009", "8,住所"},
         record("3", "2", "1"),
         false,
         IdUpdate::NoFile,
         {},
         "利用者データ変更なし！ id=1007190009"},
        {{"0,1", "4,2"},
         record("", "", ""),
         false,
         IdUpdate::NoFile,
         {},
         "利用者データ変更なし！ id=1007190009"},
        {{}, record("3", "2", "1"), false, IdUpdate::Unreadable, {}, "ユーザーファイル 空白！ id=1007190009"},
    };
    // NoFile does not only mean a missing file. A file without a line to change, or a record
    // without values, ends the same way, but its path still enters runFiles, unlike that of an
    // empty or absent file.
    for (const Case& c : cases) {
        put("1007190009", c.before);
        // Kept so that the cases without an expected text can show that the file is the same byte
        // for byte.
        const QByteArray before = tree.readBytes(S19 + "1007190009");
        UpdateRecord r = c.record;
        r.id = "1007190009";
        // A new run for each case, because the result list and the file list are appended to and
        // would carry over.
        UpdateRun run;
        EXPECT_EQ(UpdatePatronById(r, "1", "19", c.nameReplacement, run), c.result)
            << c.before.join('|').toStdString();
        if (c.after.isEmpty()) {
            EXPECT_EQ(tree.readBytes(S19 + "1007190009"), before);
            EXPECT_EQ(run.resultList, QStringList{c.logged});
        } else {
            EXPECT_EQ(tree.readBytes(S19 + "1007190009"), cp932Lines(c.after))
                << c.before.join('|').toStdString();
            EXPECT_TRUE(run.resultList.isEmpty());
        }
        // An empty file is not one of the run's files.
        EXPECT_EQ(run.runFiles,
                  c.result == IdUpdate::Unreadable ? QStringList{} : QStringList{S19 + "1007190009"});
    }

    UpdateRun run;
    UpdateRecord staff = record("3", "1", "1", "2007000001");
    // "2" with "00" leads to folder T00, as "1" with "19" leads to S19. The file already holds
    // grade 3, so its text stays the same and the result is still Updated: it tells that a line
    // was set, not that the bytes differ. Class and seat lines that the file lacks are not added.
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\T00\\2007000001", {"0,1", "4,3"});
    EXPECT_EQ(UpdatePatronById(staff, "2", "00", false, run), IdUpdate::Updated);
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\T00\\2007000001"), QStringList({"0,1", "4,3"}));
    // The first ID simply has no file. The others would form a path to a parent folder, into a
    // subfolder or to the folder itself; they end like an absent file and leave no entry in
    // runFiles.
    for (const char* id : {"1007199999", "..", "10071/0001", ""}) {
        run = {};
        staff.id = QString::fromLatin1(id);
        EXPECT_EQ(UpdatePatronById(staff, "1", "19", false, run), IdUpdate::NoFile) << id;
        EXPECT_EQ(run.resultList, QStringList{"ユーザーファイル不在！ id=" + staff.id});
        EXPECT_TRUE(run.runFiles.isEmpty());
    }
    run = {};
    // This patron exists in S19, so NoFile can only come from the folder part.
    staff.id = "1007190001";
    EXPECT_EQ(UpdatePatronById(staff, "1", "1/", false, run),
              IdUpdate::NoFile); // a year part that names no folder
}

TEST_F(PupilUpdateTest, ByIdRunOfAFileGivesTheSameResultsTwice)
{
    const QStringList lines{"ID,氏名,学年,組,席",
                            "1007190001,青木　一郎,2,ひまわり,11",
                            "1007190002,高橋　花子,2,,12", // an empty class leaves key 5 alone
                            "1007190099,居ない　人,2,1,1", // no such patron
                            "10071900,短い,2,1,1",         // not ten digits
                            "..,..,2,1,1"};
    PupilUpdateRequest r;
    // Skips the heading. The n in the messages is the index in the whole list, so the first patron
    // is n=1 and the heading keeps the status Untouched.
    r.startLine = 1;
    r.mapping = mapping({{UpdateItemId, 1},
                         {UpdateItemName, 2},
                         {UpdateItemGrade, 3},
                         {UpdateItemClass, 4},
                         {UpdateItemSeat, 5}});
    // The absent patron gives two messages, one with the ID from the file step and one with the
    // line number. A malformed ID gives one, and its line counts as Refused instead of Failed.
    const QStringList expected{"更新成功　 n=1", "更新成功　 n=2", "ユーザーファイル不在！ id=1007190099",
                               "更新失敗！ n=3", "不正ID！ n=4",   "不正ID！ n=5"};
    const QList<LineStatus> statuses{LineStatus::Untouched, LineStatus::Updated, LineStatus::Updated,
                                     LineStatus::Failed,    LineStatus::Refused, LineStatus::Refused};
    QByteArray first;
    // The first pass appends 12,2,11 to the first patron; the second has to find that line and
    // replace it, or the file would grow by a history line with each run.
    for (int pass = 0; pass < 2; ++pass) {
        const PupilUpdateResult result = run(lines, r);
        EXPECT_TRUE(result.ran);
        EXPECT_EQ(result.run.resultList, expected) << pass;
        EXPECT_EQ(result.status, statuses) << pass;
        EXPECT_EQ(result.run.updated, 2);
        EXPECT_EQ(result.run.runFiles, QStringList({S19 + "1007190001", S19 + "1007190002"}));
        EXPECT_EQ(tree.readBytes(S19 + "1007190001"),
                  cp932Lines({"0,1", "1,1007190001", "2,0", "3,1", "4,2", "5,2:ひまわり組", "6,11",
                              "7,青木　一郎／あおき　いちろう", "10,青木　一郎", "11,1,1", "81,aoki01",
                              "12,2,11"}));
        // Without a class from the file there is no class number for a history line.
        EXPECT_EQ(read("1007190002"),
                  QStringList({"0,1", "1,1007190002", "2,0", "3,1", "4,2", "5,2:ひまわり組", "6,12",
                               "7,高橋　花子", "10,髙橋　花子", "11,2,2"}));
        if (pass == 0) first = tree.readBytes(S19 + "1007190002");
        EXPECT_EQ(tree.readBytes(S19 + "1007190002"), first);
    }
    EXPECT_EQ(logged(), QList<QStringList>({{"202", "110", "利用者更新・開始", "IDで更新"},
                                            {"205", "712", "更新失敗", "3"},
                                            {"206", "112", "利用者更新・終了", "2"},
                                            {"202", "110", "利用者更新・開始", "IDで更新"},
                                            {"205", "712", "更新失敗", "3"},
                                            {"206", "112", "利用者更新・終了", "2"}}));

    // The number added to every ID, without overflow; in mode 1 ten-digit IDs are refused.
    put("1007190101", {"0,1", "4,1"});
    // 1007190001 plus 100 gives 1007190101. That file has a grade line only, so 4,1 becomes 4,3
    // and neither class, seat nor history is added.
    r.addedNumber = 100;
    PupilUpdateResult result = run({"x", "1007190001,,3,1,1"}, r);
    EXPECT_EQ(result.run.resultList, QStringList{"更新成功　 n=1"});
    EXPECT_EQ(read("1007190101"), QStringList({"0,1", "4,3"}));
    // The sum with 1007190001 would leave the range of qint64. Signed overflow is undefined in
    // C++, so the limit has to be tested before adding; the line is then refused like a malformed
    // ID.
    r.addedNumber = std::numeric_limits<qint64>::max();
    EXPECT_EQ(run({"x", "1007190001,,3,1,1"}, r).run.resultList, QStringList{"不正ID！ n=1"});
    // Set back first, as otherwise the overflow would refuse the ID and hide the effect of the
    // mode.
    r.addedNumber = 0;
    r.barcodeMode = 1;
    EXPECT_EQ(run({"x", "1007190001,,3,1,1"}, r).run.resultList, QStringList{"不正ID！ n=1"});
}

TEST_F(PupilUpdateTest, ChecksStopTheRunWithTheirMessages)
{
    // logLines shows where a check sits: with 0 the run ends before its start is logged, with 1
    // after it. An empty list and an unusable folder are thus found before the mapping is looked
    // at. Missing items are reported one at a time, in the ID mode in the order ID, grade, class,
    // seat; the S19 case stops at the name.
    struct Case
    {
        QStringList lines;
        QString folder;
        UpdateMapping mapping;
        bool nameReplacement;
        QString message;
        int logLines;
    } cases[] = {
        {{}, {}, {}, false, "更新されたデータはありません！", 0},
        {{"a"},
         "S20",
         mapping({{UpdateItemName, 1}}),
         false,
         "指定のフォルダーに利用者ファイルはありません！",
         0},
        {{"a"},
         "S..",
         mapping({{UpdateItemName, 1}}),
         false,
         "指定のフォルダーに利用者ファイルはありません！",
         0},
        {{"a"},
         {},
         mapping({{UpdateItemName, 1}}),
         false,
         "利用者｢ID｣データへの対応が指定されていません！",
         1},
        {{"a"},
         "S19",
         mapping({{UpdateItemId, 1}}),
         false,
         "利用者｢氏名｣データへの対応が指定されていません！",
         1},
        {{"a"},
         {},
         mapping({{UpdateItemId, 1}}),
         false,
         "利用者｢学年｣データへの対応が指定されていません！",
         1},
        {{"a"},
         {},
         mapping({{UpdateItemId, 1}, {UpdateItemGrade, 2}}),
         false,
         "利用者｢組｣データへの対応が指定されていません！",
         1},
        {{"a"},
         {},
         mapping({{UpdateItemId, 1}, {UpdateItemGrade, 2}, {UpdateItemClass, 3}}),
         false,
         "利用者｢席｣データへの対応が指定されていません！",
         1},
    };
    for (const Case& c : cases) {
        // Messages and log lines pile up over the cases, so both are emptied to let each case
        // count its own.
        user.clear();
        ASSERT_TRUE(platform::removeFile(tree.host("\\WDORVAGYO\\LVLGS41\\20190828.log")));
        PupilUpdateRequest r;
        r.folderName = c.folder;
        r.mapping = c.mapping;
        r.nameReplacement = c.nameReplacement;
        const PupilUpdateResult result = run(c.lines, r);
        EXPECT_FALSE(result.ran) << c.message.toStdString();
        EXPECT_EQ(user.texts(), QStringList{c.message});
        EXPECT_EQ(logged().size(), c.logLines) << c.message.toStdString();
    }

    // With the name replacement only the name needs a mapping; only name lines change.
    PupilUpdateRequest r;
    r.mapping = mapping({{UpdateItemId, 1}, {UpdateItemName, 2}});
    r.nameReplacement = true;
    // The text goes into key 7 together with the reading, while key 10 keeps the old name. Since
    // the request still has no folder, the patron is found by ID.
    const PupilUpdateResult result = run({"1007190004,田中　一／たなか　はじめ"}, r);
    EXPECT_EQ(result.run.resultList, QStringList{"更新成功　 n=0"});
    EXPECT_EQ(read("1007190004"), QStringList({"0,1", "1,1007190004", "2,0", "3,1", "4,1", "5,1", "6,4",
                                               "7,田中　一／たなか　はじめ", "10,田中　一"}));

    // The request just succeeded, so the missing folder is what stops this run.
    ASSERT_TRUE(platform::removeTree(tree.host("\\WDORVAGYO\\KASIDASI")));
    user.clear();
    EXPECT_FALSE(run({"a"}, r).ran);
    EXPECT_EQ(user.texts(), QStringList{"KASIDASIフォルダーが見つかりません！"});
}

TEST(NameMatch, CandidatesOfAStoredName)
{
    auto records = [](std::initializer_list<std::pair<const char*, const char*>> names) {
        QList<UpdateRecord> out;
        for (const auto& [name, reading] : names) {
            UpdateRecord r;
            r.name = QString::fromUtf8(name);
            r.reading = QString::fromUtf8(reading);
            NormaliseUpdateName(r);
            out << r;
        }
        return out;
    };
    // The order is family name, given name, then the readings of both.
    const NameParts yamada{"山田", "太郎", "やまだ", "たろう"};
    const QList<UpdateRecord> list = records({{"山田太郎子", ""},             // 0 holds the full name
                                              {"山田　太郎", ""},             // 1 exact
                                              {"太郎　山田", ""},             // 2 family and given name
                                              {"山田　花子", "やまだたろう"}, // 3 both by the reading
                                              {"山田", ""},                   // 4 family name only
                                              {"", "やまだたろう"},           // 5 no name
                                              {"　山田　太郎", ""}});         // 6 a leading blank absorbed
    // An exact match is also listed among the contained ones, as records 1 and 6 show. A family
    // name alone is not enough, and a record without a name is no candidate even when its reading
    // fits.
    NameCandidates c = MatchUpdateLineByName(yamada, list, 0, 6, false);
    EXPECT_EQ(c.exact, QList<int>({1, 6}));
    EXPECT_EQ(c.contained, QList<int>({0, 1, 2, 3, 6}));
    // The flags go by record index, not by the place in the range: the second flag takes out
    // record 1. The list may be shorter than the records; record 2 lies past its end and counts as
    // free.
    c = MatchUpdateLineByName(yamada, list, 1, 2, false, {false, true});
    EXPECT_EQ(c.contained, QList<int>{2}); // the range and taken records are passed over

    // A name in variant characters matches through its standard form when variant mode is on.
    QList<UpdateRecord> variant = records({{"髙田　太郎", ""}});
    // Has to be set after records(), because NormaliseUpdateName empties this field.
    variant[0].standardJoinedName = "高田太郎";
    const NameParts takada{"高田", "太郎", "", ""};
    EXPECT_EQ(MatchUpdateLineByName(takada, variant, 0, 0, true).exact, QList<int>{0});
    EXPECT_TRUE(MatchUpdateLineByName(takada, variant, 0, 0, false).contained.isEmpty());

    // Names that begin with "o" are names like any other.
    EXPECT_EQ(MatchUpdateLineByName({"ono", "taro", "", ""}, records({{"ono taro", ""}}), 0, 0, false).exact,
              QList<int>{0});
    // A stored name without a given name matches by the family name as the full name.
    EXPECT_EQ(MatchUpdateLineByName({"山田", "", "", ""}, records({{"山田", ""}}), 0, 0, false).exact,
              QList<int>{0});
}

TEST_F(PupilUpdateTest, ByNameMatchesUniqueNamesOnlyAndSkipsDeletedPatrons)
{
    put("1007190006", {"0,1", "1,1007190006", "2,0", "3,1", "4,1", "5,1", "6,6", "7,田中　一郎"});
    const QStringList lines{"氏名,学年,組,席",
                            "青木 一郎,2,1,5",    // 1: blanks removed by the cleaning
                            "髙橋　花子,2,2,",    // 2: variant character; empty seat
                            "ono　taro,2,3,7",    // 3: a name beginning with "o"
                            "田中　一郎,2,1,8",   // 4: exact for 田中一郎, not for 田中一
                            "削除　済子,2,1,9",   // 5: a deleted patron
                            "卒業　した,2,1,10"}; // 6: one who left
    PupilUpdateRequest r;
    // A folder name switches the run to the name mode, so the mapping below needs no ID.
    r.folderName = "S19";
    r.startLine = 1;
    r.variantMode = true;
    r.mapping =
        mapping({{UpdateItemName, 1}, {UpdateItemGrade, 2}, {UpdateItemClass, 3}, {UpdateItemSeat, 4}});
    for (int pass = 0; pass < 2; ++pass) {
        const PupilUpdateResult result = run(lines, r);
        EXPECT_EQ(result.run.resultList, QStringList({"更新成功　 n=1", "更新成功　 n=2", "更新成功　 n=3",
                                                      "更新成功　 n=4", "更新失敗！ n=5", "更新失敗！ n=6"}))
            << pass;
        EXPECT_EQ(result.run.updated, 4);
        // In the name mode runFiles holds the whole folder in order, with the deleted 1007190005
        // and the unmatched 1007190004.
        QStringList files;
        for (int n = 1; n <= 6; ++n)
            files << S19 + "100719000" + QString::number(n);
        EXPECT_EQ(result.run.runFiles, files);
    }
    EXPECT_EQ(read("1007190001").mid(4, 3), QStringList({"4,2", "5,1:さくら組", "6,5"}));
    // The empty seat keeps 6,2, and without a seat no 12 line is added to the history.
    EXPECT_EQ(read("1007190002"), QStringList({"0,1", "1,1007190002", "2,0", "3,1", "4,2", "5,2:ひまわり組",
                                               "6,2", "7,高橋　花子", "10,髙橋　花子", "11,2,2"}));
    EXPECT_EQ(read("1007190003").mid(4, 3), QStringList({"4,2", "5,3:あさがお組", "6,7"}));
    EXPECT_EQ(read("1007190006").mid(4, 3), QStringList({"4,2", "5,1:さくら組", "6,8"}));
    EXPECT_EQ(read("1007190004").mid(4, 3), QStringList({"4,1", "5,1", "6,4"})); // 田中一 is left alone
    EXPECT_EQ(read("1007190005").mid(4, 3), QStringList({"4,1", "5,1", "6,5"}));
    // One entry for each of the two passes. A failed line is logged with 204 here and with 205 in
    // the ID mode.
    EXPECT_EQ(logged().count(QStringList({"204", "712", "更新失敗", "5"})), 2);
    EXPECT_TRUE(logged().contains(QStringList({"203", "111", "利用者更新・開始", "氏名で更新"})));
}

TEST_F(PupilUpdateTest, ByNameReportsAmbiguousMatchesInsteadOfTakingTheFirst)
{
    put("1007190006", {"0,1", "1,1007190006", "2,0", "3,1", "4,1", "5,1", "6,6", "7,佐藤　三郎"});
    put("1007190007", {"0,1", "1,1007190007", "2,0", "3,1", "4,1", "5,1", "6,7", "7,佐藤　三郎"});
    put("1007190008", {"0,1", "1,1007190008", "2,0", "3,1", "4,1", "5,1", "6,8", "7,見本　花子"});
    put("1007190009", {"0,1", "1,1007190009", "2,0", "3,1", "7,名前　だけ"});
    put("1007190010", {"0,1", "1,1007190010", "2,0", "3,1", "4,1", "8,x"});
    const QByteArray sato = tree.readBytes(S19 + "1007190006");
    PupilUpdateRequest r;
    r.folderName = "S19";
    r.mapping =
        mapping({{UpdateItemName, 1}, {UpdateItemGrade, 2}, {UpdateItemClass, 3}, {UpdateItemSeat, 4}});
    const PupilUpdateResult result = run({"佐藤　三郎,2,1,1",     // 0: two patrons of this name
                                          "見本　花子子,2,1,2",   // 1: holds 見本花子 in a longer name
                                          "見本　花子子子,2,1,3", // 2: so does this one
                                          "名前　だけ,2,1,4"},    // 3: a file without grade lines
                                         r);
    EXPECT_EQ(result.run.resultList,
              QStringList({"氏名取得失敗！ n=9", "氏名該当複数！ n=5", "氏名該当複数！ n=6",
                           "氏名該当複数！ n=7", "利用者データ変更なし！ n=8/3", "更新失敗！ n=0",
                           "更新失敗！ n=1", "更新失敗！ n=2", "更新失敗！ n=3"}));
    EXPECT_EQ(tree.readBytes(S19 + "1007190006"), sato);
    EXPECT_EQ(result.run.updated, 0);
}

TEST_F(PupilUpdateTest, MappingFileAndWaysOfUpdating)
{
    QStringList cells;
    EXPECT_FALSE(LoadUpdateMapping(cells));
    EXPECT_TRUE(SaveUpdateMapping({"1", "2", "", "4", "5", "6"})); // C:\LV4tmp is made
    // There is one line for each cell, and an empty cell keeps its empty line; without it the
    // later cells would move up by one when loaded.
    EXPECT_EQ(tree.readBytes("C:\\LV4tmp\\userkousintaiou.txt"), QByteArray("1\r\n2\r\n\r\n4\r\n5\r\n6\r\n"));
    EXPECT_TRUE(LoadUpdateMapping(cells));
    EXPECT_EQ(cells, QStringList({"1", "2", "", "4", "5", "6"}));

    // The update by ID heads the list, followed by the folders that start with a capital S in
    // their given order. The year part may be longer than two digits, as in S2019.
    EXPECT_EQ(FillEntranceYearFolders({"T00", "E00", "S18", "", "S2019", "s19"}),
              QStringList({"IDで更新", "S18", "S2019"}));

    struct Case
    {
        QString name, normalised, joined;
    } names[] = {
        {"山田　太郎", "山田　太郎", "山田太郎"},
        {"　山田 太郎", "山田　太郎", "山田太郎"},
        {"山田　　太郎", "山田　太郎", "山田太郎"},
        {"山田　太郎　三", "山田　太郎", "山田太郎"},
        {"山田", "山田", "山田"},
        {"", "", ""},
    };
    for (const Case& c : names) {
        UpdateRecord r;
        r.name = c.name;
        // Filled beforehand to show that normalising empties it; a value left from an earlier name
        // could otherwise match the wrong patron.
        r.standardJoinedName = "stale";
        NormaliseUpdateName(r);
        EXPECT_EQ(r.name, c.normalised) << c.name.toStdString();
        EXPECT_EQ(r.joinedName, c.joined) << c.name.toStdString();
        EXPECT_TRUE(r.standardJoinedName.isEmpty());
    }

    // The second field is split at the wide slash into name and reading, while rawName keeps it
    // whole for the name replacement. Seat is mapped to field 9 of a line with three fields and
    // comes out empty instead of failing.
    UpdateRecord r = BuildUpdateRecord(
        "x,山田　太郎／やまだ,3", mapping({{UpdateItemName, 2}, {UpdateItemGrade, 3}, {UpdateItemSeat, 9}}),
        true, ImportSeparator::Comma);
    EXPECT_EQ(QStringList({r.name, r.reading, r.grade, r.seat, r.rawName}),
              QStringList({"山田　太郎", "やまだ", "3", "", "山田　太郎／やまだ"}));
}

TEST_F(PupilUpdateTest, RunFilesShownInThePatronList)
{
    PatronList list;
    list.setCell(7, ColId, "old");
    list.setCell(0, 20, "history stays");
    // The row follows the place in the file list. The second file does not exist, so row 1 stays
    // free and the third file is shown in row 2 with the number 3. Rows left from before are
    // emptied in the patron columns, but column 20 is not touched.
    ShowRunFiles(list, {S19 + "1007190002", S19 + "1007190099", S19 + "1007190001"});
    EXPECT_EQ(QStringList({list.cell(0, 0), list.cell(0, 1), list.cell(0, 2), list.cell(0, 3),
                           list.cell(0, 4), list.cell(0, 5)}),
              QStringList({"1", "1007190002", "高橋　花子", "1", "2:ひまわり組", "2"}));
    EXPECT_TRUE(list.rowFree(1));
    EXPECT_EQ(list.cell(2, ColNumber), "3");
    EXPECT_EQ(list.cell(2, ColName), "青木　一郎／あおき　いちろう");
    EXPECT_TRUE(list.rowFree(7));
    EXPECT_EQ(list.cell(0, 20), "history stays");
}

TEST_F(PupilUpdateTest, StartListsThePupilFolderOfTheNameMode)
{
    PupilUpdateRequest r;
    r.folderName = "S19";
    r.mapping =
        mapping({{UpdateItemName, 1}, {UpdateItemGrade, 2}, {UpdateItemClass, 3}, {UpdateItemSeat, 4}});
    QString folder;
    QStringList files;
    ASSERT_TRUE(StartPupilUpdate({"a"}, r, folder, files));
    EXPECT_EQ(folder, "\\WDORVAGYO\\KASIDASI\\S19");
    // The deleted 1007190005 is listed as well; ReadFolderPatrons later keeps it out of the
    // readable patrons.
    EXPECT_EQ(files, QStringList({"1007190001", "1007190002", "1007190003", "1007190004", "1007190005"}));
    EXPECT_EQ(logged(), QList<QStringList>({{"203", "111", "利用者更新・開始", "氏名で更新"}}));

    // The ID mode lists no folder; a name mode folder that is not a pupil folder has no files.
    r.folderName.clear();
    // Grade, class and seat are still mapped, so the ID is all that the checks of the ID mode
    // lack.
    r.mapping[UpdateItemId] = 1;
    // Emptied first, since values from the call before would hide whether this one fills them.
    folder.clear();
    files.clear();
    ASSERT_TRUE(StartPupilUpdate({"a"}, r, folder, files));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(files.isEmpty());
    r.folderName = "T00";
    EXPECT_FALSE(StartPupilUpdate({"a"}, r, folder, files));
    EXPECT_TRUE(user.texts().contains("指定のフォルダーに利用者ファイルはありません！"));
}

TEST_F(PupilUpdateTest, RecordsOfTheRangeOnlyWithTheStandardNameInNameMode)
{
    PupilUpdateRequest r;
    r.mapping = mapping({{UpdateItemName, 1}, {UpdateItemGrade, 2}});
    r.variantMode = true;
    // Supplied by hand because this test does not go through run().
    r.variants = &dictionary;
    const QStringList lines{"見出し,学年", "髙橋　花子,2", "髙田　一,3"};
    r.folderName = "S19";
    QList<UpdateRecord> records = BuildUpdateRecords(lines, r, 1, 1);
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[0].name.isEmpty());
    EXPECT_TRUE(records[2].name.isEmpty());
    EXPECT_EQ(records[1].joinedName, "髙橋花子");
    EXPECT_EQ(records[1].standardJoinedName, "高橋花子");
    EXPECT_EQ(records[1].grade, "2");
    // Without a folder the records are for the ID mode, which does not match names, so no standard
    // form is made even with variantMode set.
    r.folderName.clear();
    records = BuildUpdateRecords(lines, r, 1, 2);
    EXPECT_TRUE(records[1].standardJoinedName.isEmpty());
    EXPECT_EQ(records[2].grade, "3");
}

TEST_F(PupilUpdateTest, ByIdStepGivesEachLineItsStatusAndLogsOnlyFailures)
{
    PupilUpdateRequest r;
    PupilUpdateResult result;
    // The step stores a status at the index of the line, so the list needs an entry for each
    // record beforehand.
    result.status = QList<LineStatus>(4, LineStatus::Untouched);
    QList<UpdateRecord> records{record("3", "2", "5", "1007190001"), record("3", "1", "1", "1007190099"),
                                record("3", "1", "1", "abc"), record("3", "1", "1", "1007190002")};
    // The range ends with index 2, so the valid fourth record must change neither its status nor
    // its file. The refused "abc" gives a message but no log entry.
    UpdateRecordsById(records, 0, 2, r, result);
    EXPECT_EQ(result.status, QList<LineStatus>({LineStatus::Updated, LineStatus::Failed, LineStatus::Refused,
                                                LineStatus::Untouched}));
    EXPECT_EQ(result.run.resultList, QStringList({"更新成功　 n=0", "ユーザーファイル不在！ id=1007190099",
                                                  "更新失敗！ n=1", "不正ID！ n=2"}));
    EXPECT_EQ(result.run.updated, 1);
    EXPECT_EQ(read("1007190001").mid(4, 3), QStringList({"4,3", "5,2:ひまわり組", "6,5"}));
    EXPECT_EQ(read("1007190002").mid(4, 1), QStringList{"4,1"}); // outside the range
    EXPECT_EQ(logged(), QList<QStringList>({{"205", "712", "更新失敗", "1"}}));
}

TEST_F(PupilUpdateTest, FolderPatronsAreReadAndOnlyNamedLivePatronsMatch)
{
    put("1007190006", {"0,1", "1,1007190006", "4,1"}); // no name line
    QList<UpdateRecord> records(1);
    records[0].name = "田中　一";
    NormaliseUpdateName(records[0]);
    UpdateRun run;
    QList<int> readable;
    const QString folder = "\\WDORVAGYO\\KASIDASI\\S19";
    // Each given file yields an entry, so entry and position agree, while readable names the ones
    // that may be paired. The deleted patron is left out without a message, the one without a name
    // and the absent one with a message.
    const QList<FolderPatron> patrons =
        ReadFolderPatrons(folder, {"1007190004", "1007190005", "1007190006", "1007190077"}, records, 0, 0,
                          false, run, readable);
    ASSERT_EQ(patrons.size(), 4);
    EXPECT_EQ(readable, QList<int>{0}); // 0005 is deleted
    EXPECT_EQ(patrons[0].candidates.exact, QList<int>{0});
    EXPECT_EQ(patrons[0].name.fullName(), "田中一");
    EXPECT_EQ(patrons[0].id, "1007190004");
    EXPECT_EQ(patrons[0].windowsPath, S19 + "1007190004");
    EXPECT_EQ(patrons[2].position, 2);
    EXPECT_TRUE(patrons[3].lines.isEmpty());
    EXPECT_EQ(run.resultList,
              QStringList({"氏名取得失敗！ n=2", "ユーザーファイル不在！ " + S19 + "1007190077"}));
}

TEST(FolderPatronPairing, ExactNamesFirstAndSharedCandidatesStayAmbiguous)
{
    // Only the candidates are filled, since pairing works on record indexes and needs no files.
    auto patron = [](QList<int> exact, QList<int> contained) {
        FolderPatron p;
        p.candidates.exact = exact;
        p.candidates.contained = contained;
        return p;
    };
    QList<FolderPatron> patrons{
        patron({0}, {0}),   // 0: the only exact claim of record 0
        patron({}, {0, 1}), // 1: record 0 went to an exact name, so record 1 is its own
        patron({}, {2}),    // 2 and 3 share record 2
        patron({}, {2}),    //
        patron({3}, {3}),   // 4 and 5 share the exact name of record 3
        patron({3}, {3}),   //
        patron({}, {3}),    // 6: record 3 is claimed by exact names, so it has none
        patron({}, {4}),    // 7: not readable
    };
    // The second argument lists the patrons that take part, the third is the number of records.
    // Exact claims are settled first: record 0 goes to patron 0, and record 3 is claimed twice, so
    // 4 and 5 are ambiguous. Then patron 1 loses record 0 and keeps record 1, while 2 and 3 clash
    // over record 2. This gives the order 4, 5, 2, 3. Patron 6 has no candidate left, which is not
    // ambiguous.
    const QList<int> ambiguous = PairFolderPatrons(patrons, {0, 1, 2, 3, 4, 5, 6}, 5);
    EXPECT_EQ(ambiguous, QList<int>({4, 5, 2, 3}));
    QList<int> matches;
    for (const FolderPatron& p : patrons)
        matches << p.match;
    EXPECT_EQ(matches, QList<int>({0, 1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(PupilUpdateTest, FolderPatronsWrittenOnlyWhenMatchedAndChangedAndReportedByLine)
{
    QList<UpdateRecord> records{record("2", "1", "9"), record("", "", ""), record("3", "3", "3")};
    // Builds a patron as reading and pairing would leave it, with a match of -1 for none, so that
    // the writing is tested alone.
    auto patron = [&](const QString& id, int position, int match) {
        FolderPatron p;
        p.id = id;
        p.position = position;
        p.match = match;
        p.windowsPath = S19 + id;
        p.hostPath = tree.host(S19 + id);
        p.lines = read(id);
        return p;
    };
    QList<FolderPatron> patrons{patron("1007190001", 0, 0), patron("1007190002", 1, 1),
                                patron("1007190003", 2, -1), patron("1007190004", 3, 2)};
    // U+FFFD stands for bytes that could not be decoded. Writing such lines back would lose the
    // original bytes, so this patron is reported and not written although it has a match.
    patrons[3].lines[6] = QStringLiteral("6,") + QChar(0xFFFD);
    const QByteArray untouched = tree.readBytes(S19 + "1007190003");
    PupilUpdateResult result;
    result.status = QList<LineStatus>(3, LineStatus::Untouched);
    const QStringList replaced = WriteFolderPatrons(patrons, {2}, records, false, result);
    EXPECT_EQ(result.run.resultList, QStringList({"利用者データ変更なし！ n=1/1", "氏名該当複数！ n=2",
                                                  "ユーザーファイル 文字不正！ n=3"}));
    EXPECT_EQ(result.status,
              QList<LineStatus>({LineStatus::Updated, LineStatus::Untouched, LineStatus::Untouched}));
    EXPECT_EQ(result.run.updated, 1);
    EXPECT_EQ(read("1007190001").mid(4, 3), QStringList({"4,2", "5,1:さくら組", "6,9"}));
    EXPECT_EQ(tree.readBytes(S19 + "1007190003"), untouched);
    EXPECT_EQ(result.run.runFiles,
              QStringList({S19 + "1007190001", S19 + "1007190002", S19 + "1007190003", S19 + "1007190004"}));
    EXPECT_EQ(replaced, QStringList(3));

    // Each line of the range gets its line; lines that were not updated fail with a log line.
    result.run.resultList.clear();
    ReportFolderLines(0, 1, {"1007190001", "", ""}, result);
    EXPECT_EQ(result.run.resultList,
              QStringList({"更新成功　 n=0", replacedCharactersLine("1007190001"), "更新失敗！ n=1"}));
    EXPECT_EQ(result.status,
              QList<LineStatus>({LineStatus::Updated, LineStatus::Failed, LineStatus::Untouched}));
    EXPECT_EQ(logged(), QList<QStringList>({{"204", "712", "更新失敗", "1"}}));
}
