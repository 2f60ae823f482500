#pragma once
// The output panels of the lending window, raised frames over the tabs that the menu item N8 shows
// for the loan tab or the per-patron tab: LoanListPanel (Pout1, the loan list) and PatronListPanel
// (Pout2, the per-patron list and its reminders), each with its file and print buttons.
//
//   auto* loans = new LoanListPanel(run, central);
//   connect(loans, &LoanListPanel::descriptionRequired, ..); // the heading and the filter
#include "lending/reports.h"

#include <QFrame>

class QCheckBox;

namespace lending {

class LendingRun;

// The raised frame with its caption, hidden until asked for.
class OutputPanel : public QFrame
{
    Q_OBJECT
public:
    OutputPanel(QWidget* parent, const QString& name, const QString& caption, int height);
};

class LoanListPanel : public OutputPanel
{
    Q_OBJECT
public:
    LoanListPanel(LendingRun& run, QWidget* parent);

    void Bfile1Click();
    void Bprint1Click();
    void Lcloseout1Click();

Q_SIGNALS:
    // Before each report: what it says beside the rows, the heading's totals and the loan tab's
    // filter, filled in by whoever shows them.
    void descriptionRequired(lending::ListReportInput* in);

private:
    ListReportInput listReportInput();

    LendingRun& m_run;
    QCheckBox* CBout1SEL = nullptr;
    QCheckBox* CBout1prev = nullptr;
};

class PatronListPanel : public OutputPanel
{
    Q_OBJECT
public:
    PatronListPanel(LendingRun& run, QWidget* parent);

    void Bfile2Click();
    void Bprint2Click();
    void Lcloseout2Click();

private:
    UserListReportInput userListReportInput() const;

    LendingRun& m_run;
    QCheckBox* CBout2SEL = nullptr;
    QCheckBox* CBout2prev = nullptr;
    QCheckBox* CBtokusoku = nullptr;
};

} // namespace lending
