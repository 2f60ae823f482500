#pragma once
// TMainForm of lv41user, "WinDorvaV4.1  利用者管理": its creation runs the program's start, then it
// lists the patrons of one folder and carries the entry panels of pupils, staff and general users
// and the small panels over the list. The window holds the run's data in one PatronWindowState that
// every part shares, builds one class per panel and the menus, and connects what each part
// announces to what must follow, so no part knows another:
//   list_panel.h        PatronListPanel (Pmain): the folder choice, the grid SGuser with its paging,
//                       the add, delete and cancel buttons
//   entry_panel.h       PatronEntryPanel (Ptouroku1 to 3): the fields of one kind, their save
//   notice_panels.h     ExplanationPanel (Psetumei) and BarcodeModePanel (Pusbarmode)
//   menus.h             PatronMenus: the main menu and the list output
//   window_state.h      PatronWindowState: the list, the open folder, the chosen row
//   maintenance_panels.h, search/, mypage/, imports/: the panels and dialogs of those jobs
// Dialogs of the start modes "kf" and "kk" are handed in by setStartDialogs once they exist; until
// then those modes only skip the class-update question.
//
//   auto* form = new patrons::TMainForm(arguments); // runs FormCreate; FormActivate on activation
#include "foundation/forms/main_form_base.h"
#include "patrons/forms/window_state.h"

#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;

namespace foundation {
class PanelDragger;
class THelpDialog;
} // namespace foundation

namespace patrons {

class BarcodeModePanel;
class ExplanationPanel;
class GraduatedYearPanel;
class NotUpdatedPanel;
class PatronEntryPanel;
class PatronListPanel;
class PatronMenus;
class PatronSearchPanel;
class TMypageDialog;
class TUindexDialog;
class V32ImportPanel;
struct ImportHost;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    int startMode() const { return m_startMode; }
    bool dataDriveReadOnly() const { return m_readOnly; }
    int selectedPatronRow() const { return m_state.selectedRow; }
    int expectedGrade() const { return m_state.expectedGrade; }
    int listedPatronCount() const { return m_state.listedCount; }
    int firstFreeSerial() const { return m_state.firstFreeSerial; }
    const QString& openFolderName() const { return m_state.folderName; }
    const QString& enteredName() const { return m_state.enteredName; }
    const PatronList& patronList() const { return m_state.list; }

    // The registration and update dialogs that the start modes open at the first activation.
    void setStartDialogs(std::function<void()> fileDialog, std::function<void()> kousinDialog);
    // What the registration and update dialogs take from this window (main_form_imports.cpp).
    ImportHost importHost();
    // The update run's files in the list; the entry panels stay shut until a folder is opened.
    void ShowUpdateRun(const QStringList& runFiles);

    // The parts.
    PatronListPanel* listPanel() const { return m_list; }
    PatronEntryPanel* entryPanel(PatronKind kind) const;
    PatronMenus* menus() const { return m_menus; }
    ExplanationPanel* explanationPanel() const { return m_explanation; }
    V32ImportPanel* v32ImportPanel() const { return Pv32inport; }
    TUindexDialog* indexDialog() const { return m_indexDialog; }
    TMypageDialog* mypageDialog() const { return m_mypageDialog; }
    foundation::THelpDialog* helpDialog() const { return m_help; }

    // Handlers of the menu items that reach more than one part.
    void FormActivate();
    void N3Click();
    void N9Click();
    void V321Click(); // main_form_imports.cpp
    void N27Click();
    void N29Click();
    void N12Click();
    void N44Click();
    void N2Click();
    void N28Click();
    void N10Click();
    void N19Click();

private:
    void buildWindow();
    void FormCreate(const QStringList& arguments);
    void afterStart();
    // What the parts announce, and what follows.
    void wireList();
    void wireEntries();
    void wireMenus();
    void attachPanels();       // search, not-updated and graduated-year panels
    void attachMypageDialog(); // after the start

    PatronWindowState m_state;
    int m_startMode = 0;
    bool m_readOnly = false;
    bool m_firstActivation = true;
    std::function<void()> m_fileDialog;
    std::function<void()> m_kousinDialog;

    PatronListPanel* m_list = nullptr;               // Pmain
    std::array<PatronEntryPanel*, 3> m_entries = {}; // Ptouroku1 to 3, by kind
    ExplanationPanel* m_explanation = nullptr;       // Psetumei
    BarcodeModePanel* m_barcodeMode = nullptr;       // Pusbarmode
    V32ImportPanel* Pv32inport = nullptr;
    PatronMenus* m_menus = nullptr;
    TUindexDialog* m_indexDialog = nullptr;
    TMypageDialog* m_mypageDialog = nullptr;
    PatronSearchPanel* Puskensaku = nullptr;
    NotUpdatedPanel* Pmikousin = nullptr;
    GraduatedYearPanel* Pdelall = nullptr;
    QCheckBox* CBdelall = nullptr;
    foundation::PanelDragger* m_dragger = nullptr; // the panels the user drags
    foundation::THelpDialog* m_help = nullptr;     // the menu item and every help link show this one
};

} // namespace patrons
