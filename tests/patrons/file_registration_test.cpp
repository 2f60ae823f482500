/*
 * Tests registering patrons in bulk from the lines of an imported file. RegisterPatronsFromFile
 * carries out a whole run: it starts, which logs, checks the request and fixes the target folder;
 * it registers each line in the range, writing a file or a reason into the result; and it reports
 * the counts. Most tests go through the fixture's run(), and later ones call the stages singly to
 * pin what each may write, show or log. The target, the running number and the result pass from
 * stage to stage, so they must be kept together. Numbering and the preset field mapping are tested
 * alongside.
 */
#include "patrons/file_registration.h"

#include "patrons/import_lines.h"
#include "platform/files.h"
#include "tests/patrons/registration_fixture.h"

using namespace patrons;
using testsupport::ImportTest;

namespace {

const QString Root = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");

class RegistrationTest : public ImportTest
{
protected:
    // School number 7 is the 007 in the IDs expected below. The variant dictionary is held by
    // pointer and belongs to the base class, so it outlives the settings.
    RegistrationTest()
    {
        settings.context.schoolNumber = 7;
        settings.variants = &dictionary;
    }

    // Cleans the lines as an import does before registering them. A negative end line means the
    // last one; the request is a copy, so filling it in does not change the caller's.
    RegistrationResult run(QStringList lines, RegistrationRequest request)
    {
        CleanImportLines(lines);
        if (request.endLine < 0) request.endLine = int(lines.size()) - 1;
        return RegisterPatronsFromFile(lines, request, settings);
    }
    QStringList files(const QString& folder) const
    {
        return platform::listDirectory(tree.host(Root + folder));
    }

    RegistrationSettings settings;
};

// Gives each named item its field in the line, counted from 1. Items not named keep the mapping's
// default.
RegistrationMapping mapping(std::initializer_list<std::pair<RegistrationItem, int>> items)
{
    RegistrationMapping m;
    for (const auto& [item, field] : items)
        m[item] = field;
    return m;
}

} // namespace

