#pragma once
// The main window of patron management (lv41user): its creation runs the program's start, then it
// lists the patrons of one folder in the grid SGuser and carries the entry panels of pupils, staff
// and general users, the deletion, the list output and the small panels. Controls carry the names
// the handlers refer to (objectName). Dialogs of the start modes "kf" and "kk" are handed in by
// setStartDialogs once they exist; until then those modes only skip the class-update question.
// Its menus, list paging and panels are files of their own (main_form_menus.cpp, list_paging.cpp,
// main_form_panels.cpp); its dialogs are grouped by job in imports/, search/ and mypage/.
#include "foundation/forms/click_label.h"
#include "foundation/forms/main_form_base.h"
#include "patrons/patron_entry.h"
#include "patrons/patron_folders.h"
#include "patrons/patron_list.h"
#include "patrons/variant_dictionary.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;

namespace foundation {
class ResizeKit;
class WindowLayoutKeeper;
class FocusNextOnEnter;
class PanelDragger;
class THelpDialog;
} // namespace foundation

namespace patrons {

class PatronEntryPanel;
struct ImportHost;
class V32ImportPanel;
class GraduatedYearPanel;
class NotUpdatedPanel;
class PatronSearchPanel;
class TMypageDialog;
class TUindexDialog;

// A label that reports a click (the paging arrows and the close label of the barcode-mode panel).
using foundation::ClickLabel;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    int startMode() const { return m_startMode; }
    bool dataDriveReadOnly() const { return m_readOnly; }
    int selectedPatronRow() const { return m_selectedRow; }
    int expectedGrade() const { return m_expectedGrade; }
    int listedPatronCount() const { return m_listedCount; }
    int firstFreeSerial() const { return m_firstFreeSerial; }
    const QString& openFolderName() const { return m_folderName; }
    const QString& enteredName() const { return m_enteredName; }
    const PatronList& patronList() const { return m_list; }
    int topRow() const;
    void setTopRow(int row);

    // The registration and update dialogs that the start modes open at the first activation.
    void setStartDialogs(std::function<void()> fileDialog, std::function<void()> kousinDialog);
    // What the registration and update dialogs take from this window (main_form_imports.cpp).
    ImportHost importHost();
    // The update run's files in the list; the entry panels stay shut until a folder is opened.
    void ShowUpdateRun(const QStringList& runFiles);
    V32ImportPanel* v32ImportPanel() const { return Pv32inport; }

    // Handlers, named as the controls call them.
    void FormActivate();
    void CBuserfnmClick();
    void CBnewfileClick();
    void BnewuserClick();
    void BadduserClick();
    void BaddClick();
    void Badd2Click();
    void Badd3Click();
    void BcanClick();
    void SGuserClick(int row, int column);
    void LtopClick(); // the paging: list_paging.cpp
    void LupClick();
    void LdownClick();
    void LbtmClick();
    void ResizeKit1ExitResize(double horizontal, double vertical);
    void BdelUClick();
    void N14Click();
    void PrintClick(int mode); // the four print items, modes 1 to 4
    void N3Click();
    void N9Click();
    void V321Click();
    void N10Click();
    void N19Click();
    void LpbmodeClick();
    void N2Click();
    void N28Click();
    void N32Click();
    void N33Click();
    void NsavevariantClick();
    void N29Click();
    void N27Click();
    void LizitaimodeClick();
    void N44Click();
    void N12Click();
    void CBclnameClick();
    void EkumiExit();
    void BpostClick();
    void EyuubinKeyPress(int key);
    void BsetclassClick();
    void BcloseexpClick();
    void CBexpnoagainClick();
    int LookupPostcode(const QString& postcode);

    ListOutput listOutput() const;
    TUindexDialog* indexDialog() const { return m_indexDialog; }
    TMypageDialog* mypageDialog() const { return m_mypageDialog; }
    foundation::THelpDialog* helpDialog() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus(); // main_form_menus.cpp
    void FormCreate(const QStringList& arguments);
    void afterStart();
    PatronContext context() const;
    QString folderPath() const; // \WDORVAGYO\KASIDASI\<folder>
    QString patronPath(const QString& id) const;
    void resetList(PatronKind kind);
    void attachPanels();       // search, not-updated and graduated-year panels (main_form_panels.cpp)
    void attachMypageDialog(); // after the start
    void refreshGrid();
    void showPanelOf(PatronKind kind, QLineEdit* id, const QString& idText);
    int rowOfId(const QString& id) const;
    bool nameEdited(const QString& nameField) const;
    PatronEntryPanel* panelOf(PatronKind kind) const;
    void savePanel(PatronKind kind);
    bool ProposeNextFreeId(PatronKind kind);
    void refreshRow(int row, PatronKind kind, const EntryValues& v, const QString& id);
    void clearNameState();

