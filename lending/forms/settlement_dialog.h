#pragma once
// TSeisanDialog, "紛失・未返却精算": the settlement sheet of the patrons marked in the main window's
// per-patron grid. Two grids scroll together: the entries with their item cells (SGuserkasi) and
// each row's count and total (SGgoukei). The entries, filter, marks, exclusions and totals are the
// lending core's SettlementGrid; the dialog shows them and runs the print and the file.
//
//   TSeisanDialog dialog(mainWindow);
//   dialog.ShowFor(patronRows, store, groupItems, dates); // the modal run of "紛失精算"
#include "lending/forms/grid_design.h"
#include "lending/settlement.h"

#include <QDialog>

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace foundation {
class DialogFrame;
} // namespace foundation

namespace lending {

class SettlementModel;
class SettlementTotalsModel;

class TSeisanDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSeisanDialog(QWidget* parent = nullptr);
    ~TSeisanDialog() override;

    // What an activation rebuilds from the main window. False (the dialog is not shown) when no
    // patron is marked.
    bool FormActivate(const QList<PatronGridRow>& patronRows, const LoanStore& store,
                      const QStringList& groupItems, const LendingDates& dates);
    // FormActivate, then the modal run.
    void ShowFor(const QList<PatronGridRow>& patronRows, const LoanStore& store,
                 const QStringList& groupItems, const LendingDates& dates);

    void CBukubunClick();
    void SGuserkasiClick(int row, int column);
    void BdelselectClick();
    void BresetClick();
    void BdelsiryouClick();
    void BmodosuClick();
    void BhensyuuClick();
    void EdataKeyPress();
    void BhencanClick();
    void ComputeSettlementTotals();
    void CBkakakuClick();
    void EhutanrituChange();
    void LfpdownClick();
    // Both grids show the same top row (the row heights are alike at every scale).
    void SGuserkasiTopLeftChanged();
    void SGgoukeiTopLeftChanged();
    void BprintClick();
    void BfileClick();
    // A gesture number as HandleGesture takes it, on the settlement grid; true when it applies.
    bool FormGesture(int gesture);
    void ResizeKit1ExitResize(double horizontal, double vertical);
    void ImagePClick() {} // the touch areas only take gestures
    // Closing ("閉じる" or a gesture): the layout saved while saving at exit is on. Never refuses.
    bool FormCloseQuery();

    const SettlementGrid& grid() const { return m_grid; }
    QList<SettlementGrid::Totals> totals() const { return m_totals; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fill();
    void changeCurrentCell(bool keepCancel);
    SettlementReportInput reportInput() const;

    QList<SettlementEntry> m_entries;
    SettlementGrid m_grid;
    QList<SettlementGrid::Totals> m_totals;
    int m_filter = 0; // SettlementFilter
    LendingDates m_dates;
    SettlementModel* m_model = nullptr;
    SettlementTotalsModel* m_totalsModel = nullptr;
    foundation::DialogFrame* m_frame = nullptr;
    GridDesign m_entriesDesign;
    GridDesign m_totalsDesign;

    QComboBox* CBukubun = nullptr;
    QComboBox* CBkakaku = nullptr;
    QLineEdit* Ehutanritu = nullptr;
    QTableView* SGuserkasi = nullptr;
    QTableView* SGgoukei = nullptr;
    QLineEdit* Edata = nullptr;
    QPushButton* Bdelsiryou = nullptr;
    QPushButton* Bmodosu = nullptr;
    QPushButton* Bhensyuu = nullptr;
    QPushButton* Bhencan = nullptr;
    QCheckBox* CBprev = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* ImageP = nullptr;
    QLabel* Image1 = nullptr;
};

} // namespace lending
