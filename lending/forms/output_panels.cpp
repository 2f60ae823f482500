/*
 * Builds the two hidden option panels and turns their check boxes into the input of a report. A
 * file or print button first collects a fresh input struct, then hands a small writer function to
 * the helpers of report_files.h, which supply the path it writes to. The input holds pointers into
 * the shared LendingRun, so a report reads the rows as they stand when it is written. The loan
 * list also asks the window, through a signal, for the parts the panel does not know.
 */
#include "lending/forms/output_panels.h"

#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "lending/forms/lending_run.h"
#include "lending/forms/report_files.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace lending {

// Both panels share position and width, and only the height differs. The frame hides itself last,
// so building the window never shows it.
OutputPanel::OutputPanel(QWidget* parent, const QString& name, const QString& caption, int height)
    : QFrame(parent)
{
    auto* panel = foundation::place(this, 600, 90, 325, height, name);
    foundation::placeAsPanel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    foundation::place(new QLabel(caption, panel), 10, 8, 260, 20);
    panel->hide();
}

// The rows are placed by fixed coordinates: the lowest one, the macro link, ends at 146 + 20 =
// 166, inside the height of 185. A new row needs a larger height here.
LoanListPanel::LoanListPanel(LendingRun& run, QWidget* parent)
    : OutputPanel(parent, QStringLiteral("Pout1"), QStringLiteral("◆貸出遅延状況の出力◆"), 185), m_run(run)
{
    QFrame* Pout1 = this;
    CBout1SEL = foundation::place(new QCheckBox(QStringLiteral("選択したデータのみ出力"), Pout1), 16, 36, 200,
                                  22, QStringLiteral("CBout1SEL"));
    auto* file1 = foundation::button(Pout1, QStringLiteral("ファイル"), QRect(16, 70, 90, 30),
                                     QStringLiteral("Bfile1"));
    connect(file1, &QPushButton::clicked, this, &LoanListPanel::Bfile1Click);
    auto* print1 =
        foundation::button(Pout1, QStringLiteral("印刷"), QRect(116, 70, 90, 30), QStringLiteral("Bprint1"));
    connect(print1, &QPushButton::clicked, this, &LoanListPanel::Bprint1Click);
    CBout1prev = foundation::place(new QCheckBox(QStringLiteral("プレビューを表示"), Pout1), 16, 110, 160, 22,
                                   QStringLiteral("CBout1prev"));
    auto* macro1 = foundation::richLink(Pout1, QStringLiteral("印刷書式マクロをダウンロード"),
                                        QRect(16, 146, 200, 20), QStringLiteral("Lfpdown1"));
    // The lambda takes no argument, so the link's own target is ignored and the format name alone
    // decides the page.
    connect(macro1, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(QStringLiteral("LV4fptien")); });
    auto* close1 = foundation::richLink(Pout1, QStringLiteral("閉じる"), QRect(270, 8, 44, 20),
                                        QStringLiteral("Lcloseout1"));
    connect(close1, &QLabel::linkActivated, this, &LoanListPanel::Lcloseout1Click);
}

// The extra check box for reminders pushes the buttons and the link down by about 20, hence the
// height of 203 against 185.
PatronListPanel::PatronListPanel(LendingRun& run, QWidget* parent)
    : OutputPanel(parent, QStringLiteral("Pout2"), QStringLiteral("◆利用者別貸出遅延状況の出力◆"), 203),
      m_run(run)
{
    QFrame* Pout2 = this;
    CBout2SEL = foundation::place(new QCheckBox(QStringLiteral("選択したデータのみ出力"), Pout2), 16, 36, 200,
                                  22, QStringLiteral("CBout2SEL"));
    CBtokusoku = foundation::place(new QCheckBox(QStringLiteral("遅延図書に督促状を発行"), Pout2), 16, 60,
                                   200, 22, QStringLiteral("CBtokusoku"));
    auto* file2 = foundation::button(Pout2, QStringLiteral("ファイル"), QRect(16, 92, 90, 30),
                                     QStringLiteral("Bfile2"));
    connect(file2, &QPushButton::clicked, this, &PatronListPanel::Bfile2Click);
    auto* print2 =
        foundation::button(Pout2, QStringLiteral("印刷"), QRect(116, 92, 90, 30), QStringLiteral("Bprint2"));
    connect(print2, &QPushButton::clicked, this, &PatronListPanel::Bprint2Click);
    CBout2prev = foundation::place(new QCheckBox(QStringLiteral("プレビューを表示"), Pout2), 16, 130, 160, 22,
                                   QStringLiteral("CBout2prev"));
    auto* macro2 = foundation::richLink(Pout2, QStringLiteral("印刷書式マクロをダウンロード"),
                                        QRect(16, 166, 200, 20), QStringLiteral("Lfpdown2"));
    connect(macro2, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(QStringLiteral("LV4fptoku")); });
    auto* close2 = foundation::richLink(Pout2, QStringLiteral("閉じる"), QRect(270, 8, 44, 20),
                                        QStringLiteral("Lcloseout2"));
    connect(close2, &QLabel::linkActivated, this, &PatronListPanel::Lcloseout2Click);
}

void LoanListPanel::Lcloseout1Click()
{
    hide();
}

void PatronListPanel::Lcloseout2Click()
{
    hide();
}

// The signal passes the address of a local struct, so its receiver must be connected directly; a
// queued call would run after the struct is gone. It is emitted first, so the fields set below win
// over anything a receiver wrote there.
ListReportInput LoanListPanel::listReportInput()
{
    ListReportInput in;
    Q_EMIT descriptionRequired(&in);
    in.store = &m_run.store;
    in.grid = &m_run.grid;
    in.dateText = m_run.context.dates.dateText;
    in.preview = CBout1prev->isChecked();
    in.selectedOnly = CBout1SEL->isChecked();
    return in;
}

// Everything comes from the run, the session and the check boxes, so no signal is needed and the
// method can be const.
UserListReportInput PatronListPanel::userListReportInput() const
{
    UserListReportInput in;
    in.rows = &m_run.patronRows;
    in.schoolName = foundation::session().school.name;
    in.dateText = m_run.context.dates.dateText;
    in.reminders = CBtokusoku->isChecked();
    in.preview = CBout2prev->isChecked();
    in.selectedOnly = CBout2SEL->isChecked();
    return in;
}

// The first argument of the writer is 1 for a file and 0 for printing. The panel hides only when
// saveReportFile returns true; otherwise it stays up with its choices for another try.
void LoanListPanel::Bfile1Click()
{
    const ListReportInput in = listReportInput();
    if (saveReportFile([in](const QString& path) { return WriteListReport(1, path, in); })) hide();
}

void PatronListPanel::Bfile2Click()
{
    const UserListReportInput in = userListReportInput();
    if (saveReportFile([in](const QString& path) { return WriteUserListReport(1, path, in); })) hide();
}

// Unlike the file button, this hides the panel without looking at a result. The lambda copies the
// input, but the store and grid inside it remain pointers to the run's data.
void LoanListPanel::Bprint1Click()
{
    const ListReportInput in = listReportInput();
    printReport(QStringLiteral("tien"), [in](const QString& path) { return WriteListReport(0, path, in); });
    hide();
}

void PatronListPanel::Bprint2Click()
{
    const UserListReportInput in = userListReportInput();
    printReport(QStringLiteral("toku"),
                [in](const QString& path) { return WriteUserListReport(0, path, in); });
    hide();
}

} // namespace lending
