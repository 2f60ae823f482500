#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/entry_save.h"
#include "patrons/patron_file_write.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace patrons;

namespace {

const QString kFolder = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");
const QString kNotSaved = QStringLiteral("保存できませんでした！");

class EntrySaveTest : public ::testing::Test
{
protected:
    EntrySaveTest()
    {
        foundation::session().school.highestGrade = 6;
        foundation::session().terminal.terminalNumber = 7;
        tree.writeCp932(kFolder + "1007190001",
                        {"0,1", "1,1007190001", "3,1", "4,1", "7,青木　一郎", "81,aoki"});
        tree.writeCp932(kFolder + "1007190005", {"0,0", "1,1007190005", "3,1", "7,削除　済子"});
    }
    // A pupil's save of `id` in S19; 1007190001 is listed in row 0, nothing else is.
    EntrySave pupil(const QString& id, const QString& grade = QStringLiteral("2"))
    {
        EntrySave s;
        s.folderName = QStringLiteral("S19");
        s.id = id;
        s.gradeText = grade;
        s.listedRow = [](const QString& listed) { return listed == QLatin1String("1007190001") ? 0 : -1; };
        s.values = [this, grade] {
            ++valuesRead;
            EntryValues v;
            v.grade = grade;
            v.classText = QStringLiteral("3");
            v.seat = QStringLiteral("15");
            v.name = QStringLiteral("青木　一郎");
            v.enteredName = QStringLiteral("青木　一郎");
            return v;
        };
        return s;
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 8, 28), QTime(10, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    int valuesRead = 0;
};

} // namespace

TEST_F(EntrySaveTest, RefusalsTouchNoFileAndReadNoField)
{
    const QByteArray listed = tree.readBytes(kFolder + "1007190001");
    struct Case
    {
        const char* what;
        EntrySave save;
        int result;
        QString message;
    };
    EntrySave noFolder = pupil("1007190002");
    noFolder.folderName.clear();
    const QString badId = QStringLiteral("ＩＤは１０桁の数字で入力して下さい！");
    const Case cases[] = {
        {"no folder open", noFolder, EntryBadId, badId},
        {"nine digits", pupil("100719000"), EntryBadId, badId},
        {"a path in the ID", pupil("..\\100719"), EntryBadId, badId},
        {"grade 0", pupil("1007190002", "0"), EntryBadGrade,
         QStringLiteral("学年は、1～6 の数字で入力して下さい！")},
        {"grade above the school", pupil("1007190002", "7"), EntryBadGrade,
         QStringLiteral("学年は、1～6 の数字で入力して下さい！")},
        {"a file the list does not show", pupil("1007190005"), EntryNotListed,
         QStringLiteral("このＩＤの利用者データは既に存在します！")},
    };
    for (const Case& c : cases) {
        user.clear();
        valuesRead = 0;
        const EntrySaveOutcome out = SavePatronEntry(c.save);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(user.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(valuesRead, 0) << c.what;
    }
    EXPECT_FALSE(tree.exists(kFolder + "1007190002"));
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    EXPECT_EQ(tree.readCp932(kFolder + "1007190005").value(3), "7,削除　済子");
}

TEST_F(EntrySaveTest, UpdateRewritesThePanelsKeysAndCreateWritesANewFile)
{
    EntrySaveOutcome out = SavePatronEntry(pupil("1007190001"));
    EXPECT_EQ(out.result, EntryUpdated);
    EXPECT_EQ(out.row, 0);
    EXPECT_EQ(tree.readCp932(kFolder + "1007190001"),
              QStringList({"0,1", "1,1007190001", "3,1", "4,2", "7,青木　一郎", "81,aoki", "5,3", "6,15",
                           "10,青木　一郎", "12,3,15"}));

    out = SavePatronEntry(pupil("1007190002"));
    EXPECT_EQ(out.result, EntryCreated);
    EXPECT_EQ(out.row, -1);
    EXPECT_EQ(tree.readCp932(kFolder + "1007190002").mid(0, 5),
              QStringList({"0,1", "1,1007190002", "2,0", "3,1", "4,2"}));
    EXPECT_EQ(listedEntryOf("1007190002", out.values).seat, "15");
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_EQ(valuesRead, 2);
}

TEST_F(EntrySaveTest, AHeldPatronOrAFailedWriteSavesNothing)
{
    const QByteArray listed = tree.readBytes(kFolder + "1007190001");
    foundation::session().system.exclusiveLevel = 2;
    tree.writeBytes("\\WDORVAGYO\\HAITA41\\1007190001_H.txt", "5\r\n"); // terminal 5 keeps the patron
    EXPECT_EQ(SavePatronEntry(pupil("1007190001")).result, EntryLocked);
    EXPECT_EQ(
        user.texts(),
        QStringList{"この利用者のデータは、他の端末で使用中です！\nしばらくしてから、もう一度保存して下さい。"
                    "\n（使用中の端末：5）"});
    EXPECT_EQ(valuesRead, 0);
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    EXPECT_EQ(tree.readBytes("\\WDORVAGYO\\HAITA41\\1007190001_H.txt"), QByteArray("5\r\n"));

    user.clear();
    foundation::session().system.exclusiveLevel = 0;
    for (const char* id : {"1007190001", "1007190002"}) {
        testsupport::FailingReplaceFile failing;
        failing.ops().write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        EXPECT_EQ(SavePatronEntry(pupil(QString::fromLatin1(id))).result, EntryNotSaved) << id;
    }
    EXPECT_EQ(user.texts(), QStringList({kNotSaved, kNotSaved}));
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    EXPECT_FALSE(tree.exists(kFolder + "1007190002"));
}

TEST(RewritePatronFile, StartsFromTheFileOrFromNothingAndWritesOnlyAChange)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    const QString path = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\1007190001");
    const QString host = platform::resolvePath(path);
    const auto setName = [](QStringList& lines) {
        setPatronKeyLine(lines, KeyName, QStringLiteral("新しい　名前"));
        return true;
    };
    // No file: the file's lines cannot be changed, and nothing is made.
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, setName), PatronNotRead);
    EXPECT_FALSE(tree.exists(path));
    EXPECT_EQ(RewritePatronFile(QString(), PatronLinesFrom::Nothing, setName), PatronNotRead);

    tree.writeBytes(path, testsupport::iconvCp932("0,1\r\n7,古い　名前\r\n99,x"));
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, setName), PatronWritten);
    EXPECT_EQ(tree.readBytes(path), testsupport::iconvCp932("0,1\r\n7,新しい　名前\r\n99,x\r\n"));

    const QByteArray before = tree.readBytes(path);
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, [](QStringList&) { return false; }),
              PatronUnchanged);
    EXPECT_EQ(tree.readBytes(path), before);
    {
        testsupport::FailingReplaceFile failing;
        failing.ops().rename = [](const char*, const char*) { return EACCES; };
        EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::Nothing, setName), PatronNotWritten);
    }
    EXPECT_EQ(tree.readBytes(path), before);
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::Nothing, setName), PatronWritten);
    EXPECT_EQ(tree.readBytes(path), testsupport::iconvCp932("7,新しい　名前\r\n"));
}
