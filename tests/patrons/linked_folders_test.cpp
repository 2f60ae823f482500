// Every writer that walks patron folders, run on a tree whose pupil folder S18 and patron file
// S19\1007190002 are links that point out of it: nothing outside changes and the links stay links.
#include "patrons/entry_save.h"
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/maintenance.h"
#include "patrons/name_index.h"
#include "patrons/pupil_update.h"
#include "patrons/v32_import.h"
#include "tests/patrons/registration_fixture.h"
#include "tests/support/linked_patron_tree.h"

#include <functional>

using namespace patrons;
using foundation::Prompter;
using testsupport::LinkedPatronTree;

namespace {

// The path ends in a backslash so that a patron ID can be appended directly.
const QString LinkedS19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

} // namespace

class LinkedFoldersTest : public testsupport::ImportTest
{
protected:
    // Rows of the patron list as a folder load would give them: the linked patrons included.
    PatronList listOf(std::initializer_list<const char*> ids)
    {
        // Marks alternate by row: the first ID gets the star mark, the second the question mark.
        // The order of the IDs therefore decides which of them a repair that looks for one mark
        // will take up.
        PatronList list;
        int row = 0;
        for (const char* id : ids) {
            list.setCell(row, ColNumber, QString::number(row + 1));
            list.setCell(row, ColId, QString::fromLatin1(id));
            list.setCell(row, ColGrade, QStringLiteral("1"));
            list.setCell(row, ColClass, QStringLiteral("3"));
            list.setCell(row, ColState, row % 2 ? QStringLiteral("?未更新") : QStringLiteral("*未更新"));
            ++row;
        }
        return list;
    }
    PupilUpdateResult update(const QString& folder, QStringList lines)
    {
        PupilUpdateRequest r;
        r.folderName = folder;
        // Mapping values are one-based column numbers. Without a folder name the first column is
        // read as the ID, with one it is read as the patron's name; grade, class and seat stay in
        // columns 2 to 4.
        r.mapping[folder.isEmpty() ? UpdateItemId : UpdateItemName] = 1;
        r.mapping[UpdateItemGrade] = 2;
        r.mapping[UpdateItemClass] = 3;
        r.mapping[UpdateItemSeat] = 4;
        r.nameReplacement = true;
        r.variants = &dictionary;
        CleanImportLines(lines);
        // endLine is the index of the last line, not a count, so it is taken after the cleaning:
        // three lines give 2.
        r.endLine = int(lines.size()) - 1;
        return RunPupilUpdate(lines, r);
    }
    RegistrationResult import(RegistrationKind kind, bool overwrite, bool idsFromFile)
    {
        RegistrationRequest r;
        r.kind = kind;
        r.yearText = QStringLiteral("2018");
        r.overwrite = overwrite;
        r.idsFromFile = idsFromFile;
        // Column 0 means that the file supplies no ID, and the import then numbers the patrons
        // itself.
        r.mapping[ItemId] = idsFromFile ? 1 : 0;
        r.mapping[ItemName] = 2;
        r.mapping[ItemGrade] = 3;
        QStringList lines{"1007180001,新しい　名,2", "1007190002,新しい　名,2", "1007180002,新しい　名,2"};
        CleanImportLines(lines);
        r.endLine = int(lines.size()) - 1;
        RegistrationSettings settings;
        // School 7 and year 2018 match the 007 and 18 inside IDs such as 1007180001, so
        // self-numbered patrons also head for the linked folder S18.
        settings.context.schoolNumber = 7;
        return RegisterPatronsFromFile(lines, r, settings);
    }

    // The base class is built first, so its tree already exists when the links are laid into it,
    // and it outlives this member.
    LinkedPatronTree linked{tree};
};

