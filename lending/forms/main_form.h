#pragma once
// TMainForm of lv41tien, "WinDorvaV4.1  貸出状況": the heading with today's date and the three
// totals, the four tabs of PCkasidasi, the panels over them and the main menu. The rules are the
// lending core's. The window holds the run's data in one LendingRun that every part shares, builds
// one class per tab and per panel, and connects what each part announces to what follows, so no
// part knows another:
//   loan_tab.h          LoanTab (TSkasidasi): the filter boxes, the loan grid SGdata, its actions
//   patron_tab.h        PatronTab (TSkozin): the per-patron grid SGuserkasi
//   reservation_tab.h   ReservationTab (TSyoyaku): the reservation files and the record panel
//   inspection_tab.h    InspectionTab (TSkensa): the inspection grid SGsyousai and its panel
//   bulk_return_panel.h BulkReturnPanel (Phenkyaku)
//   output_panels.h     LoanListPanel (Pout1) and PatronListPanel (Pout2)
//   correction_panel.h  CorrectionPanel (Pkasidatasyuusei)
//   lending_run.h       LendingRun: the context, statistics and scanned store, rescan() and the
//                       order in which it announces the views stale
//   tab_controls.h      scroll labels and the Enter key, as the tabs build them
//   grid_models.h       the grids' table models, so a rebuild is one model reset
//   grid_design.h       the grids' design sizes rescaled after a resize, their gesture steps
//   record_panel.h      what the two record panels share
//   report_files.h      the file and print runs of the reports
//   settlement_dialog.h TSeisanDialog, the settlement of lost items (menu N13)
//
//   auto* form = new lending::TMainForm(arguments); // runs FormCreate; FormActivate on activation
#include "foundation/forms/main_form_base.h"
#include "lending/forms/grid_design.h"
#include "lending/forms/lending_run.h"
#include "lending/inspection.h"

#include <QStringList>

class QAction;
class QFrame;
class QLabel;
class QTabWidget;

namespace foundation {
class PanelDragger;
} // namespace foundation

namespace lending {

class BulkReturnPanel;
class CorrectionPanel;
class InspectionTab;
class LoanListPanel;
class LoanTab;
class PatronListPanel;
class PatronTab;
class ReservationTab;
class TSeisanDialog;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    enum Tab { TSkasidasi = 0, TSkozin = 1, TSyoyaku = 2, TSkensa = 3 };

    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(const QStringList& arguments);
    void FormActivate();
    void N3Click();

    // Panels, class display, hand-overs and navigation.
    void N8Click();  // the output panel of the shown tab
    void N9Click();  // the bulk-return panel
    void N13Click(); // the settlement dialog
    void N21Click();
    void N22Click();
    void N23Click();
    void N25Click();
    void N11Click();
    void N10Click();
    void N15Click();
    void PCkasidasiChange(int tab); // a click on a tab
    void PCkasidasiGesture(int gesture);
    // The three grids after the ResizeKit has rescaled the window by these factors.
    void ResizeKit1ExitResize(double horizontal, double vertical);
    // What a gesture moves in the grid of the shown tab.
    foundation::GridSteps gestureSteps() const;

    // The tabs and panels.
    LoanTab* loanTab() const { return m_loanTab; }
    PatronTab* patronTab() const { return m_patronTab; }
    BulkReturnPanel* bulkReturnPanel() const { return m_bulkReturn; }
    LoanListPanel* loanListPanel() const { return m_loanList; }
    PatronListPanel* patronListPanel() const { return m_patronList; }
    ReservationTab* reservationTab() const { return m_reservationTab; }
    InspectionTab* inspectionTab() const { return m_inspectionTab; }
    CorrectionPanel* correctionPanel() const { return m_correction; }

    // The run's data, for the tests and the dialogs.
    LendingRun& run() { return m_run; }
    const LendingContext& context() const { return m_run.context; }
    const LoanStore& store() const { return m_run.store; }
    const LoanGrid& loanGrid() const { return m_run.grid; }
    const QList<PatronGridRow>& patronRows() const { return m_run.patronRows; }
    const InspectionGrid& inspection() const;
    const ReservationFiles& reservationFiles() const { return m_run.reservationFiles; }
    TSeisanDialog* settlementDialog() const { return m_settlement; }
    int patronFilter() const { return m_run.filter.patron; }
    bool firstActivationDone() const { return m_activated; }

protected:
    bool FormCloseQuery() override;

private:
    void buildWindow();
    void buildHeading(QWidget* central);
    void buildTouchAreas(QWidget* central);
    void buildMenus();

    void afterStart();
    // What follows what each tab and panel announces, and how each stale view refreshes.
    void wireParts();
    void fillHeadingTotals(StatsRead statsRead); // statsRead: what checkStats gave
    void setClassDisplayMode(int mode);

    LendingRun m_run;
    bool m_activated = false;
    TSeisanDialog* m_settlement = nullptr;

    foundation::PanelDragger* m_dragger = nullptr;
    GridDesign m_loanDesign;
    GridDesign m_patronDesign;
    GridDesign m_inspectionDesign;
    QList<QLabel*> m_touchAreas; // shown on a touch terminal only

    // Heading.
    QLabel* Ltyear = nullptr;
    QLabel* Ltmonth = nullptr;
    QLabel* Ltday = nullptr;
    QLabel* Lnkasinum = nullptr;
    QLabel* Lckasinum = nullptr;
    QLabel* Lcyoyakunum = nullptr;
    QLabel* Lidhttp = nullptr;
    QLabel* Lhaita = nullptr;
    QLabel* Lhaitawait = nullptr;
    QLabel* Lchikiate = nullptr;
    QLabel* LyoyakunumH = nullptr;
    QFrame* Psyuukeityuu = nullptr;
    QTabWidget* PCkasidasi = nullptr;

    // Tabs and panels.
    LoanTab* m_loanTab = nullptr;               // TSkasidasi
    PatronTab* m_patronTab = nullptr;           // TSkozin
    ReservationTab* m_reservationTab = nullptr; // TSyoyaku
    InspectionTab* m_inspectionTab = nullptr;   // TSkensa
    BulkReturnPanel* m_bulkReturn = nullptr;    // Phenkyaku
    LoanListPanel* m_loanList = nullptr;        // Pout1
    PatronListPanel* m_patronList = nullptr;    // Pout2
    CorrectionPanel* m_correction = nullptr;    // Pkasidatasyuusei

    // Menu.
    QAction* N13 = nullptr;
    QAction* N8 = nullptr;
    QAction* N21 = nullptr;
    QAction* N22 = nullptr;
    QAction* N23 = nullptr;
    QAction* N4 = nullptr;
};

} // namespace lending
