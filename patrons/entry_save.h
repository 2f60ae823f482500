#pragma once
// The save of one entry panel of patron management (the single entry), apart from the widgets:
// the ID, grade and name checks, the patron's lock when locking is on, then an update of the listed
// patron's file (re-read just before it is written) or a new patron file, each through
// RewritePatronFile. An ID is refused when any folder of the same ID prefix has its file. Messages go through
// the Prompter; the window reads its fields into EntryValues when `values` is called and shows the outcome
// afterwards.
//
//   EntrySave save{kind, folderName, id, gradeText};
//   save.listedRow = [&](const QString& id) { return rowOfId(id); };
//   save.values = [&] { return valuesOfTheFields(); };
//   const EntrySaveOutcome out = SavePatronEntry(save);
#include "patrons/patron_entry.h"
#include "patrons/patron_list.h"

#include <QString>

#include <QByteArray>

#include <functional>
#include <optional>

namespace patrons {

struct EntrySave
{
    PatronKind kind = PatronKind::Pupil;
    QString folderName; // the open folder ("S19"); empty when none is open
    QString id;
    QString gradeText; // pupils: 1 to the school's highest grade (at most 12)
    QString typedName; // the name field as typed: refused when code page 932 cannot hold it
    // The bytes of the patron's file when its row was chosen; the save refuses to write over a
    // file whose bytes differ from them (another terminal changed it meanwhile).
    std::optional<QByteArray> loadedBytes;
    // The list row of a listed patron of the open folder, -1 for an ID the list does not show.
    std::function<int(const QString& id)> listedRow;
    // Called once the checks pass and the lock is held: the values to write.
    std::function<EntryValues()> values;
};

enum class EntrySaveResult {
    Updated = 0,    // the listed patron's file was rewritten
    Created = 1,    // a new patron file was written
    BadId = -1,     // no folder open, or not a ten-digit ID
    BadGrade = -2,  // a pupil's grade outside the school
    NotListed = -3, // a file of this ID exists that the list does not show: never overwritten
    NotSaved = -4,  // the file could not be read or written
    BadName = -5,   // the name holds a character code page 932 cannot hold
    Changed = -6,   // the file changed since its row was chosen
    NotClean = -7,  // the file did not read cleanly and the user kept it
    Locked = -999,  // another terminal holds the patron
};

struct EntrySaveOutcome
{
    EntrySaveResult result = EntrySaveResult::NotSaved;
    int row = -1;       // the listed row of an update
    EntryValues values; // what was written (for the list row)
};

[[nodiscard]] EntrySaveOutcome SavePatronEntry(const EntrySave& save);

// The list row a new patron's file gives: the cleaned values as the file holds them.
PatronEntry listedEntryOf(const QString& id, const EntryValues& values);

// The list row of an updated patron, as a new patron's row shows the values; a pupil's state cell
// becomes "*未更新" when the grade is below the folder's expected grade, else empty. True when it
// was marked so. Nothing for a row below 0.
bool RefreshListedRow(PatronList& list, int row, PatronKind kind, const QString& id,
                      const EntryValues& values, int expectedGrade);

} // namespace patrons