// The writers run one after another on the same tree, without a reset between them, so an entry
// sees whatever the earlier ones left in the real files.
TEST_F(LinkedFoldersTest, NoWriterChangesAnythingOutsideOrReplacesALink)
{
    const QStringList classes{"3:あさがお組"};
    const struct
    {
        const char* writer;
        std::function<void()> run;
    } writers[] = {
        {"yearly update by ID",
         [&] {
             // With no folder named, patrons are found by ID, and one run meets a file in the
             // linked folder, the linked file and an ordinary file. The success of the third shows
             // that a refused link does not stop the run.
             const PupilUpdateResult r =
                 update({}, {"1007180001,2,1,5", "1007190002,2,1,6", "1007190001,2,1,7"});
             EXPECT_EQ(r.run.resultList,
                       QStringList({"リンクのため更新しません！ id=1007180001", "更新失敗！ n=0",
                                    "リンクのため更新しません！ id=1007190002", "更新失敗！ n=1",
                                    "更新成功　 n=2"}));
             EXPECT_EQ(tree.readCp932(LinkedS19 + "1007190001").mid(4, 3),
                       QStringList({"4,2", "5,1:さくら組", "6,7"}));
         }},
        {"yearly update by name, linked folder",
         [&] {
             // Earlier messages are dropped so that the comparison sees just the refusal. A linked
             // folder stops this run as a whole, hence ran is false.
             user.clear();
             EXPECT_FALSE(update("S18", {"外部　一郎,2,1,5"}).ran);
             EXPECT_EQ(user.texts(), QStringList{"指定のフォルダーはリンクのため、更新できません！"});
         }},
        {"yearly update by name, linked file",
         [&] {
             // S19 itself is a real folder, so the run goes ahead and passes over the one linked
             // file, reporting it by its full path instead of its ID.
             const PupilUpdateResult r = update("S19", {"外部　花子,2,1,5"});
             EXPECT_TRUE(r.run.resultList.contains("リンクのため更新しません！ " + LinkedS19 + "1007190002"));
             EXPECT_EQ(r.run.updated, 0);
         }},
        {"grade repair",
         [&] {
             // 1007180001 comes first and so carries the star mark that the grade repair acts on.
             PatronList list = listOf({"1007180001", "1007190002"});
             EXPECT_EQ(RepairPupilGrades(list, "2").done, 0);
         }},
        {"marking of not-updated pupils",
         [&] {
             // Here the second row counts: 1007180002 has the question mark that the marking acts
             // on, and its file lies behind the linked folder.
             PatronList list = listOf({"1007190002", "1007180002"});
             EXPECT_EQ(MarkPupilsUpdated(list).done, 0);
         }},
        {"class-field repair",
         [&] {
             for (const char* folder : {"S18", "S19"}) {
                 PatronList list = listOf({"1007180001", "1007190002"});
                 // Each call asks for confirmation, so one answer is queued per folder. The class
                 // column "3" occurs in "3:あさがお組", which makes the rows candidates for repair; the
                 // count of 0 is then not due to an unknown class.
                 user.queueAnswer(Prompter::Answer::Yes);
                 EXPECT_EQ(RepairClassFields(list, folder, classes), (BulkResult{BulkOutcome::Ran, 0}))
                     << folder;
             }
         }},
        {"folder deletion",
         [&] {
             // The answer is Yes, so the refusal cannot come from the prompt.
             user.queueAnswer(Prompter::Answer::Yes);
             EXPECT_EQ(DeleteChosenFolder("S18", {}).outcome, BulkOutcome::Refused);
         }},
        {"name index",
         [&] {
             // Nothing is compared here; the check after each writer shows whether building or
             // removing the index reached through a link.
             PatronNameIndex index;
             for (const char* folder : {"S18", "S19"}) {
                 index.BuildIndexForFolder(folder);
                 index.RemoveFolderFromIndex(folder);
             }
         }},
        {"file import overwriting, IDs from the file",
         [&] {
             const RegistrationResult r = import(RegistrationKind::Pupil, true, true);
             EXPECT_EQ(r.resultLog,
                       QStringList({"書込失敗：1007180001", "書込失敗：1007190002", "書込失敗：1007180002"}));
         }},
        {"file import without overwriting, IDs from the file",
         [&] { EXPECT_EQ(import(RegistrationKind::FromFile, false, true).successes, 0); }},
        {"file import numbered into the linked folder",
         [&] {
             // Both overwrite settings are tried, as neither may let a self-numbered patron
             // through the linked folder.
             EXPECT_EQ(import(RegistrationKind::Pupil, true, false).successes, 0);
             EXPECT_EQ(import(RegistrationKind::Pupil, false, false).successes, 0);
         }},
        {"version-3.2 import",
         [&] {
             QStringList written;
             const QList<V32ImportLine> lines18{{"1007180001", {"0,1", "1,1007180001", "7,新しい　名"}},
                                                {"1007180009", {"0,1", "1,1007180009", "7,新しい　名"}}};
             EXPECT_EQ(WriteV32ImportLines(lines18, V32Kind::Pupil, "18", written), 0);
             const QList<V32ImportLine> lines19{{"1007190002", {"0,1", "1,1007190002", "7,新しい　名"}}};
             EXPECT_EQ(WriteV32ImportLines(lines19, V32Kind::Pupil, "19", written), 0);
         }},
        {"single entry",
         [&] {
             EntrySave save;
             save.folderName = "S19";
             save.id = "1007190002";
             save.gradeText = "2";
             // The callbacks give fixed answers: row 1 for whatever ID is asked, and a new name
             // and grade that would show up in the file if the save went through.
             save.listedRow = [](const QString&) { return 1; };
             save.values = [] {
                 EntryValues v;
                 v.grade = "2";
                 v.name = "新しい　名";
                 return v;
             };
             EXPECT_EQ(SavePatronEntry(save).result, EntrySaveResult::NotSaved);
         }},
    };
    // The outside files and the links are checked after every single writer, and the trace names
    // it, so a failure points to the writer that caused it.
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        w.run();
        linked.expectUntouched();
    }
}
