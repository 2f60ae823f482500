#pragma once
// One of the three entry panels below the patron list of lv41user: pupils (Ptouroku1: Eid, Enen,
// Ekumi, Eseki, Ename, CBseitoS, Badd, and beside it the class-name panel Pclassname with CBclname
// and Bsetclass), staff (Ptouroku2: Eid2, CBkyouka, Ename2, Badd2) and general users (Ptouroku3:
// Eid3, Ename3, Eyuubin, Bpost, Eadrs, Etel, Badd3). The panel owns its fields: it shows a row of
// the list in them, collects them for a save, saves (SavePatronEntry), proposes the next free ID and
// clears what each step clears. What differs by kind is set once, where the panel is built.
//
//   auto* pupils = new PatronEntryPanel(PatronKind::Pupil, state, geometry, central);
//   connect(pupils, &PatronEntryPanel::listChanged, list, &PatronListPanel::refreshGrid);
#include "patrons/patron_entry.h"
#include "patrons/patron_file.h"
#include "patrons/patron_list.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace foundation {
class FocusNextOnEnter;
} // namespace foundation

namespace patrons {

struct PatronWindowState;

class PatronEntryPanel : public QWidget
{
    Q_OBJECT
public:
    PatronEntryPanel(PatronKind kind, PatronWindowState& state, const QRect& geometry, QWidget* parent);

    PatronKind kind() const { return m_kind; }
    QLineEdit* idField() const { return m_id; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    // Pupils.
    QLineEdit* gradeField() const { return m_grade; }
    QLineEdit* classField() const { return m_class; }
    QLineEdit* seatField() const { return m_seat; }
    QComboBox* pupilChoice() const { return m_pupilChoice; }
    QWidget* classNamePanel() const { return Pclassname; }
    void setClassNames(const QStringList& entries);
    // Staff.
    QComboBox* affiliationChoice() const { return m_affiliation; }
    void setAffiliations(const QStringList& entries);
    QStringList affiliations() const;
    // General users.
    QLineEdit* postcodeField() const { return m_postcode; }
    QPushButton* postcodeButton() const { return m_postcodeButton; }
    QLineEdit* addressField() const { return m_address; }
    QLineEdit* contactField() const { return m_contact; }

    // Fills the fields of the kind from a row of the list and shows the panel; a pupil's choice
    // gets the row's history entries.
    void showRow(const PatronList& list, int row);
    // A pupil's grade-history choice empties at every click in the list.
    void clearHistory();
    // The ID offered for a new patron, the panel shown and its first field focused: after a folder
    // was opened, or after "利用者の追加".
    void offerFolderId(const QString& id);
    void offerNewId(const QString& id);
    // The class-name panel beside the pupils' panel, for the folder chosen.
    void showClassNamesFor(PatronKind folderKind);
    // The fields as a save writes them; the name as entered is the window's.
    EntryValues values(const QString& enteredName) const;
    // The fields an update or a deletion empties: all of the panel's, the affiliation unchosen.
    void clearAfterUpdate();
    // The fields a new patron's save empties; the ID stays for the next free one.
    void clearAfterCreate();
    // The fields "中止" empties, and the panel hidden.
    void cancel();

    // Handlers.
    void saveClick(); // Badd, Badd2 or Badd3: an update of the listed patron, else a new patron
    bool ProposeNextFreeId();
    void CBclnameClick();
    void EkumiExit();
    void BsetclassClick();
    int LookupPostcode(const QString& postcode);
    void BpostClick();
    void EyuubinKeyPress(int key);

Q_SIGNALS:
    void listChanged();      // the list's rows changed: the grid and the count show them again
    void gradeBehindSaved(); // a pupil saved below the folder's grade
    void entryStarted();     // the checks passed and the save goes on: no deletion now

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPupil();
    void buildStaff();
    void buildGeneral();
    EntryValues collect(); // the name as entered and the class label settled, then the values

    PatronKind m_kind;
    PatronWindowState& m_state;
    foundation::FocusNextOnEnter* m_enter = nullptr;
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
    QWidget* Pclassname = nullptr;
    QComboBox* CBclname = nullptr;
    QString m_clipboardBuffer;

    // What differs by kind, set where the panel is built.
    QWidget* m_folderFocus = nullptr;  // focused when a folder's first free ID is offered
    QWidget* m_newFocus = nullptr;     // focused when "利用者の追加" offers an ID
    QWidget* m_createdFocus = nullptr; // focused when the next free ID follows a new patron
    QList<QLineEdit*> m_cancelled;     // emptied by "中止"
    QList<QLineEdit*> m_noFreeId;      // emptied when no free ID is left
    bool m_noFreeIdForgetsName = true; // ... and the name as entered with them
    const char* m_noFreeIdEvent = "108";
};

} // namespace patrons
