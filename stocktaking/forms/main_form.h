#pragma once
// TMainForm, the main window of stocktaking management: its creation runs the program's start-up,
// its drive box chooses the medium (the drive slots of every dialog, the free space), its panel
// prepares a work medium, and its menus open the scanning dialog in its management variant, the
// other dialogs, and the hand-over to the holdings-data rebuild program. The survey and creation
// are the preparation panel's (stocktaking_core); this window holds the controls and shows the
// panel's state after each handler.
//
//   auto* form = new stocktaking::TMainForm(arguments); // runs FormCreate
#include "foundation/forms/main_form_base.h"
#include "stocktaking/preparation_panel.h"

#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace foundation {
class BuildHistoryPanel;
class FocusNextOnEnter;
class PanelDragger;
class THelpDialog;
} // namespace foundation

namespace stocktaking_run {
class TTenkenDialog;
}

namespace stocktaking {

class TKekkaDialog;
class TSyousaiDialog;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and activation.
    void FormCreate(const QStringList& arguments);
    void FormActivate();

    // Drive box.
    void CBdriveClick();
    void BchdriveClick();

    // Preparation panel.
    void BcheckClick();
    void CBhaniClick();
    void EstartnumEnter();
    void EendnumEnter();
    void EstartnumExit();
    void EendnumExit();
    void BsumClick();
    void CBcopyfileClick();
    void BBokClick();

    // Menus and panels.
    void N6Click();
    void N7Click();
    void N10Click();
    void N15Click();
    void Label1Click();
    void LpcloseClick();
    void BBcloseClick();

    ManagementState& state() { return m_state; }
    const PreparationPanel& preparation() const { return m_panel; }
    stocktaking_run::TTenkenDialog* runDialog() const { return m_runDialog; }
    foundation::THelpDialog* helpDialog() const { return m_help; }
    TKekkaDialog* resultsDialog() const { return m_results; }
    TSyousaiDialog* detailsDialog() const { return m_details; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildPreparationPanel(QWidget* parent);
    void buildExplanationPanel(QWidget* parent);
    void buildMenus();
    void showPanelState();
    void showRequiredSpace();

    ManagementState m_state;
    PreparationPanel m_panel{m_state};

    QComboBox* m_drive = nullptr;        // CBdrive
    QLabel* m_free = nullptr;            // Laki
    QLabel* m_unit = nullptr;            // Ltani
    QLabel* m_webMark = nullptr;         // Lidhttp
    QLabel* m_exclusion = nullptr;       // Lhaita
    QLabel* m_exclusionNotice = nullptr; // Lhaitaexp
    QLabel* m_systemPath = nullptr;      // Lsyspath
    QFrame* m_explanation = nullptr;     // Psetumei

    QLabel* m_lastNumber = nullptr;     // Lzmax
    QLabel* m_registered = nullptr;     // Ltourokunum
    QLabel* m_toCheck = nullptr;        // Ltenkennum
    QLabel* m_onLoan = nullptr;         // Lkasidasinum
    QListWidget* m_blocks = nullptr;    // LBzentory
    QLabel* m_blockCount = nullptr;     // Lzfcount
    QLabel* m_space = nullptr;          // Ldisk
    QCheckBox* m_range = nullptr;       // CBhani
    QLabel* m_startLabel = nullptr;     // Lstart
    QLineEdit* m_start = nullptr;       // Estartnum
    QLabel* m_endLabel = nullptr;       // Lend
    QLineEdit* m_end = nullptr;         // Eendnum
    QPushButton* m_sum = nullptr;       // Bsum
    QCheckBox* m_copy = nullptr;        // CBcopyfile
    QLabel* m_schoolNumber = nullptr;   // Lschoolnum
    QLabel* m_schoolName = nullptr;     // Lschoolname
    QLabel* m_bookFormat = nullptr;     // Lbkbar
    QPushButton* m_create = nullptr;    // BBok
    QLabel* m_recording = nullptr;      // Lkiroku
    QProgressBar* m_progress = nullptr; // PBdata

    QAction* m_manual = nullptr; // WEB1
    foundation::PanelDragger* m_dragger = nullptr;
    foundation::FocusNextOnEnter* m_enter = nullptr;
    foundation::BuildHistoryPanel* m_history = nullptr;
    stocktaking_run::TTenkenDialog* m_runDialog = nullptr;
    foundation::THelpDialog* m_help = nullptr;
    TKekkaDialog* m_results = nullptr;
    TSyousaiDialog* m_details = nullptr;
};

} // namespace stocktaking
