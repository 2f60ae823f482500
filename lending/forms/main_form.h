#pragma once
// TMainForm of lv41tien, "WinDorvaV4.1  貸出状況": the heading with today's date and the three
// totals, the four tabs of PCkasidasi (loans, loans per patron, reservations, inspection), the main
// menu and the bulk-return panel. The rules are the lending core's; the window holds the run's
// data (the scan's LoanStore, the shown rows, the per-patron rows, the filter values) and shows
// them through models, so a rebuild is one model reset.
//
//   auto* form = new lending::TMainForm(arguments); // runs FormCreate; FormActivate on activation
#include "foundation/forms/main_form_base.h"
#include "lending/environment.h"
#include "lending/forms/grid_design.h"
#include "lending/forms/lending_run.h"
#include "lending/inspection.h"
#include "lending/lending_stats.h"
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/patron_grid.h"
#include "lending/record_view.h"
#include "lending/reports.h"
#include "lending/reservations.h"

#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace foundation {
class PanelDragger;
class TableViewScroller;
} // namespace foundation

namespace lending {

class BulkReturnPanel;
class CorrectionPanel;
class InspectionGridModel;
class LoanListPanel;
class LoanTab;
class PatronListPanel;
class PatronTab;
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
    void N13Click();

    void N9Click(); // the bulk-return panel

    // Reservation tab.
    void LByoyakufileClick();
    void ByoyakuchagainClick();
    void BckhuittiClick();
    void BdelyfileClick();
    void CByoListClick();
    void CBhikiListClick();
    void CBhukunumClick();
    void EtourokuNUMKeyPress();
    void BmikasidasiClick();
    void BchkasidataClick();
    void LchsizeClick();
    void CBkasiflagClick();
    void BchkasiOKClick();
    void LkasiClearClick();
    void ShowReservationDetail(int index);
    void ClearReservationDetail();
    void ClearRecordPanels(bool keepReservation);
    void ClearRecordPanel();

    // Inspection tab.
    void Label6Click();
    void Label97Click();
    void EstznumKeyPress();
    void EsyosiblkKeyPress();
    void BchsyousaiClick();
    void LsaisiteiClick();
    void SGsyousaiClick(int row, int column);
    void BsleftClick();
    void BsrightClick();
    void BsleftsideClick();
    void BsrightsideClick();
    void CBkasiflag2Click();
    void BselkaizyoClick();
    void Bsavekasikiroku2Click();
    void ClearInspectionPanel();

    // Output, class display, hand-overs and navigation.
    void N8Click();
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
    CorrectionPanel* correctionPanel() const { return m_correction; }

    // The run's data, for the tests and the dialogs.
    LendingRun& run() { return m_run; }
    const LendingContext& context() const { return m_run.context; }
    const LoanStore& store() const { return m_run.store; }
    const LoanGrid& loanGrid() const { return m_run.grid; }
    const QList<PatronGridRow>& patronRows() const { return m_run.patronRows; }
    const InspectionGrid& inspection() const { return m_inspection; }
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
    QWidget* buildReservationTab();
    QWidget* buildInspectionTab();
    void buildMenus();

    void afterStart();
    // What the tabs and panels ask of each other, and which views refresh how.
    void wireParts();
    void fillHeadingTotals(int statsRead); // statsRead: what checkStats gave
    void showReservationCounts();
    void fillReservationLists();
    void enterReservationTab();
    void enterInspectionTab();
    int showRecord(int number);
    int showChosenNumber(const QString& text);
    int storeReservationPanel(int number);
    void setClassDisplayMode(int mode);

    LendingRun m_run;
    bool m_activated = false;
    bool m_reservationTabVisited = false;
    RecordView m_recordView; // what the reservation tab's panel shows
    bool m_recordShown = false;
    InspectionGrid m_inspection;
    RecordView m_inspectionView;
    bool m_inspectionShown = false;
    int m_inspectionMode = 0; // 0 range, 1 block
    int m_inspectionStart = 0;
    int m_inspectionEnd = 0;
    int m_inspectionClickRow = 0;
    int m_inspectionClickColumn = 0;
    TSeisanDialog* m_settlement = nullptr;