TEST_F(RegistrationTest, WritesOneFileOfExactBytesPerLineOfEachKind)
{
    // The expected lines show the conversions. The name is kept as entered in key 10, while key 7
    // has variants such as 髙 replaced by 高 and the reading added after a slash. Class and seat
    // also go under key 10 plus the grade: grade 2 gives 12,1,3 and grade 3 gives 13,2,7, but
    // grade 71 gives no such line. The staff number 120 matches no subject and becomes 0. A quoted
    // comma turns into a full-width one.
    struct Case
    {
        RegistrationKind kind;
        QString line;
        RegistrationMapping mapping;
        bool idsFromFile;
        QString path;
        QStringList bytes;
    } cases[] = {
        {RegistrationKind::Pupil,
         "2,さくら,3,髙橋 花子／たかはし　はなこ,takahashi01",
         mapping({{ItemGrade, 1}, {ItemClass, 2}, {ItemSeat, 3}, {ItemName, 4}, {ItemAccount, 5}}),
         false,
         "S19\\1007190005",
         {"0,1", "1,1007190005", "2,0", "3,1", "4,2", "5,1:さくら組", "6,3", "10,髙橋花子",
          "7,高橋花子／たかはし　はなこ", "81,takahashi01", "12,1,3"}},
        {RegistrationKind::Pupil,
         "3,2,7,山﨑　一郎,やまざき　いちろう",
         mapping({{ItemGrade, 1}, {ItemClass, 2}, {ItemSeat, 3}, {ItemName, 4}, {ItemReading, 5}}),
         false,
         "S19\\1007190005",
         {"0,1", "1,1007190005", "2,0", "3,1", "4,3", "5,2:ひまわり組", "6,7", "10,山﨑　一郎",
          "7,山崎　一郎／やまざき　いちろう", "13,2,7"}},
        {RegistrationKind::Staff,
         "2007000003,3,佐藤　先生　",
         mapping({{ItemId, 1}, {ItemGrade, 2}, {ItemName, 3}}),
         true,
         "T00\\2007000003",
         {"0,1", "1,2007000003", "2,0", "3,2", "4,3，算数", "10,佐藤　先生", "7,佐藤　先生"}},
        {RegistrationKind::Staff,
         "120,鈴木　先生",
         mapping({{ItemGrade, 1}, {ItemName, 2}}),
         false,
         "T00\\2007000001",
         {"0,1", "1,2007000001", "2,0", "3,2", "4,0:教科不明（未設定）", "10,鈴木　先生", "7,鈴木　先生"}},
        {RegistrationKind::General,
         "x,鈴木　一般,よみ,さくら市本町1,0120-000",
         mapping({{ItemReading, 3}, {ItemAddress, 4}, {ItemContact, 5}}),
         false,
         "E00\\3007000001",
         {"0,1", "1,3007000001", "2,0", "3,3", "7,／よみ", "8,さくら市本町1", "9,0120-000"}},
        {RegistrationKind::FromFile,
         "3007000009,\"本町,1\",田中　花",
         mapping({{ItemId, 1}, {ItemAddress, 2}, {ItemName, 3}}),
         false,
         "E00\\3007000009",
         {"0,1", "1,3007000009", "2,0", "3,3", "10,田中　花", "7,田中　花", "8,本町，1"}},
        {RegistrationKind::Pupil,
         "71,1,1,名",
         mapping({{ItemGrade, 1}, {ItemClass, 2}, {ItemSeat, 3}, {ItemName, 4}}),
         false,
         "S19\\1007190005",
         {"0,1", "1,1007190005", "2,0", "3,1", "4,71", "5,1:さくら組", "6,1", "10,名", "7,名"}},
    };
    for (const Case& c : cases) {
        // Earlier patrons are removed, so automatic numbering starts at the requested number in
        // every case.
        ASSERT_TRUE(platform::removeTree(tree.host("\\WDORVAGYO\\KASIDASI")));
        user.clear();
        RegistrationRequest r;
        r.kind = c.kind;
        r.yearText = "2019";
        // Pupils start at 5 to show that the start number is used: the first ID is 1007190005, not
        // 1007190001.
        r.startNumber = c.kind == RegistrationKind::Pupil ? 5 : 1;
        r.idsFromFile = c.idsFromFile;
        r.mapping = c.mapping;
        r.startLine = 1; // below the heading line
        const RegistrationResult result = run({"見出し,行", c.line}, r);
        // Drops the three-character folder and its backslash, leaving the ten-digit ID.
        const QString id = c.path.mid(4);
        EXPECT_EQ(result.resultLog, QStringList{"成功：" + id}) << c.line.toStdString();
        EXPECT_EQ(result.written, QStringList{Root + c.path});
        EXPECT_EQ(tree.readBytes(Root + c.path), cp932Lines(c.bytes)) << c.line.toStdString();
        EXPECT_EQ(user.texts(),
                  QStringList({"1 件の登録に成功しました。",
                               "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}));
    }
    // The log lies outside the folder removed between cases and keeps growing, so the first three
    // entries belong to the first run. There is no failure entry, because nothing failed.
    EXPECT_EQ(logged().mid(0, 3), QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"},
                                                      {"202", "107", "利用者登録成功数", "1"},
                                                      {"204", "109", "利用者ファイル登録：終了", "－"}}));
}

TEST_F(RegistrationTest, OverwriteOnlyWhenTicked)
{
    // In use at exactly the start number, so numbering has to step over it at once.
    const QString existing = Root + "S19\\1007190005";
    tree.writeCp932(existing, {"0,1", "1,1007190005", "7,先客　太郎", "81,senkyaku"});
    const QByteArray before = tree.readBytes(existing);
    RegistrationRequest r;
    r.yearText = "2019";
    r.startNumber = 5;
    r.mapping = mapping({{ItemName, 1}});

    // Numbered automatically, a number in use is passed over.
    RegistrationResult result = run({"新入　一郎", "新入　二郎"}, r);
    EXPECT_EQ(result.resultLog, QStringList({"成功：1007190006", "成功：1007190007"}));
    EXPECT_EQ(tree.readBytes(existing), before);

    // From the file, an ID in use is left alone and counted as failed.
    r.idsFromFile = true;
    // Taking IDs from the file needs a field for the ID as well, which moves the name to the
    // second field.
    r.mapping = mapping({{ItemId, 1}, {ItemName, 2}});
    result = run({"1007190005,新入　三郎"}, r);
    EXPECT_EQ(result.resultLog, QStringList{"上書中止：1007190005"});
    EXPECT_EQ(result.failures, 1);
    EXPECT_EQ(tree.readBytes(existing), before);
    EXPECT_TRUE(user.saw("1 件の登録失敗・中止があります。"));
    EXPECT_TRUE(logged().contains(QStringList({"203", "108", "利用者登録失敗数", "1"})));

    // Ticked, the whole file is replaced.
    r.overwrite = true;
    result = run({"1007190005,新入　三郎"}, r);
    EXPECT_EQ(result.resultLog, QStringList{"成功：1007190005"});
    EXPECT_EQ(tree.readCp932(existing),
              QStringList({"0,1", "1,1007190005", "2,0", "3,1", "10,新入　三郎", "7,新入　三郎"}));
    r.idsFromFile = false;
    r.mapping = mapping({{ItemName, 1}});
    result = run({"新入　四郎"}, r);
    EXPECT_EQ(result.resultLog, QStringList{"成功：1007190005"}); // from the start number on
}

// Checks which ID forms are accepted and that the text of a refused one does not reach a file
// name. A refusal logs the whole line, as there is no ID to name.
TEST_F(RegistrationTest, BadIdsAndAccountsAreReportedAndNeverBecomePaths)
{
    // Among the accepted short IDs, a pupil's last five digits are read as year and number:
    // 1234567 gives year 34 and number 567, and so 1007340567. Staff and general users keep the
    // last three digits and take year 00. Without a chosen kind a short ID is refused, because
    // nothing tells whose it is. A number of zero is refused in the long and the short form.
    struct Case
    {
        RegistrationKind kind;
        QString line;
        QString log; // the result log line
        QString written;
    } cases[] = {
        {RegistrationKind::Pupil, "山田", "ID不正：山田", {}}, // no ID field
        {RegistrationKind::Pupil, "山田,", "ID不正：山田,", {}},
        {RegistrationKind::Pupil, "山田,0", "ID不正：山田,0", {}},
        {RegistrationKind::Pupil, "山田,10071900a1", "ID不正：山田,10071900a1", {}},
        {RegistrationKind::Pupil, "山田,..", "ID不正：山田,..", {}},
        {RegistrationKind::Pupil, "山田,..\\..\\LVI\\x", "ID不正：山田,..\\..\\LVI\\x", {}},
        {RegistrationKind::Pupil, "山田,10071900", "ID不正：山田,10071900", {}}, // 8 digits
        {RegistrationKind::Pupil, "山田,100719001", "ID不正：山田,100719001", {}},
        {RegistrationKind::Pupil, "山田,+123", "ID不正：山田,+123", {}},
        {RegistrationKind::Pupil, "山田,1008190001", "ID不正：山田,1008190001", {}}, // another school
        {RegistrationKind::Pupil, "山田,2007000001", "ID不正：山田,2007000001", {}}, // another kind
        {RegistrationKind::Pupil, "山田,1007190000", "ID不正：山田,1007190000", {}}, // serial 0
        {RegistrationKind::Pupil, "山田,19000", "ID不正：山田,19000", {}},           // number 0
        {RegistrationKind::Staff, "山田,2007190001", "ID不正：山田,2007190001", {}}, // staff year
        {RegistrationKind::FromFile, "山田,1234567", "ID不正：山田,1234567", {}},    // no kind
        {RegistrationKind::Pupil, "山田,1234567", "成功：1007340567", "S34\\1007340567"},
        {RegistrationKind::Pupil, "山田,919012", "成功：1007190012", "S19\\1007190012"},
        {RegistrationKind::Staff, "山田,1234567", "成功：2007000567", "T00\\2007000567"},
        {RegistrationKind::General, "山田,989003", "成功：3007000003", "E00\\3007000003"},
        {RegistrationKind::FromFile, "山田,1007180001", "成功：1007180001", "S18\\1007180001"},
    };
    for (const Case& c : cases) {
        // The folder is emptied and made again, so the listing below holds this case's files and
        // no others.
        ASSERT_TRUE(platform::removeTree(tree.host("\\WDORVAGYO\\KASIDASI")));
        tree.makeFolder("\\WDORVAGYO\\KASIDASI");
        RegistrationRequest r;
        r.kind = c.kind;
        r.yearText = "2019";
        r.idsFromFile = true;
        r.mapping = mapping({{ItemId, 2}, {ItemName, 1}});
        const QString& line = c.line;
        const RegistrationResult result = run({line}, r);
        EXPECT_EQ(result.resultLog, QStringList{c.log}) << line.toStdString();
        // Collects the files of every patron folder, so one written under the wrong year or kind
        // is noticed too.
        QStringList all;
        for (const QString& folder :
             platform::listDirectory(tree.host(Root), "*", platform::ListKind::Folders))
            for (const QString& name : files(folder))
                all << folder + "\\" + name;
        EXPECT_EQ(all, c.written.isEmpty() ? QStringList{} : QStringList{c.written}) << line.toStdString();
        // This is where the ID ..\..\LVI\x would lead if it were appended to a patron folder.
        EXPECT_EQ(tree.exists("\\WDORVAGYO\\LVI\\x"), false);
    }

    // An account that breaks the account rule is left out; the patron is registered.
    RegistrationRequest r;
    r.yearText = "2019";
    r.mapping = mapping({{ItemName, 1}, {ItemAccount, 2}});
    // Three lines give four log entries: the bad account adds one after its patron's success. The
    // empty account of the second line is no error.
    const RegistrationResult result = run({"山田　一,..\\..\\x", "山田　二,", "山田　三,yamada3"}, r);
    EXPECT_EQ(result.resultLog, QStringList({"成功：1007190001", "アカウント不正：1007190001",
                                             "成功：1007190002", "成功：1007190003"}));
    EXPECT_EQ(result.successes, 3);
    EXPECT_EQ(tree.readCp932(Root + "S19\\1007190001"),
              QStringList({"0,1", "1,1007190001", "2,0", "3,1", "10,山田　一", "7,山田　一"}));
    EXPECT_TRUE(tree.readCp932(Root + "S19\\1007190003").contains("81,yamada3"));
}

TEST_F(RegistrationTest, RangeYearAndMappingChecksStopOrLimitTheRun)
{
    RegistrationRequest r;
    r.yearText = "2019";
    r.mapping = mapping({{ItemName, 1}});
    // The start lies after the end, so the range is empty. The run still counts as carried out,
    // reports zero and writes both its start and end entries.
    r.startLine = 2;
    r.endLine = 1;
    RegistrationResult result = RegisterPatronsFromFile({"一", "二", "三"}, r, settings);
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.resultLog.isEmpty());
    EXPECT_EQ(user.texts(),
              QStringList({"0 件の登録に成功しました。",
                           "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}));
    EXPECT_EQ(logged(), QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"},
                                            {"202", "107", "利用者登録成功数", "0"},
                                            {"204", "109", "利用者ファイル登録：終了", "－"}}));

    // A range past the last line stops at it.
    r.startLine = 1;
    // Lines count from 0: starting at 1 skips 一 and leaves two lines to register.
    r.endLine = 40000;
    result = RegisterPatronsFromFile({"一", "二", "三"}, r, settings);
    EXPECT_EQ(result.resultLog, QStringList({"成功：1007190001", "成功：1007190002"}));

    // Three of these have four characters, so the length alone is not enough: they must be ASCII
    // digits, and full-width digits do not count.
    for (const char* year : {"19", "20/9", "..19", "２０１９"}) {
        user.clear();
        r.yearText = QString::fromUtf8(year);
        result = RegisterPatronsFromFile({"一"}, r, settings);
        EXPECT_FALSE(result.ran);
        EXPECT_EQ(user.texts(), QStringList{"入学年度を西暦４桁で指定して下さい！"});
    }
    user.clear();
    // The year is still the full-width one refused last, yet the message is about the missing ID
    // field. A run that takes the kind from the file does not look at the year.
    r.kind = RegistrationKind::FromFile;
    result = RegisterPatronsFromFile({"一"}, r, settings);
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(user.texts(), QStringList{"利用者IDデータへの対応が指定されていません！"});
    // A run stopped by a check leaves a start entry without an end entry.
    EXPECT_EQ(logged().last(), QStringList({"201", "106", "利用者ファイル登録：開始", "－"}));
    // S19 comes from the run that registered two patrons; the refused years made no folder.
    EXPECT_EQ(platform::listDirectory(tree.host(Root), "*", platform::ListKind::Folders), QStringList{"S19"});
}

TEST_F(RegistrationTest, FileThatCannotBeWrittenCountsAsFailed)
{
    tree.makeFolder(Root + "S19\\1007190001"); // a folder where the file would go
    RegistrationRequest r;
    r.yearText = "2019";
    // With overwriting on, numbering does not pass over number 1, so the write is tried and fails
    // on the folder.
    r.overwrite = true;
    r.mapping = mapping({{ItemName, 1}});
    const RegistrationResult result = run({"一", "二"}, r);
    // The failed line has used up number 1, and the next line goes on with 2 instead of trying it
    // again.
    EXPECT_EQ(result.resultLog, QStringList({"書込失敗：1007190001", "成功：1007190002"}));
    EXPECT_EQ(result.successes, 1);
    EXPECT_EQ(result.failures, 1);
    EXPECT_EQ(result.written, QStringList{Root + "S19\\1007190002"});
}

TEST_F(RegistrationTest, LastPatronNumberSkipsGapsAndStopsAfterFiveHundredMisses)
{
    PatronContext context;
    context.schoolNumber = 7;
    // With no folder yet the last number is shown as 0000 rather than as an error.
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::Pupil, "19", context).shownId, "1007190000");
    // Adding 10000 and keeping the last four digits pads with zeros: 10 becomes 10010 and then
    // 0010.
    auto put = [&](int serial) {
        tree.writeCp932(Root + "S19\\100719" + QString::number(serial + 10000).right(4), {});
    };
    // The gaps are chosen against the limit: 4 to 9 is short, and 11 to 509 is 499 misses, just
    // few enough for 510 to be found.
    for (int n : {1, 2, 3, 10, 510})
        put(n);
    tree.makeFolder(Root + "S19\\1007190011"); // a folder is not a patron
    LastPatronNumber last = FindLastPatronNumber(RegistrationKind::Pupil, "19", context);
    EXPECT_EQ(last.shownId, "1007190510");
    EXPECT_EQ(last.startNumber, 511);
    put(1012); // after 510, the 501st miss (1011) ends the scan
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::Pupil, "19", context).startNumber, 511);
    put(1011); // after 500 misses the next serial is still looked at
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::Pupil, "19", context).startNumber, 1013);

    // Staff share the one folder T00, so the year 19 passed below plays no part for them.
    tree.writeCp932(Root + "T00\\2007000004", {});
    last = FindLastPatronNumber(RegistrationKind::Staff, "19", context);
    EXPECT_EQ(last.shownId, "2007000004");
    EXPECT_EQ(last.startNumber, 5);
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::General, "19", context).shownId, "3007000000");
    // Without a kind, or with a year that is not digits, there is no folder to search, and dashes
    // take the place of an ID.
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::FromFile, "19", context).shownId, "---");
    EXPECT_EQ(FindLastPatronNumber(RegistrationKind::Pupil, "..", context).shownId, "---");
}

