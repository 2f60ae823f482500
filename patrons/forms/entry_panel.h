#pragma once
// One of the three entry panels below the patron list of lv41user: pupils (Ptouroku1: Eid, Enen,
// Ekumi, Eseki, Ename, CBseitoS, Badd), staff (Ptouroku2: Eid2, CBkyouka, Ename2, Badd2) and
// general users (Ptouroku3: Eid3, Ename3, Eyuubin, Bpost, Eadrs, Etel, Badd3). The main window
// connects the controls to its handlers; the panel shows a row of the list in its fields and knows
// which fields a save reads and which it empties afterwards.
#include "patrons/patron_entry.h"
#include "patrons/patron_file.h"
#include "patrons/patron_list.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace patrons {

class PatronEntryPanel : public QWidget
{
    Q_OBJECT
public:
    PatronEntryPanel(PatronKind kind, const QRect& geometry, QWidget* parent);

    PatronKind kind() const { return m_kind; }
    QLineEdit* idField() const { return m_id; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    // Pupils.
    QLineEdit* gradeField() const { return m_grade; }
    QLineEdit* classField() const { return m_class; }
    QLineEdit* seatField() const { return m_seat; }
    QComboBox* pupilChoice() const { return m_pupilChoice; }
    // Staff.
    QComboBox* affiliationChoice() const { return m_affiliation; }
    // General users.
    QLineEdit* postcodeField() const { return m_postcode; }
    QPushButton* postcodeButton() const { return m_postcodeButton; }
    QLineEdit* addressField() const { return m_address; }
    QLineEdit* contactField() const { return m_contact; }

    // Fills the fields of the kind from a row of the list and shows the panel; a pupil's choice
    // gets the row's history entries.
    void showRow(const PatronList& list, int row);
    // The fields as a save writes them; the name as entered is the window's.
    EntryValues values(const QString& enteredName) const;
    // The fields an update empties: all of the panel's, the affiliation unchosen.
    void clearAfterUpdate();
    // The fields a new patron's save empties; the ID stays for the next free one.
    void clearAfterCreate();

private:
    PatronKind m_kind;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_save = nullptr;
    QLineEdit* m_grade = nullptr;
    QLineEdit* m_class = nullptr;
    QLineEdit* m_seat = nullptr;
    QComboBox* m_pupilChoice = nullptr;
    QComboBox* m_affiliation = nullptr;
    QLineEdit* m_postcode = nullptr;
    QPushButton* m_postcodeButton = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_contact = nullptr;
};

} // namespace patrons
