/*
 * Builds the loan page and turns its clicks into changes of the data that the lending run shares
 * with the other tabs. A filter box writes its value into the run's filter, filterLoans() refills
 * the grid rows from the store, and showLoanRows() brings the model, the count label and the
 * action buttons up to date, in that order. A tick lives in the grid row itself; a row refers to
 * its loan by an index into the store, so rows and store must come from the same scan. Ticked rows
 * feed the correction list and the reminder report.
 */
#include "lending/forms/loan_tab.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/lending_run.h"
#include "lending/forms/report_files.h"
#include "lending/forms/tab_controls.h"
#include "lending/lending_files.h"
#include "lending/returns.h"
#include "platform/process.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <tuple>

namespace lending {

using foundation::Prompter;

LoanTab::LoanTab(LendingRun& run) : m_run(run)
{
    // The model is given the addresses of the run's store and grid, so the run must outlive this
    // tab; changes made there are followed by reload() or repaintRows().
    m_loanModel = new LoanGridModel({&m_run.store, &m_run.grid}, this);
    QWidget* page = this;
    foundation::place(new QLabel(QStringLiteral("利用者区分："), page), 8, 10, 80, 20);
    CBukubun = foundation::place(new QComboBox(page), 88, 8, 120, 24, QStringLiteral("CBukubun"));
    CBukubun->setToolTip(QStringLiteral("抽出する利用者を指定します。"));
    connect(CBukubun, &QComboBox::activated, this, &LoanTab::CBukubunClick);
    foundation::place(new QLabel(QStringLiteral("資料種別："), page), 218, 10, 70, 20);
    CBssyubetu = foundation::place(new QComboBox(page), 288, 8, 130, 24, QStringLiteral("CBssyubetu"));
    CBssyubetu->setToolTip(QStringLiteral("抽出する資料の種別を指定します。"));
    connect(CBssyubetu, &QComboBox::activated, this, &LoanTab::CBssyubetuClick);
    foundation::place(new QLabel(QStringLiteral("ソート："), page), 428, 10, 50, 20);
    CBssort = foundation::place(new QComboBox(page), 478, 8, 130, 24, QStringLiteral("CBssort"));
    CBssort->setToolTip(QStringLiteral("表示データを指定項目で並べ替えます。"));
    CBssort->addItems(loanSortItems());
    connect(CBssort, &QComboBox::activated, this, &LoanTab::CBssortClick);
    RBasnd = foundation::place(new QRadioButton(QStringLiteral("昇順"), page), 614, 10, 56, 20,
                               QStringLiteral("RBasnd"));
    RBdsnd = foundation::place(new QRadioButton(QStringLiteral("降順"), page), 670, 10, 56, 20,
                               QStringLiteral("RBdsnd"));
    RBasnd->setChecked(true);
    // clicked comes from the user alone, so the setChecked(true) in CBssortClick does not call
    // that handler a second time.
    connect(RBasnd, &QRadioButton::clicked, this, &LoanTab::CBssortClick);
    connect(RBdsnd, &QRadioButton::clicked, this, &LoanTab::CBssortClick);
    CByohiki = foundation::place(new QCheckBox(QStringLiteral("予約引当資料も表示"), page), 736, 10, 150, 20,
                                 QStringLiteral("CByohiki"));
    CByohiki->setToolTip(QStringLiteral("未貸出でも予約情報のある資料も表示します。"));
    // Qt emits toggled before clicked, so showsReserved holds the new value when CByohikiClick
    // asks for the scan that reads it.
    connect(CByohiki, &QCheckBox::toggled, this, [this](bool on) { m_run.showsReserved = on; });
    connect(CByohiki, &QCheckBox::clicked, this, &LoanTab::CByohikiClick);
    foundation::place(new QLabel(QStringLiteral("貸出数："), page), 892, 10, 50, 20);
    LselKasiNum = foundation::place(new QLabel(QStringLiteral("---"), page), 942, 10, 44, 20,
                                    QStringLiteral("LselKasiNum"));

    CBskubun = foundation::place(new QComboBox(page), 8, 40, 200, 24, QStringLiteral("CBskubun"));
    CBskubun->addItems({QStringLiteral("全ての貸出状況"), QStringLiteral("自館資料の貸出状況"),
                        QStringLiteral("他館資料の貸出状況（既借受）"),
                        QStringLiteral("他館資料の貸出状況（未借受）")});
    connect(CBskubun, &QComboBox::activated, this, &LoanTab::CBskubunClick);
    // The box lies on the grid's top left corner at 8, 40 and is hidden here; its current item
    // still gives describeFilter() the origin text.
    CBskubun->hide();

    SGdata =
        foundation::place(makeGridView(page, m_loanModel, 18), 8, 40, 873, 421, QStringLiteral("SGdata"));
    SGdata->setToolTip(QStringLiteral("選択した貸出データも督促状発行や書誌データの修正が行えます。"));
    SGdata->setColumnWidth(ColMark, 24);
    SGdata->setColumnWidth(ColNumber, 40);
    SGdata->setColumnWidth(ColTitle, 200);
    SGdata->setColumnWidth(ColState, 90);
    connect(SGdata, &QTableView::clicked, this,
            [this](const QModelIndex& index) { SGdataClick(index.row()); });
    m_loanScroller = std::make_unique<foundation::TableViewScroller>(SGdata);

    // The buttons are two lines high: their captions take two lines, one would not fit across.
    Bsyosihenkou = foundation::button(page, QStringLiteral("選択した書誌を\n修正する"),
                                      QRect(888, 40, 96, 44), QStringLiteral("Bsyosihenkou"));
    Btokusoku = foundation::button(page, QStringLiteral("選択データの\n督促状発行"), QRect(888, 92, 96, 44),
                                   QStringLiteral("Btokusoku"));
    Bsyosihenkou->setToolTip(QStringLiteral("チェックを付けた資料の書誌情報を修正します。"));
    connect(Bsyosihenkou, &QPushButton::clicked, this, &LoanTab::BsyosihenkouClick);
    connect(Btokusoku, &QPushButton::clicked, this, &LoanTab::BtokusokuClick);
    CBtokuPre = foundation::place(new QCheckBox(QStringLiteral("プレビュー"), page), 892, 140, 90, 20,
                                  QStringLiteral("CBtokuPre"));
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->hide();
    addScrollLabels(page, 888, 300,
                    {[this] { LkasiTopClick(); }, [this] { LkasiUpClick(); }, [this] { LkasiDwnClick(); },
                     [this] { LkasiBtmClick(); }},
                    QStringLiteral("Lkasi"));
}

// Defined here, where TableViewScroller is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
LoanTab::~LoanTab() = default;

void LoanTab::setReturning(bool on)
{
    m_returning = on;
}

QList<QComboBox*> LoanTab::boxes() const
{
    return {CBskubun, CBukubun, CBssyubetu, CBssort};
}

void LoanTab::setAscending()
{
    RBasnd->setChecked(true);
}

void LoanTab::setMaterials(const QStringList& items)
{
    setComboItems(CBssyubetu, items);
}

void LoanTab::setPatronGroups(const QStringList& items)
{
    setComboItems(CBukubun, items);
}

void LoanTab::describeFilter(ListReportInput& in) const
{
    in.originText = CBskubun->currentText();
    in.patronText = CBukubun->currentText();
    in.materialText = CBssyubetu->currentText();
    in.sortText = CBssort->currentText();
    in.ascending = RBasnd->isChecked();
}

void LoanTab::repaintRows()
{
    m_loanModel->repaintRows();
}

// ---- the boxes ----

void LoanTab::filterLoans()
{
    // An empty box has the index -1, which counts as 0, the first sort item.
    m_run.filter.sort = qMax(0, CBssort->currentIndex());
    m_run.filter.ascending = RBasnd->isChecked();
    // Origin, patron and material are taken as the box handlers last left them in the run's
    // filter; only the sort values are read from the controls here.
    FilterLoanList(m_run.store, m_run.filter, m_run.context.dates, m_run.grid);
    showLoanRows();
}

void LoanTab::CBskubunClick()
{
    m_run.filter.origin = qMax(0, CBskubun->currentIndex());
    filterLoans();
}

void LoanTab::CBukubunClick()
{
    // The index alone is not the filter value here: PatronGroupFilterValue works it out from the
    // text, the index and the second fiscal year.
    m_run.filter.patron = PatronGroupFilterValue(CBukubun->currentText(), CBukubun->currentIndex(),
                                                 m_run.context.dates.fiscalYear2);
    filterLoans();
}

void LoanTab::CBssyubetuClick()
{
    m_run.filter.material = qMax(0, CBssyubetu->currentIndex());
    filterLoans();
}

void LoanTab::CBssortClick()
{
    // The first sort item, or none, goes with ascending order: a click on RBdsnd while the first
    // item is chosen jumps back to RBasnd before the filter runs.
    if (CBssort->currentIndex() <= 0) RBasnd->setChecked(true);
    filterLoans();
}

void LoanTab::showLoanRows()
{
    m_loanModel->reload();
    // A negative count means that there is no number to show; 0 is printed as a number.
    LselKasiNum->setText(m_run.grid.shown < 0 ? QStringLiteral("---") : QString::number(m_run.grid.shown));
    setTickedButtons();
}

void LoanTab::setTickedButtons()
{
    const bool any = CountTickedLoans(m_run.grid) > 0;
    // The window passes this to the bulk-return panel's enableReturn(), so that panel and the
    // three controls here follow the same count.
    Q_EMIT tickedChanged(any);
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->setVisible(any);
}

// Sends no tickedChanged, unlike setTickedButtons(); a caller that clears ticks must tell the
// bulk-return panel itself, as N9Click does.
void LoanTab::hideTickedButtons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->hide();
}

