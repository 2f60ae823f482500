// Another terminal writes a patron file of the same ID after a writer checked that there is none
// and before it writes its own: the step is injected while the writer's temporary is written. A
// write that means to create a file never replaces the other one; with overwriting ticked the
// import replaces it as before.
#include "patrons/entry_save.h"
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/v32_import.h"
#include "tests/patrons/registration_fixture.h"

#include <unistd.h>

#include <functional>

using namespace patrons;

namespace {

const QString RaceS19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

} // namespace

class NewPatronFileRaceTest : public testsupport::ImportTest
{
protected:
    NewPatronFileRaceTest()
    {
        foundation::session().school.highestGrade = 6;
        foundation::session().terminal.terminalNumber = 7;
        tree.makeFolder(RaceS19);
    }
    // The other terminal's file of `id`, written once while the first write of a file holding
    // "1,<id>" is under way.
    void otherTerminalWrites(const QString& id)
    {
        m_other = otherBytes(id);
        steps.ops().write = [this, id](int fd, const char* data, size_t size) {
            if (!m_raced && QByteArray(data, qsizetype(size)).contains(("1," + id).toLatin1())) {
                m_raced = true;
                tree.writeBytes(RaceS19 + id, m_other);
            }
            return ::write(fd, data, size);
        };
    }
    static QByteArray otherBytes(const QString& id)
    {
        return ("0,1\r\n1," + id + "\r\n7,other terminal\r\n").toLatin1();
    }
    RegistrationResult import(const QString& line, bool idsFromFile, bool overwrite)
    {
        RegistrationRequest r;
        r.yearText = QStringLiteral("2019");
        r.idsFromFile = idsFromFile;
        r.overwrite = overwrite;
        r.mapping[ItemId] = idsFromFile ? 1 : 0;
        r.mapping[ItemName] = idsFromFile ? 2 : 1;
        QStringList lines{line};
        CleanImportLines(lines);
        r.endLine = 0;
        RegistrationSettings settings;
        settings.context.schoolNumber = 7;
        return RegisterPatronsFromFile(lines, r, settings);
    }

    testsupport::FailingReplaceFile steps;
    QByteArray m_other;
    bool m_raced = false;
};

TEST_F(NewPatronFileRaceTest, AFileWrittenSinceTheCheckIsNeverReplaced)
{
    const struct
    {
        const char* writer;
        QString id; // the ID the other terminal writes
        std::function<void()> run;
        bool replaced; // the writer's file stands in the end (overwriting ticked)
    } cases[] = {
        {"file import, IDs from the file", "1007190005",
         [&] {
             const RegistrationResult r = import("1007190005,新入　一郎", true, false);
             EXPECT_EQ(r.resultLog, QStringList{"上書中止：1007190005"});
             EXPECT_EQ(r.failures, 1);
             EXPECT_EQ(r.successes, 0);
         },
         false},
        {"file import, automatic numbers", "1007190001",
         [&] {
             const RegistrationResult r = import("新入　二郎", false, false);
             EXPECT_EQ(r.resultLog, QStringList{"成功：1007190002"}); // the next free number
             EXPECT_EQ(r.failures, 0);
             EXPECT_EQ(tree.readCp932(RaceS19 + "1007190002").value(1), "1,1007190002");
         },
         false},
        {"file import overwriting", "1007190006",
         [&] {
             EXPECT_EQ(import("1007190006,新入　三郎", true, true).resultLog,
                       QStringList{"成功：1007190006"});
         },
         true},
        {"version-3.2 import", "1007190003",
         [&] {
             QStringList written;
             QStringList results;
             const QList<V32ImportLine> lines{{"1007190003", {"0,1", "1,1007190003", "7,山田　太郎"}}};
             EXPECT_EQ(WriteV32ImportLines(lines, V32Kind::Pupil, "19", written, &results), 0);
             EXPECT_TRUE(written.isEmpty());
             EXPECT_EQ(results, QStringList{"上書中止：1007190003"});
         },
         false},
        {"new patron of the entry", "1007190004",
         [&] {
             EntrySave save;
             save.folderName = "S19";
             save.id = "1007190004";
             save.gradeText = "1";
             save.listedRow = [](const QString&) { return -1; };
             save.values = [] {
                 EntryValues v;
                 v.grade = "1";
                 v.name = "新入　四郎";
                 return v;
             };
             user.clear();
             EXPECT_EQ(SavePatronEntry(save).result, EntrySaveResult::NotListed);
             EXPECT_EQ(user.texts(), QStringList{"このＩＤの利用者データは既に存在します！"});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        m_raced = false;
        otherTerminalWrites(c.id);
        c.run();
        EXPECT_TRUE(m_raced);
        EXPECT_EQ(tree.readBytes(RaceS19 + c.id) == otherBytes(c.id), !c.replaced);
    }
}
