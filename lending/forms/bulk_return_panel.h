#pragma once
// BulkReturnPanel, the panel Phenkyaku of the lending window: returns the loans ticked in the loan
// grid at once. The grid is the loan tab's: the panel announces what it did to it, and the window
// wires what follows.
//
//   auto* panel = new BulkReturnPanel(run, central); // shown and hidden by the menu item N9
#include "lending/lending_stats.h"

#include <QFrame>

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
    void setVisible(bool visible) override;

Q_SIGNALS:
    void openChanged(bool open);
    void ticksChanged();                              // the loan grid's ticks
    void loansReturned(lending::StatsRead statsRead); // statsRead: what checkStats gave
    void returnEnded();                               // the loan grid's rows may have changed

private:
    LendingRun& m_run;
    QPushButton* Bhenok = nullptr;
};

} // namespace lending
