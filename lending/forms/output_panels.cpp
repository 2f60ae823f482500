// The output of TMainForm: the panels Pout1 (the loan list) and Pout2 (the per-patron list and its
// reminders) with their file and print buttons, the reminder letters of the ticked loans, the
// settlement dialog, and the scroll labels of the two grids.
#include "foundation/forms/draggable.h"
#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "lending/forms/main_form.h"
#include "lending/forms/report_files.h"
#include "lending/forms/settlement_dialog.h"
#include "lending/reports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace lending {

namespace {

QLabel* link(QWidget* parent, const QString& text)
{
    return new QLabel(QStringLiteral("<a href=\"#\">") + text + QStringLiteral("</a>"), parent);
}

QFrame* outputPanel(QWidget* parent, const QString& name, const QString& caption, int height)
{
    auto* panel = foundation::place(new QFrame(parent), 600, 90, 325, height, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    foundation::place(new QLabel(caption, panel), 10, 8, 260, 20);
    panel->hide();
    return panel;
}

} // namespace

void TMainForm::buildOutputPanels(QWidget* parent)
{
    Pout1 = outputPanel(parent, QStringLiteral("Pout1"), QStringLiteral("◆貸出遅延状況の出力◆"), 185);
    CBout1SEL = foundation::place(new QCheckBox(QStringLiteral("選択したデータのみ出力"), Pout1), 16, 36, 200,
                                  22, QStringLiteral("CBout1SEL"));
    auto* file1 = foundation::place(new QPushButton(QStringLiteral("ファイル"), Pout1), 16, 70, 90, 30,
                                    QStringLiteral("Bfile1"));
    connect(file1, &QPushButton::clicked, this, &TMainForm::Bfile1Click);
    auto* print1 = foundation::place(new QPushButton(QStringLiteral("印刷"), Pout1), 116, 70, 90, 30,
                                     QStringLiteral("Bprint1"));
    connect(print1, &QPushButton::clicked, this, &TMainForm::Bprint1Click);
    CBout1prev = foundation::place(new QCheckBox(QStringLiteral("プレビューを表示"), Pout1), 16, 110, 160, 22,
                                   QStringLiteral("CBout1prev"));
    auto* macro1 = foundation::place(link(Pout1, QStringLiteral("印刷書式マクロをダウンロード")), 16, 146,
                                     200, 20, QStringLiteral("Lfpdown1"));
    connect(macro1, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(QStringLiteral("LV4fptien")); });
    auto* close1 = foundation::place(link(Pout1, QStringLiteral("閉じる")), 270, 8, 44, 20,
                                     QStringLiteral("Lcloseout1"));
    connect(close1, &QLabel::linkActivated, this, &TMainForm::Lcloseout1Click);

    Pout2 = outputPanel(parent, QStringLiteral("Pout2"), QStringLiteral("◆利用者別貸出遅延状況の出力◆"), 203);
    CBout2SEL = foundation::place(new QCheckBox(QStringLiteral("選択したデータのみ出力"), Pout2), 16, 36, 200,
                                  22, QStringLiteral("CBout2SEL"));
    CBtokusoku = foundation::place(new QCheckBox(QStringLiteral("遅延図書に督促状を発行"), Pout2), 16, 60,
                                   200, 22, QStringLiteral("CBtokusoku"));
    auto* file2 = foundation::place(new QPushButton(QStringLiteral("ファイル"), Pout2), 16, 92, 90, 30,
                                    QStringLiteral("Bfile2"));
    connect(file2, &QPushButton::clicked, this, &TMainForm::Bfile2Click);
    auto* print2 = foundation::place(new QPushButton(QStringLiteral("印刷"), Pout2), 116, 92, 90, 30,
                                     QStringLiteral("Bprint2"));
    connect(print2, &QPushButton::clicked, this, &TMainForm::Bprint2Click);
    CBout2prev = foundation::place(new QCheckBox(QStringLiteral("プレビューを表示"), Pout2), 16, 130, 160, 22,
                                   QStringLiteral("CBout2prev"));
    auto* macro2 = foundation::place(link(Pout2, QStringLiteral("印刷書式マクロをダウンロード")), 16, 166,
                                     200, 20, QStringLiteral("Lfpdown2"));
    connect(macro2, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(QStringLiteral("LV4fptoku")); });
    auto* close2 = foundation::place(link(Pout2, QStringLiteral("閉じる")), 270, 8, 44, 20,
                                     QStringLiteral("Lcloseout2"));
    connect(close2, &QLabel::linkActivated, this, &TMainForm::Lcloseout2Click);

    m_dragger->addPanel(Pout1);
    m_dragger->addPanel(Pout2);
}