    int m_startMode = 0;
    bool m_readOnly = false;
    bool m_firstActivation = true;
    std::function<void()> m_fileDialog;
    std::function<void()> m_kousinDialog;

    PatronList m_list;
    PatronListModel* m_model = nullptr;
    SchoolYearValues m_year;
    VariantDictionary m_variants;
    QString m_folderName;
    PatronKind m_kind = PatronKind::Pupil;
    QString m_yearText;
    int m_expectedGrade = 0;
    int m_listedCount = 0;
    int m_firstFreeSerial = 0;
    int m_newFolderToggle = 0;
    int m_selectedRow = 0;
    int m_clickedRow = -1;
    QString m_enteredName;
    QString m_loadedName; // the name cell of the selected patron, to tell an edited name
    bool m_nameFromRow = false;
    QString m_loadedId; // the patron whose row was chosen, and its file's bytes then
    std::optional<QByteArray> m_loadedBytes;
    QString m_clipboardBuffer;

    foundation::FocusNextOnEnter* m_enter = nullptr;
    TUindexDialog* m_indexDialog = nullptr;
    TMypageDialog* m_mypageDialog = nullptr;
    PatronSearchPanel* Puskensaku = nullptr;
    NotUpdatedPanel* Pmikousin = nullptr;
    GraduatedYearPanel* Pdelall = nullptr;
    QCheckBox* CBdelall = nullptr;
    foundation::PanelDragger* m_dragger = nullptr; // the panels the user drags
    int m_nameDisplayTag = 0;                      // Lizitaimode: 0 standard names, 1 as entered
    foundation::THelpDialog* m_help = nullptr;     // the menu item and every help link show this one

    // Controls.
    QComboBox* CBuserfnm = nullptr;
    QListWidget* CBnewfile = nullptr;
    QPushButton* Bnewuser = nullptr;
    QPushButton* Badduser = nullptr;
    QPushButton* Bcan = nullptr;
    QPushButton* BdelU = nullptr;
    QLabel* Lusernum = nullptr;
    QLabel* Lhaita = nullptr;
    QLabel* Lhaitawait = nullptr;
    QLabel* Lidhttp = nullptr;
    QLabel* Lsyspath = nullptr;
    QLabel* Ldrive = nullptr;
    QLabel* Lfilepath = nullptr;
    QLabel* Lnendo = nullptr;
    QLabel* Lsotunendo = nullptr;
    QLabel* LdelNendo = nullptr;
    ClickLabel* Lizitaimode = nullptr;
    QCheckBox* CBdelHyouzi = nullptr;
    QWidget* Pkmmode[3] = {};
    QTableView* SGuser = nullptr;
    PatronEntryPanel* Ptouroku1 = nullptr;
    QLineEdit* Eid = nullptr;
    QLineEdit* Enen = nullptr;
    QLineEdit* Ekumi = nullptr;
    QLineEdit* Eseki = nullptr;
    QLineEdit* Ename = nullptr;
    QComboBox* CBseitoS = nullptr;
    QPushButton* Badd = nullptr;
    QWidget* Pclassname = nullptr;
    QComboBox* CBclname = nullptr;
    QPushButton* Bsetclass = nullptr;
    PatronEntryPanel* Ptouroku2 = nullptr;
    QLineEdit* Eid2 = nullptr;
    QComboBox* CBkyouka = nullptr;
    QLineEdit* Ename2 = nullptr;
    QPushButton* Badd2 = nullptr;
    PatronEntryPanel* Ptouroku3 = nullptr;
    QLineEdit* Eid3 = nullptr;
    QLineEdit* Ename3 = nullptr;
    QLineEdit* Eyuubin = nullptr;
    QPushButton* Bpost = nullptr;
    QLineEdit* Eadrs = nullptr;
    QLineEdit* Etel = nullptr;
    QPushButton* Badd3 = nullptr;
    QWidget* Psetumei = nullptr;
    QCheckBox* CBexpnoagain = nullptr;
    QWidget* Pusbarmode = nullptr;
    V32ImportPanel* Pv32inport = nullptr;
    QLabel* Lbarmode = nullptr;
    QAction* N3 = nullptr;
    QAction* N9 = nullptr;
    QAction* V321 = nullptr;
    QAction* N27 = nullptr;
    QAction* N29 = nullptr;
    QAction* N12 = nullptr;
    QAction* N44 = nullptr;
    QAction* N28 = nullptr;
    QAction* N32 = nullptr;
    QAction* N33 = nullptr;
    QMenu* N36 = nullptr;
    QAction* N37 = nullptr;
    QAction* N38 = nullptr;
    QAction* N39 = nullptr;
    QAction* N41 = nullptr;
    QAction* N42 = nullptr;
    QAction* N43 = nullptr;
};

} // namespace patrons
