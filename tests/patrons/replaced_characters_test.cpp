// An imported name with a character code page 932 cannot hold is stored with "?" in its place; the
// result says so on a line of its own after the patron's success line, which keeps its text.
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/pupil_update.h"
#include "patrons/v32_import.h"
#include "tests/patrons/registration_fixture.h"

#include <functional>

using namespace patrons;

namespace {

const QString ReplacedS19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

// Builds the extra line expected for one ID. Whole result lists are compared below, so it must
// match the writers' text character for character.
QString replacedLine(const char* id)
{
    return QStringLiteral("文字置換：%1（保存できない文字を「?」にしました）").arg(QLatin1String(id));
}

} // namespace

// Sends a single patron through the registration, the update or the version-3.2 writer, and each
// helper hands back only the result lines. The constructor stores patron 1007190001 because an
// update needs a file to change; the other two writers make new files.
class ReplacedCharactersTest : public testsupport::ImportTest
{
protected:
    ReplacedCharactersTest()
    {
        tree.writeCp932(ReplacedS19 + "1007190001",
                        {"0,1", "1,1007190001", "3,1", "4,1", "5,1", "6,1", "7,吉田　一郎"});
    }
    // Takes "ID,name": column 1 gives the ID, so no start number is set. Line numbers count from 0
    // and the end line is included, so endLine 0 covers the one line given.
    QStringList registration(const QString& line)
    {
        RegistrationRequest r;
        r.yearText = QStringLiteral("2019");
        r.idsFromFile = true;
        r.mapping[ItemId] = 1;
        r.mapping[ItemName] = 2;
        QStringList lines{line};
        CleanImportLines(lines);
        r.endLine = 0;
        RegistrationSettings settings;
        settings.context.schoolNumber = 7;
        return RegisterPatronsFromFile(lines, r, settings).resultLog;
    }
    // With an empty folder name the patron is found by the ID in column 1. With "S19" he is found
    // by name in that folder, so the by-name case can leave its ID column empty.
    QStringList update(const QString& folder, const QString& line)
    {
        PupilUpdateRequest r;
        r.folderName = folder;
        r.mapping[UpdateItemId] = 1;
        r.mapping[UpdateItemName] = 2;
        r.nameReplacement = true;
        r.variants = &dictionary;
        QStringList lines{line};
        CleanImportLines(lines);
        r.endLine = 0;
        return RunPupilUpdate(lines, r).run.resultList;
    }
    // Hands a finished record straight to the writer, without converting a name file, and expects
    // a count of one file. For this writer the success line is the path of the file.
    QStringList v32(const QString& id, const QString& name)
    {
        QStringList written;
        QStringList results;
        EXPECT_EQ(WriteV32ImportLines({{id, {"0,1", "1," + id, "7," + name}}}, V32Kind::Pupil, "19", written,
                                      &results),
                  1);
        return results;
    }
};

TEST_F(ReplacedCharactersTest, ANameStoredWithQuestionMarksGetsAFurtherResultLine)
{
    const struct
    {
        const char* writer;
        std::function<QStringList()> run;
        QStringList results;
        QString id;
        QString nameLine; // as stored
    } cases[] = {
        {"file import",
         [&] { return registration("1007190005,𠮷田　花子"); },
         {"成功：1007190005", replacedLine("1007190005")},
         "1007190005",
         "7,?田　花子"},
        {"file import, a name it can hold",
         [&] { return registration("1007190006,吉田　花子"); },
         {"成功：1007190006"},
         "1007190006",
         "7,吉田　花子"},
        {"update from a file by ID",
         [&] { return update({}, "1007190001,𠮷田　一郎"); },
         {"更新成功　 n=0", replacedLine("1007190001")},
         "1007190001",
         "7,?田　一郎"},
        {"update from a file by name",
         [&] { return update("S19", ",?田　一郎𠮷"); }, // the patron as the case before left it
         {"更新成功　 n=0", replacedLine("1007190001")},
         "1007190001",
         "7,?田　一郎?"},
        {"version-3.2 import",
         [&] { return v32("1007190007", "𠮷田　三郎"); },
         {ReplacedS19 + "1007190007", replacedLine("1007190007")},
         "1007190007",
         "7,?田　三郎"},
        {"version-3.2 import, a name it can hold",
         [&] { return v32("1007190008", "吉田　四郎"); },
         {ReplacedS19 + "1007190008"},
         "1007190008",
         "7,吉田　四郎"},
    };
    // The cases share one tree and run in table order: the by-name update starts from the name the
    // by-ID update stored, so these two must stay in sequence.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        EXPECT_EQ(c.run(), c.results);
        // 𠮷 is two UTF-16 units but is stored as one "?". The file is checked as well as the
        // result, since a reported replacement still counts as a stored patron.
        EXPECT_TRUE(tree.readCp932(ReplacedS19 + c.id).contains(c.nameLine))
            << tree.readCp932(ReplacedS19 + c.id).join('|').toStdString();
    }
}