void TMainForm::N8Click()
{
    QFrame* panel = PCkasidasi->currentIndex() == TSkasidasi ? Pout1
                    : PCkasidasi->currentIndex() == TSkozin  ? Pout2
                                                             : nullptr;
    if (!panel) return;
    panel->setVisible(panel->isHidden());
    if (!panel->isHidden()) panel->raise();
}

void TMainForm::Lcloseout1Click()
{
    Pout1->hide();
}

void TMainForm::Lcloseout2Click()
{
    Pout2->hide();
}

ListReportInput TMainForm::listReportInput() const
{
    ListReportInput in;
    in.store = &m_run.store;
    in.grid = &m_run.grid;
    in.dateText = m_run.context.dates.dateText;
    in.yearLoans = Lnkasinum->text();
    in.itemsLent = Lckasinum->text();
    in.reservations = Lcyoyakunum->text();
    in.originText = CBskubun->currentText();
    in.patronText = CBukubun->currentText();
    in.materialText = CBssyubetu->currentText();
    in.sortText = CBssort->currentText();
    in.ascending = RBasnd->isChecked();
    in.preview = CBout1prev->isChecked();
    in.selectedOnly = CBout1SEL->isChecked();
    return in;
}

UserListReportInput TMainForm::userListReportInput() const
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

void TMainForm::Bfile1Click()
{
    const ListReportInput in = listReportInput();
    if (saveReportFile([in](const QString& path) { return WriteListReport(1, path, in); })) Pout1->hide();
}

void TMainForm::Bfile2Click()
{
    const UserListReportInput in = userListReportInput();
    if (saveReportFile([in](const QString& path) { return WriteUserListReport(1, path, in); })) Pout2->hide();
}

void TMainForm::Bprint1Click()
{
    const ListReportInput in = listReportInput();
    printReport(QStringLiteral("tien"), [in](const QString& path) { return WriteListReport(0, path, in); });
    Pout1->hide();
}

void TMainForm::Bprint2Click()
{
    const UserListReportInput in = userListReportInput();
    printReport(QStringLiteral("toku"),
                [in](const QString& path) { return WriteUserListReport(0, path, in); });
    Pout2->hide();
}

void TMainForm::BtokusokuClick()
{
    ReminderReportInput in;
    in.store = &m_run.store;
    in.grid = &m_run.grid;
    in.schoolName = foundation::session().school.name;
    in.dateText = m_run.context.dates.dateText;
    in.preview = CBtokuPre->isChecked();
    printReport(QStringLiteral("toku"), [in](const QString& path) { return WriteReminderReport(path, in); });
    Pout2->hide();
}

void TMainForm::N13Click()
{
    if (!m_settlement) m_settlement = new TSeisanDialog(this);
    m_settlement->ShowFor(m_run.patronRows, m_run.store,
                          patronGroupItems(foundation::session().school.patronKinds), m_run.context.dates);
}

// ---- scroll labels ----

void TMainForm::LkasiTopClick()
{
    m_loanScroller->setTopRow(0);
}

void TMainForm::LkasiUpClick()
{
    m_loanScroller->setTopRow(qMax(0, m_loanScroller->topRow() - 20));
}

void TMainForm::LkasiDwnClick()
{
    m_loanScroller->setTopRow(m_loanScroller->topRow() + 20);
}

void TMainForm::LkasiBtmClick()
{
    m_loanScroller->setTopRow(qMax(0, int(m_run.grid.rows.size()) - 11));
}

void TMainForm::LkozinTopClick()
{
    m_patronScroller->setTopRow(0);
}

void TMainForm::LkozinUpClick()
{
    m_patronScroller->setTopRow(qMax(0, m_patronScroller->topRow() - 17));
}

void TMainForm::LkozinDwnClick()
{
    m_patronScroller->setTopRow(m_patronScroller->topRow() + 17);
}

void TMainForm::LkozinBtmClick()
{
    m_patronScroller->setTopRow(qMax(0, int(m_run.patronRows.size()) - 11));
}

} // namespace lending
