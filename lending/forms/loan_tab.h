#pragma once
// LoanTab, the page TSkasidasi of the lending window: the boxes that filter and sort the loans,
// the loan grid SGdata with its ticks and its scroll labels, and the actions on the ticked loans
// (the reminder letters, the hand-over to the cataloguing program). The bulk-return panel ticks
// rows of this grid too; the tab announces what happened and the window wires what follows.
//
//   auto* tab = new LoanTab(run); // added to PCkasidasi by the window
#include "lending/reports.h"

#include <QList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace foundation {
class TableViewScroller;
} // namespace foundation

namespace lending {

class LendingRun;
template <typename Rows> class HeadedGridModel;
struct LoanGridRows;
using LoanGridModel = HeadedGridModel<LoanGridRows>;

class LoanTab : public QWidget
{
    Q_OBJECT
public:
    explicit LoanTab(LendingRun& run);
    ~LoanTab() override;

    void CBskubunClick();
    void CBukubunClick();
    void CBssyubetuClick();
    void CBssortClick();
    void CByohikiClick();
    void SGdataClick(int row); // a shown row, counted from 0 (grid row row + 1)
    void BsyosihenkouClick();
    void BtokusokuClick();
    void LkasiTopClick();
    void LkasiUpClick();
    void LkasiDwnClick();
    void LkasiBtmClick();

    QTableView* grid() const { return SGdata; }
    foundation::TableViewScroller* scroller() const { return m_loanScroller.get(); }
    // The boxes an activation sets back to their first item, without their handlers.
    QList<QComboBox*> boxes() const;
    void setAscending();
    void setMaterials(const QStringList& items);
    void setPatronGroups(const QStringList& items);
    // What the loan list report says of the filter.
    void describeFilter(ListReportInput& in) const;

    void filterLoans();  // FilterLoanList with the run's filter values and the sort boxes
    void showLoanRows(); // after the grid's rows changed
    void setTickedButtons();
    void hideTickedButtons();
    void repaintRows(); // after ticks or cells changed
    // While the bulk-return panel is open a click ticks only loans that may be returned.
    void setReturning(bool on);

Q_SIGNALS:
    void tickedChanged(bool any); // whether a row is ticked now
    void remindersPrinted();      // the reminder letters went to the printer
    void reservedShownChanged();  // CByohiki was clicked: the scan takes the reserved items or not

private:
    LendingRun& m_run;
    bool m_returning = false;
    LoanGridModel* m_loanModel = nullptr;
    std::unique_ptr<foundation::TableViewScroller> m_loanScroller;
    QComboBox* CBskubun = nullptr;
    QComboBox* CBukubun = nullptr;
    QComboBox* CBssyubetu = nullptr;
    QComboBox* CBssort = nullptr;
    QRadioButton* RBasnd = nullptr;
    QRadioButton* RBdsnd = nullptr;
    QCheckBox* CByohiki = nullptr;
    QLabel* LselKasiNum = nullptr;
    QTableView* SGdata = nullptr;
    QPushButton* Bsyosihenkou = nullptr;
    QPushButton* Btokusoku = nullptr;
    QCheckBox* CBtokuPre = nullptr;
};

} // namespace lending