// ---- ticks ----

void LoanTab::SGdataClick(int row)
{
    if (row < 0 || row >= m_run.grid.rows.size()) return;
    LoanGridRow& shown = m_run.grid.rows[row];
    // A row without a number is blank and takes no tick; BsyosihenkouClick stops at the first such
    // row.
    if (shown.number.isEmpty()) return;
    // Taking a tick away needs no question, even while returning.
    if (shown.ticked) {
        shown.ticked = false;
    } else if (m_returning) {
        const LoanRow& loan = m_run.store.loans[shown.loan];
        // A row with an entry in ColGroup needs a Yes first; any other answer leaves it unticked.
        if (!loan.cells[ColGroup].isEmpty() &&
            Prompter::current().messageBox(QStringLiteral("この資料は複本です。返却処理を行いますか?"),
                                           QStringLiteral("複本資料"), Prompter::Icon::Question,
                                           Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            return;
        // Reserved rows, and allocations that are not lent, are never returned here.
        if (!isReturnable(loan)) {
            Prompter::current().showMessage(QStringLiteral("予約があるデータは一括返却できません！"));
            return;
        }
        shown.ticked = true;
    } else {
        shown.ticked = true;
    }
    m_loanModel->repaintRows();
    setTickedButtons();
}

// ---- the actions on ticked loans ----

void LoanTab::CByohikiClick()
{
    if (CByohiki->isChecked())
        Prompter::current().showMessage(QStringLiteral("未貸出でも予約情報がある資料も表示します。"));
    Q_EMIT reservedShownChanged();
}

void LoanTab::BsyosihenkouClick()
{
    // An old list left here is written over below, or never read when no row is ticked.
    std::ignore = RemoveBiblioCorrectionList();
    QStringList numbers;
    // The first row without a number ends the list, and at most kMaxLoanRows - 1 rows are looked
    // at. Ticked rows go in by registration number, in the order the grid shows them.
    for (int r = 0; r < m_run.grid.rows.size() && r < kMaxLoanRows - 1; ++r) {
        const LoanGridRow& row = m_run.grid.rows[r];
        if (row.number.isEmpty()) break;
        if (row.ticked) numbers << m_run.store.loans[row.loan].cells[ColRegistration];
    }
    if (numbers.isEmpty()) {
        Bsyosihenkou->hide();
        return;
    }
    bool started = false;
    if (WriteBiblioCorrectionList(numbers)) {
        // The one message below says it, also for a list that could not be written.
        started = foundation::HandOverToProgram(QStringLiteral("lv41ztouroku.exe"), QStringLiteral("19 ti"),
                                                QStringLiteral("114"), QStringLiteral("115"),
                                                foundation::NotStartedMessage::ByTheCaller) ==
                  foundation::CallResult::Started;
    }
    if (!started) Prompter::current().showMessage(QStringLiteral("｛書誌登録｝を呼び出せません！"));
    Bsyosihenkou->hide();
}

void LoanTab::BtokusokuClick()
{
    ReminderReportInput in;
    in.store = &m_run.store;
    in.grid = &m_run.grid;
    in.schoolName = foundation::session().school.name;
    in.dateText = m_run.context.dates.dateText;
    in.preview = CBtokuPre->isChecked();
    // The lambda takes its own copy of the input, but the store and grid in it are pointers to the
    // run's data and must stay unchanged until the report is written.
    printReport(QStringLiteral("toku"), [in](const QString& path) { return WriteReminderReport(path, in); });
    Q_EMIT remindersPrinted();
}

// ---- scroll labels ----

void LoanTab::LkasiTopClick()
{
    m_loanScroller->setTopRow(0);
}

void LoanTab::LkasiUpClick()
{
    // Moves by 20 rows and stops at the top: from row 12, 12 - 20 gives -8, which becomes 0.
    m_loanScroller->setTopRow(qMax(0, m_loanScroller->topRow() - 20));
}

void LoanTab::LkasiDwnClick()
{
    m_loanScroller->setTopRow(m_loanScroller->topRow() + 20);
}

void LoanTab::LkasiBtmClick()
{
    // Puts the eleventh row from the end at the top: 100 rows give 89, and 5 rows give -6, which
    // becomes 0.
    m_loanScroller->setTopRow(qMax(0, int(m_run.grid.rows.size()) - 11));
}

} // namespace lending
