#pragma once
// BulkReturnPanel, the panel Phenkyaku of the lending window: returns the loans ticked in the loan
// grid at once, then scans again. The grid is the loan tab's; the window wires what the panel
// asks of it.
//
//   auto* panel = new BulkReturnPanel(run, central); // shown and hidden by the menu item N9
#include <QFrame>

#include <functional>

class QPushButton;

namespace lending {

class LendingRun;

class BulkReturnPanel : public QFrame
{
    Q_OBJECT
public:
    BulkReturnPanel(LendingRun& run, QWidget* parent);

    void LphencloseClick();
    void BselhenallClick();
    void BselhencanClick();
    void BhenokClick();
    void BhencanClick();

    void enableReturn(bool on); // Bhenok

    std::function<void()> repaintLoans; // the loan grid after its ticks changed
    std::function<void()> showLoans;    // the loan grid after its rows changed

private:
    LendingRun& m_run;
    QPushButton* Bhenok = nullptr;
};

} // namespace lending