    InspectionGridModel* m_inspectionModel = nullptr;
    foundation::PanelDragger* m_dragger = nullptr;
    std::unique_ptr<foundation::TableViewScroller> m_inspectionScroller;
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

    LoanTab* m_loanTab = nullptr;            // TSkasidasi
    PatronTab* m_patronTab = nullptr;        // TSkozin
    BulkReturnPanel* m_bulkReturn = nullptr; // Phenkyaku
    LoanListPanel* m_loanList = nullptr;     // Pout1
    PatronListPanel* m_patronList = nullptr; // Pout2

    // Reservation tab.
    QListWidget* LByoyakufile = nullptr;
    QLabel* Lyofilenum = nullptr;
    QLabel* Lyokasinum = nullptr;
    QLabel* Lhikiatenum = nullptr;
    QComboBox* CByoList = nullptr;
    QComboBox* CBhikiList = nullptr;
    QLabel* Lyoyakutouroku = nullptr;
    QLabel* Lyoyakutourokunum = nullptr;
    QLabel* Lhhikiate = nullptr;
    QLabel* Lhhikiatenum = nullptr;
    QLabel* Lyoyakutitle = nullptr;
    QComboBox* CByoyaku = nullptr;
    QLineEdit* Eyoyakucount = nullptr;
    QLineEdit* Eyoyakuhikiateid = nullptr;
    QLabel* Lyoyakuhikiateinfo = nullptr;
    QLineEdit* Ehikiatedate = nullptr;
    QListWidget* CLByoyakudata = nullptr;
    QPushButton* Bdelyfile = nullptr;
    QComboBox* CBhukunum = nullptr;
    QLabel* Lhukunum = nullptr;
    QLineEdit* EtourokuNUM = nullptr;
    QComboBox* CBkasiflag = nullptr;
    QComboBox* CByoyakuflag = nullptr;
    QComboBox* CBhukuyoyaku = nullptr;
    QComboBox* CBusersyubetu = nullptr;
    QLineEdit* Ekasiuserid = nullptr;
    QLineEdit* Ekasidate = nullptr;
    QLineEdit* Ekasikigen = nullptr;
    QLineEdit* Elastkasidate = nullptr;
    QLabel* Lkasiuserinfo = nullptr;
    QLabel* Lkasiusername = nullptr;
    QLabel* Ltien = nullptr;
    QPushButton* Bmikasidasi = nullptr;
    QPushButton* BchkasiOK = nullptr;
    QFrame* Pyonumerr = nullptr;
    QLabel* Lchsize = nullptr;

    // Inspection tab.
    QFrame* Psfile = nullptr;
    QFrame* Pznumhani = nullptr;
    QFrame* PsyosiBLK = nullptr;
    QLineEdit* Estznum = nullptr;
    QLabel* Ledznum = nullptr;
    QLabel* Llastznum = nullptr;
    QLineEdit* Esyosiblk = nullptr;
    QLabel* Llastsyosiblk = nullptr;
    QTableView* SGsyousai = nullptr;
    QLabel* Ltourokunum = nullptr;
    QComboBox* CBkasiflag2 = nullptr;
    QComboBox* CByoyakuflag2 = nullptr;
    QComboBox* CBhukuyoyaku2 = nullptr;
    QComboBox* CBusersyubetu2 = nullptr;
    QLineEdit* Ekasiuserid2 = nullptr;
    QLineEdit* Ekasidate2 = nullptr;
    QLineEdit* Ekasikigen2 = nullptr;
    QLineEdit* Elastkasidate2 = nullptr;
    QPushButton* Bsavekasikiroku2 = nullptr;

    CorrectionPanel* m_correction = nullptr; // Pkasidatasyuusei

    // Menu.
    QAction* N13 = nullptr;
    QAction* N8 = nullptr;
    QAction* N21 = nullptr;
    QAction* N22 = nullptr;
    QAction* N23 = nullptr;
    QAction* N4 = nullptr;
};

} // namespace lending
