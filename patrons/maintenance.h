#pragma once
// The bulk maintenance of the listed folder in the main window: the repair of "*未更新" pupils to a
// chosen grade and the marking of "?未更新" pupils as updated (results in list column 7, failures
// logged), the deletion of a whole patron folder with its patrons and their my-page accounts, and
// the rewrite of old class fields (the class name alone) to "<number>:<name>". Messages and
// questions go through the Prompter; the list is the main window's PatronList.
#include "patrons/patron_list.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace patrons {

inline const QString RepairDoneText = QStringLiteral("更新済み");
inline const QString RepairFailedText = QStringLiteral("更新失敗");
inline const QString RepairBadIdText = QStringLiteral("ID不正");

struct RepairCounts
{
    int done = 0;
    int failed = 0;
    int badIds = 0;
};
// Rows 0 to 4999 whose state column holds "*": the pupil's grade becomes `grade` and the pupil is
// marked updated. Log line 115 for each failure.
[[nodiscard]] RepairCounts RepairPupilGrades(PatronList& list, const QString& grade);
// Rows 0 to 4999 whose state column holds "?": marked updated, grade untouched. Log line 116.
[[nodiscard]] RepairCounts MarkPupilsUpdated(PatronList& list);

// How a bulk job of the listed folder that asks first ended.
enum class BulkOutcome {
    Ran = 0,
    Refused = -1,  // nothing to work on (no folder chosen, a linked folder, nothing listed)
    Declined = -2, // the user said no
};
struct BulkResult
{
    BulkOutcome outcome = BulkOutcome::Ran;
    int count = 0; // the patron files it deleted or changed

    bool operator==(const BulkResult&) const = default;
};

// Deletes the folder chosen in the main window: asks, deletes its userkasi.lvi, its patron files
// and their my-page accounts (and every other file), calls `resetMainWindow` (the list reset and the
// folder taken out of the choice), then removes the folder itself. The count is the patron files
// deleted.
[[nodiscard]] BulkResult DeleteChosenFolder(const QString& folder,
                                            const std::function<void()>& resetMainWindow);

// "<n>:<name>" classes are the new form: a leading number of at least 1 and a colon.
bool isNewClassField(const QString& classText);
// Rewrites the old class fields of the listed pupils of `folder` after the question; the count is
// the patron files changed.
[[nodiscard]] BulkResult RepairClassFields(PatronList& list, const QString& folder,
                                           const QStringList& classEntries);

} // namespace patrons