TEST(RegistrationMapping, PresetOfThePreviousVersionByKind)
{
    // Slot 0 is skipped, leaving the nine items in their order. A value is the item's field
    // counted from 1, and 0 means the item has none.
    auto fields = [](RegistrationKind kind) {
        const RegistrationMapping m = V3PresetMapping(kind);
        return std::vector<int>(m.field.begin() + 1, m.field.end());
    };
    EXPECT_EQ(fields(RegistrationKind::Pupil), std::vector<int>({1, 5, 0, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(fields(RegistrationKind::Staff), std::vector<int>({1, 5, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fields(RegistrationKind::General), std::vector<int>({2, 3, 0, 0, 0, 0, 5, 6, 0}));
}

// Tests the first stage alone. It must log its start before any check can stop it and make the
// patron root in either case.
TEST_F(RegistrationTest, StartMakesTheFolderOfTheKindOrStopsAfterItsLogLine)
{
    struct Case
    {
        RegistrationKind kind;
        QString year;
        RegistrationMapping mapping;
        bool idsFromFile;
        bool started;
        QString folder, stem; // of a started run
        // False for a started run that takes the kind from the file: there the folder depends on
        // each line's ID, so none is made ahead.
        bool folderMade;
        // What the run will really do, which can differ from the request. Asking for IDs from the
        // file has no effect without a field for them, and a run that takes the kind from the file
        // uses them even when not asked.
        bool targetIdsFromFile;
        QString message; // of a stopped run
    } cases[] = {
        {RegistrationKind::Pupil, "2019", {}, true, true, "S19", "100719", true, false, {}},
        {RegistrationKind::Pupil,
         "2019",
         mapping({{ItemId, 1}}),
         true,
         true,
         "S19",
         "100719",
         true,
         true,
         {}},
        {RegistrationKind::Staff, "19", {}, false, true, "T00", "200700", true, false, {}},
        {RegistrationKind::General, "", {}, false, true, "E00", "300700", true, false, {}},
        {RegistrationKind::FromFile,
         "",
         mapping({{ItemId, 2}}),
         false,
         true,
         "S00",
         "100700",
         false,
         true,
         {}},
        {RegistrationKind::Pupil,
         "19",
         {},
         false,
         false,
         {},
         {},
         false,
         false,
         "入学年度を西暦４桁で指定して下さい！"},
        {RegistrationKind::FromFile,
         "",
         {},
         false,
         false,
         {},
         {},
         false,
         false,
         "利用者IDデータへの対応が指定されていません！"},
    };
    for (const Case& c : cases) {
        // Folder and log are both removed, so each case shows what this one start made and logged.
        ASSERT_TRUE(platform::removeTree(tree.host("\\WDORVAGYO\\KASIDASI")));
        ASSERT_TRUE(platform::removeFile(tree.host("\\WDORVAGYO\\LVLGS41\\20190828.log")));
        user.clear();
        RegistrationRequest r;
        r.kind = c.kind;
        r.yearText = c.year;
        r.mapping = c.mapping;
        r.idsFromFile = c.idsFromFile;
        RegistrationTarget target;
        const std::string label = c.year.toStdString() + " " + c.stem.toStdString();
        ASSERT_EQ(StartPatronRegistration(r, settings, target), c.started) << label;
        EXPECT_EQ(logged(), QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"}})) << label;
        // The patron root is made either way.
        EXPECT_TRUE(platform::folderExists(tree.host("\\WDORVAGYO\\KASIDASI"))) << label;
        if (!c.started) {
            EXPECT_EQ(user.texts(), QStringList{c.message});
            // After a refusal nothing is expected of the target, so its contents are not compared.
            continue;
        }
        EXPECT_TRUE(user.texts().isEmpty()) << label;
        EXPECT_EQ(target.folder, c.folder);
        EXPECT_EQ(target.stem, c.stem);
        EXPECT_EQ(target.host, tree.host(Root + c.folder));
        EXPECT_EQ(target.idsFromFile, c.targetIdsFromFile) << label;
        EXPECT_EQ(platform::folderExists(target.host), c.folderMade) << label;
    }
}

TEST_F(RegistrationTest, AutomaticIdsPassOverFilesInUseUnlessOverwriting)
{
    RegistrationRequest r;
    r.yearText = "2019";
    RegistrationTarget target;
    ASSERT_TRUE(StartPatronRegistration(r, settings, target));
    tree.writeCp932(Root + "S19\\1007190001", {"0,1"});
    tree.writeCp932(Root + "S19\\1007190002", {"0,1"});
    tree.writeCp932(Root + "S19\\1007190004", {"0,1"});
    // Holds the last number used, so 0 makes the first candidate 1. NextAutomaticId moves it on.
    int number = 0;
    // Numbers 1 and 2 have files, so 3 is given. No file is made for it; the next call goes on
    // past 4 to 5 because the number has advanced.
    EXPECT_EQ(NextAutomaticId(target, false, number), "1007190003");
    EXPECT_EQ(NextAutomaticId(target, false, number), "1007190005");
    EXPECT_EQ(number, 5);
    number = 0;
    // When overwriting, files in use are no obstacle and the next number is simply taken.
    EXPECT_EQ(NextAutomaticId(target, true, number), "1007190001");
    // One step before the end: the next call gives 9999, and the one after it returns an empty ID
    // because the four digits are used up.
    number = LastAutomaticSerial - 1;
    EXPECT_EQ(NextAutomaticId(target, false, number), "1007199999");
    EXPECT_EQ(NextAutomaticId(target, false, number), "");
}

TEST_F(RegistrationTest, OneLineWritesItsFileAndCountsItsOwnResultOnly)
{
    RegistrationRequest r;
    r.yearText = "2019";
    r.mapping = mapping({{ItemId, 1}, {ItemName, 2}});
    RegistrationTarget target;
    ASSERT_TRUE(StartPatronRegistration(r, settings, target));
    tree.writeCp932(Root + "S19\\1007190001", {"0,1", "7,先客"});
    const QByteArray before = tree.readBytes(Root + "S19\\1007190001");

    // One result is passed to all five calls, so each must add to it without disturbing what the
    // earlier ones left.
    RegistrationResult result;
    int number = 0;
    RegisterPatronLine("x,青木　一郎", r, settings, target, number, result); // automatic: 0001 is in use
    // The target's flag decides where the ID comes from, not the request, so switching it here is
    // enough.
    target.idsFromFile = true;
    RegisterPatronLine("1007190001,上書き", r, settings, target, number, result);
    RegisterPatronLine("12345678,不正", r, settings, target, number, result);
    RegisterPatronLine("2007000009,先生", r, settings, target, number, result);   // not a pupil's ID
    RegisterPatronLine("1007200001,別の年", r, settings, target, number, result); // its folder is made
    EXPECT_EQ(result.resultLog,
              QStringList({"成功：1007190002", "上書中止：1007190001", "ID不正：12345678,不正",
                           "ID不正：2007000009,先生", "成功：1007200001"}));
    EXPECT_EQ(result.successes, 2);
    EXPECT_EQ(result.failures, 3);
    // The last patron went into S20 although the target is S19: an ID from the file brings its own
    // year.
    EXPECT_EQ(result.written, QStringList({Root + "S19\\1007190002", Root + "S20\\1007200001"}));
    EXPECT_EQ(tree.readBytes(Root + "S19\\1007190001"), before);
    // Lines with their own ID take no number, so it stays where the one automatic line left it.
    EXPECT_EQ(number, 2);
    // A line neither shows a message nor writes a log line.
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_EQ(logged().size(), 1);
}

// Tests the last stage on made-up counts, without registering a patron.
TEST_F(RegistrationTest, ReportTellsTheFailuresOnlyWhenThereAreSome)
{
    const QString restart = "登録データを有効にするには、\nこのメニューを再起動する必要があります。";
    RegistrationResult result;
    result.successes = 2;
    ReportPatronRegistration(result);
    EXPECT_EQ(user.texts(), QStringList({"2 件の登録に成功しました。", restart}));
    EXPECT_EQ(logged(), QList<QStringList>({{"202", "107", "利用者登録成功数", "2"},
                                            {"204", "109", "利用者ファイル登録：終了", "－"}}));
    user.clear();
    // Removes the first report's entries, so the next comparison sees the second report alone.
    ASSERT_TRUE(platform::removeFile(tree.host("\\WDORVAGYO\\LVLGS41\\20190828.log")));
    result.failures = 3;
    ReportPatronRegistration(result);
    // The failure message comes between the count of successes and the advice to restart, and its
    // log entry likewise sits between the other two.
    EXPECT_EQ(user.texts(),
              QStringList({"2 件の登録に成功しました。", "3 件の登録失敗・中止があります。", restart}));
    EXPECT_EQ(logged(), QList<QStringList>({{"202", "107", "利用者登録成功数", "2"},
                                            {"203", "108", "利用者登録失敗数", "3"},
                                            {"204", "109", "利用者ファイル登録：終了", "－"}}));
}

// A line that shows nothing in the cells of its mapped items, as the lines of a file picked by
// mistake do, writes no patron and takes no automatic number; a value in any one mapped cell
// registers the line.
TEST_F(RegistrationTest, ALineWithNothingInItsMappedCellsMakesNoPatron)
{
    RegistrationRequest r;
    r.yearText = "2019";
    // Leaves fields 1 and 3 unmapped; the x and y standing there in the lines below must not count
    // as values.
    r.mapping = mapping({{ItemName, 2}, {ItemAddress, 4}, {ItemAccount, 5}});
    const RegistrationResult result = run(
        {
            "PK\x03\x04\x14", // one cell: the mapped ones lie beyond it
            "x,,y,,",         // empty where mapped, values elsewhere
            "x,\t,y,　,",     // a tab and a full-width blank
            "x,,y,,acc5",     // the account alone
            "x,0,y,,",        // a zero is a value
            "x,山田　一,,,",
        },
        r);
    EXPECT_EQ(result.resultLog, QStringList({"ID不正：PK\x03\x04\x14", "ID不正：x,,y,,", "ID不正：x,\t,y,　,",
                                             "成功：1007190001", "成功：1007190002", "成功：1007190003"}));
    EXPECT_EQ(result.failures, 3);
    EXPECT_EQ(result.successes, 3);
    // The three refused lines come first, yet the first patron still gets 0001.
    EXPECT_EQ(files("S19"), QStringList({"1007190001", "1007190002", "1007190003"}));
    // Once a line registers, its mapped items are written even when empty, here name and address.
    // The account alone was enough to register it.
    EXPECT_EQ(tree.readCp932(Root + "S19\\1007190001"),
              QStringList({"0,1", "1,1007190001", "2,0", "3,1", "10,", "7,", "8,", "81,acc5"}));
    EXPECT_TRUE(tree.readCp932(Root + "S19\\1007190002").contains("10,0"));
}

// Only a character that shows counts as a value: no white space, no control or format character,
// and the ID cell only where IDs come from the file, since under automatic IDs it is not written.
TEST_F(RegistrationTest, OnlyACharacterThatShowsInAWrittenCellMakesAPatron)
{
    // Field 1 is the ID cell, so the x at the start of most rows is visible text that must not
    // count under automatic IDs. The two rows with 1007190099 alone differ just in where IDs come
    // from, and so in whether they register.
    struct Case
    {
        const char* what;
        QString line;
        bool registers;
        // The defaults cover most rows: automatic IDs and commas.
        bool idsFromFile = false;
        ImportSeparator separator = ImportSeparator::Comma;
    } cases[] = {
        {"no-break spaces", u"x,\u00a0\u00a0,\u00a0,"_qs, false},
        {"DEL", "x,\x7f,,", false},
        {"C1 controls", u"x,\u0085\u009f,,"_qs, false},
        {"a zero-width space", u"x,\u200b,,"_qs, false},
        {"a byte-order mark", u"x,\ufeff,,"_qs, false},
        {"line and paragraph separators", u"x,\u2028\u2029,,"_qs, false},
        {"a quoted tab", "x,\"\t\",,", false},
        {"a control character of a tab file", "x\t\v\t\t", false, false, ImportSeparator::Tab},
        {"a tab quoted in a tab file", "x\t\"\t\"\t\t", false, false, ImportSeparator::Tab},
        {"the ID cell alone under automatic IDs", "1007190099,,,", false},
        {"the ID cell alone with IDs from the file", "1007190099,,,", true, true},
        {"the account alone", "x,,,acc5", true},
        {"a zero", "x,0,,", true},
        {"a name between no-break spaces", u"x,\u00a0山\u00a0,,"_qs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistrationRequest r;
        r.yearText = "2019";
        r.idsFromFile = c.idsFromFile;
        r.separator = c.separator;
        r.mapping = mapping({{ItemId, 1}, {ItemName, 2}, {ItemAddress, 3}, {ItemAccount, 4}});
        // Files of earlier cases stay in place, so the check below compares the number of files
        // before and after.
        const QStringList before = files("S19");
        const RegistrationResult result = run({c.line}, r);
        EXPECT_EQ(result.successes, int(c.registers));
        EXPECT_EQ(result.failures, int(!c.registers));
        // Fatal, because the next line reads the first entry.
        ASSERT_FALSE(result.resultLog.isEmpty());
        EXPECT_EQ(result.resultLog[0].startsWith("成功："), c.registers) << result.resultLog[0].toStdString();
        EXPECT_EQ(files("S19").size(), before.size() + int(c.registers));
    }
}
