/*
 * Answers questions about the open folder and the chosen row from the window's own data, and
 * gathers the school's values from the session.
 */
#include "patrons/forms/window_state.h"

#include "foundation/session.h"
#include "platform/paths.h"

namespace patrons {

PatronContext PatronWindowState::context() const
{
    const foundation::Session& s = foundation::session();
    PatronContext c;
    c.schoolNumber = s.school.number;
    c.highestGrade = s.school.highestGrade;
    c.classes = s.school.classes;
    c.seats = s.school.seats;
    c.barcodeMode = s.system.patronBarcodeFormat.value(0);
    // Without a second entry in the format list, the ID length falls back to 10.
    c.patronIdDigits = s.system.patronBarcodeFormat.value(1, 10);
    return c;
}

QString PatronWindowState::folderPath() const
{
    return patronFolderPath(folderName);
}

QString PatronWindowState::patronPath(const QString& id) const
{
    return platform::joinPath(folderPath(), id);
}

int PatronWindowState::rowOfId(const QString& id) const
{
    // The first free row ends the search, so patrons must fill the list from row 0 without gaps.
    for (int row = 0; row < PatronRowLimit && !list.rowFree(row); ++row)
        if (list.cell(row, ColId) == id) return row;
    return -1;
}

bool PatronWindowState::nameEdited(const QString& nameField) const
{
    // A name that did not come from a row counts as edited, even when it equals loadedName.
    return !nameFromRow || nameField != loadedName;
}

void PatronWindowState::clearNameState()
{
    enteredName.clear();
    loadedName.clear();
    nameFromRow = false;
}

} // namespace patrons
