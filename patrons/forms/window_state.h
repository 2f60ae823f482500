#pragma once
// PatronWindowState, the patron window's data of one run, shared by its panels and menus: the
// patron list, the school year and the variant dictionary read at start, the open folder and the
// chosen row with the name as entered.
//
//   PatronWindowState state;          // held by the window, handed to each part
//   state.context();                  // the school's values as the ID rules take them
#include "patrons/patron_folders.h"
#include "patrons/patron_list.h"
#include "patrons/variant_dictionary.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace patrons {

struct PatronWindowState
{
    PatronList list;
    SchoolYearValues year;
    VariantDictionary variants;

    // The open folder.
    QString folderName;
    PatronKind kind = PatronKind::Pupil;
    QString yearText;
    int expectedGrade = 0;
    int listedCount = 0;
    int firstFreeSerial = 0;

    // The chosen row.
    int selectedRow = 0;
    int clickedRow = -1;
    QString enteredName;
    QString loadedName; // the name cell of the selected patron, to tell an edited name
    bool nameFromRow = false;
    QString loadedId; // the patron whose row was chosen, and its file's bytes then
    std::optional<QByteArray> loadedBytes;

    PatronContext context() const;
    QString folderPath() const; // \WDORVAGYO\KASIDASI\<folder>
    QString patronPath(const QString& id) const;
    // The row of a listed patron of the open folder, -1 for none.
    int rowOfId(const QString& id) const;
    bool nameEdited(const QString& nameField) const;
    void clearNameState();
};

} // namespace patrons
