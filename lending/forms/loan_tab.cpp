// The loan tab of TMainForm: its boxes, the loan grid SGdata with its ticks, and the bulk-return
// panel Phenkyaku.
#include "foundation/forms/draggable.h"
#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/main_form.h"
#include "lending/returns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace lending {

using foundation::Prompter;

QWidget* TMainForm::buildLoanTab()
{
    auto* page = new QWidget;
    foundation::place(new QLabel(QStringLiteral("利用者区分："), page), 8, 10, 80, 20);
    CBukubun = foundation::place(new QComboBox(page), 88, 8, 120, 24, QStringLiteral("CBukubun"));
    CBukubun->setToolTip(QStringLiteral("抽出する利用者を指定します。"));
    connect(CBukubun, &QComboBox::activated, this, &TMainForm::CBukubunClick);
    foundation::place(new QLabel(QStringLiteral("資料種別："), page), 218, 10, 70, 20);
    CBssyubetu = foundation::place(new QComboBox(page), 288, 8, 130, 24, QStringLiteral("CBssyubetu"));
    CBssyubetu->setToolTip(QStringLiteral("抽出する資料の種別を指定します。"));
    connect(CBssyubetu, &QComboBox::activated, this, &TMainForm::CBssyubetuClick);
    foundation::place(new QLabel(QStringLiteral("ソート："), page), 428, 10, 50, 20);
    CBssort = foundation::place(new QComboBox(page), 478, 8, 130, 24, QStringLiteral("CBssort"));
    CBssort->setToolTip(QStringLiteral("表示データを指定項目で並べ替えます。"));
    CBssort->addItems(loanSortItems());
    connect(CBssort, &QComboBox::activated, this, &TMainForm::CBssortClick);
    RBasnd = foundation::place(new QRadioButton(QStringLiteral("昇順"), page), 614, 10, 56, 20,
                               QStringLiteral("RBasnd"));
    RBdsnd = foundation::place(new QRadioButton(QStringLiteral("降順"), page), 670, 10, 56, 20,
                               QStringLiteral("RBdsnd"));
    RBasnd->setChecked(true);
    connect(RBasnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
    connect(RBdsnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
    CByohiki = foundation::place(new QCheckBox(QStringLiteral("予約引当資料も表示"), page), 736, 10, 150, 20,
                                 QStringLiteral("CByohiki"));
    CByohiki->setToolTip(QStringLiteral("未貸出でも予約情報のある資料も表示します。"));
    connect(CByohiki, &QCheckBox::clicked, this, &TMainForm::CByohikiClick);
    foundation::place(new QLabel(QStringLiteral("貸出数："), page), 892, 10, 50, 20);
    LselKasiNum = foundation::place(new QLabel(QStringLiteral("---"), page), 942, 10, 44, 20,
                                    QStringLiteral("LselKasiNum"));

    CBskubun = foundation::place(new QComboBox(page), 8, 40, 200, 24, QStringLiteral("CBskubun"));
    CBskubun->addItems({QStringLiteral("全ての貸出状況"), QStringLiteral("自館資料の貸出状況"),
                        QStringLiteral("他館資料の貸出状況（既借受）"),
                        QStringLiteral("他館資料の貸出状況（未借受）")});
    connect(CBskubun, &QComboBox::activated, this, &TMainForm::CBskubunClick);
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

    Bsyosihenkou = foundation::place(new QPushButton(QStringLiteral("選択した書誌を修正する"), page), 888, 40,
                                     96, 44, QStringLiteral("Bsyosihenkou"));
    Btokusoku = foundation::place(new QPushButton(QStringLiteral("選択データの督促状発行"), page), 888, 92,
                                  96, 44, QStringLiteral("Btokusoku"));
    Bsyosihenkou->setToolTip(QStringLiteral("チェックを付けた資料の書誌情報を修正します。"));
    connect(Bsyosihenkou, &QPushButton::clicked, this, &TMainForm::BsyosihenkouClick);
    connect(Btokusoku, &QPushButton::clicked, this, &TMainForm::BtokusokuClick);
    CBtokuPre = foundation::place(new QCheckBox(QStringLiteral("プレビュー"), page), 892, 140, 90, 20,
                                  QStringLiteral("CBtokuPre"));
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->hide();
    addScrollLabels(page, 888, 300,
                    {&TMainForm::LkasiTopClick, &TMainForm::LkasiUpClick, &TMainForm::LkasiDwnClick,
                     &TMainForm::LkasiBtmClick},
                    QStringLiteral("Lkasi"));
    return page;
}

void TMainForm::addScrollLabels(QWidget* page, int x, int y,
                                const std::array<void (TMainForm::*)(), 4>& handlers, const QString& stem)
{
    const QString captions[] = {QStringLiteral("＝"), QStringLiteral("▲"), QStringLiteral("▼"),
                                QStringLiteral("＝")};
    const QString names[] = {QStringLiteral("Top"), QStringLiteral("Up"), QStringLiteral("Dwn"),
                             QStringLiteral("Btm")};
    const QString hints[] = {
        QStringLiteral("リストの先頭に移動します。"), QStringLiteral("1ページスクロールします。"),
        QStringLiteral("1ページスクロールします。"), QStringLiteral("リストの最後に移動します。")};
    for (int i = 0; i < 4; ++i) {
        auto* l = foundation::place(
            new QLabel(QStringLiteral("<a href=\"#\">") + captions[i] + QStringLiteral("</a>"), page), x,
            y + i * 26, 24, 22, stem + names[i]);
        l->setToolTip(hints[i]);
        const auto handler = handlers[i];
        connect(l, &QLabel::linkActivated, this, [this, handler] { (this->*handler)(); });
    }
}

void TMainForm::buildBulkReturnPanel(QWidget* parent)
{
    Phenkyaku = foundation::place(new QFrame(parent), 560, 120, 420, 230, QStringLiteral("Phenkyaku"));
    Phenkyaku->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Phenkyaku->setAutoFillBackground(true);
    Phenkyaku->setToolTip(
        QStringLiteral("一括返却は、貸し出す状態を強制的に変更します。通常処理ではありませんので、"
                       "可能な限り{カウンター｝メニューで返却処理して下さい。"));
    foundation::place(new QLabel(QStringLiteral("◆一括返却◆"), Phenkyaku), 10, 8, 200, 20);
    auto* close =
        foundation::place(new QLabel(QStringLiteral("<a href=\"#\">このパネルを閉じる</a>"), Phenkyaku), 290,
                          8, 120, 20, QStringLiteral("Lphenclose"));
    connect(close, &QLabel::linkActivated, this, &TMainForm::LphencloseClick);
    foundation::place(foundation::wrappedLabel(
                          Phenkyaku, QStringLiteral("返却処理するデータをクリックして選択状態にしてから、"
                                                    "＜返却処理実行＞ボタンをクリックして下さい。下さい。")),
                      10, 32, 400, 40);
    auto* warning =
        foundation::place(foundation::wrappedLabel(
                              Phenkyaku, QStringLiteral("ここでの返却処理は、個別の貸出情報を確認しません。"
                                                        "選択に間違いがないか、十分に注意して下さい。")),
                          10, 76, 400, 40);
    warning->setStyleSheet(QStringLiteral("color: red"));
    Bhenok = foundation::place(new QPushButton(QStringLiteral("返却処理実行"), Phenkyaku), 10, 130, 120, 32,
                               QStringLiteral("Bhenok"));
    Bhenok->setEnabled(false);
    connect(Bhenok, &QPushButton::clicked, this, &TMainForm::BhenokClick);
    auto* cancel = foundation::place(new QPushButton(QStringLiteral("中止"), Phenkyaku), 140, 130, 80, 32,
                                     QStringLiteral("Bhencan"));
    connect(cancel, &QPushButton::clicked, this, &TMainForm::BhencanClick);
    auto* all = foundation::place(new QPushButton(QStringLiteral("全て選択"), Phenkyaku), 10, 180, 100, 28,
                                  QStringLiteral("Bselhenall"));
    connect(all, &QPushButton::clicked, this, &TMainForm::BselhenallClick);
    auto* none = foundation::place(new QPushButton(QStringLiteral("全て解除"), Phenkyaku), 120, 180, 100, 28,
                                   QStringLiteral("Bselhencan"));
    connect(none, &QPushButton::clicked, this, &TMainForm::BselhencanClick);
    Phenkyaku->hide();
    m_dragger->addPanel(Phenkyaku);
}

// ---- the boxes ----

void TMainForm::filterLoans()
{
    m_run.filter.sort = qMax(0, CBssort->currentIndex());
    m_run.filter.ascending = RBasnd->isChecked();
    FilterLoanList(m_run.store, m_run.filter, m_run.context.dates, m_run.grid);
    showLoanRows();
}

void TMainForm::CBskubunClick()
{
    m_run.filter.origin = qMax(0, CBskubun->currentIndex());
    filterLoans();
}

void TMainForm::CBukubunClick()
{
    m_run.filter.patron = PatronGroupFilterValue(CBukubun->currentText(), CBukubun->currentIndex(),
                                                 m_run.context.dates.fiscalYear2);
    filterLoans();
}

void TMainForm::CBssyubetuClick()
{
    m_run.filter.material = qMax(0, CBssyubetu->currentIndex());
    filterLoans();
}

void TMainForm::CBssortClick()
{
    if (CBssort->currentIndex() <= 0) RBasnd->setChecked(true);
    filterLoans();
}

void TMainForm::showLoanRows()
{
    m_loanModel->reload();
    LselKasiNum->setText(m_run.grid.shown < 0 ? QStringLiteral("---") : QString::number(m_run.grid.shown));
    setTickedButtons();
}

void TMainForm::setTickedButtons()
{
    const bool any = CountTickedLoans(m_run.grid) > 0;
    Bhenok->setEnabled(any);
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->setVisible(any);
}

// ---- ticks ----

void TMainForm::SGdataClick(int row)
{
    if (row < 0 || row >= m_run.grid.rows.size()) return;
    LoanGridRow& shown = m_run.grid.rows[row];
    if (shown.number.isEmpty()) return;
    if (shown.ticked) {
        shown.ticked = false;
    } else if (!Phenkyaku->isHidden()) {
        const LoanRow& loan = m_run.store.loans[shown.loan];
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

// ---- bulk return ----

void TMainForm::N9Click()
{
    for (LoanGridRow& row : m_run.grid.rows)
        row.ticked = false;
    m_loanModel->repaintRows();
    for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre})
        w->hide();
    Bhenok->setEnabled(false);
    if (!Phenkyaku->isHidden()) {
        Phenkyaku->hide();
        return;
    }
    {
        const QSignalBlocker block(PCkasidasi);
        PCkasidasi->setCurrentIndex(TSkasidasi);
    }
    Phenkyaku->show();
    Phenkyaku->raise();
}

void TMainForm::LphencloseClick()
{
    Phenkyaku->hide();
}

void TMainForm::BselhenallClick()
{
    for (LoanGridRow& row : m_run.grid.rows)
        if (!row.number.isEmpty() && isSelectedByAll(m_run.store.loans[row.loan])) row.ticked = true;
    m_loanModel->repaintRows();
    Bhenok->setEnabled(CountTickedLoans(m_run.grid) > 0);
}

void TMainForm::BselhencanClick()
{
    for (LoanGridRow& row : m_run.grid.rows)
        row.ticked = false;
    m_loanModel->repaintRows();
    Bhenok->setEnabled(false);
}

void TMainForm::BhencanClick()
{
    BselhencanClick();
    Phenkyaku->hide();
}

void TMainForm::BhenokClick()
{
    Prompter& p = Prompter::current();
    if (p.messageBox(QStringLiteral("選択した貸出を返却処理します、よろしいか?"),
                     QStringLiteral("一括返却の確認"), Prompter::Icon::Question,
                     Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    const BulkReturnResult result = BulkReturn(m_run.context, m_run.store, m_run.grid);
    if (result.returned <= 0) {
        p.showMessage(QStringLiteral("処理できませんでした。"));
    } else {
        const int statsRead = m_run.checkStats(result.returned);
        m_run.rescan(LendingRun::ScannedRows | LendingRun::HeadingTotals | LendingRun::ReservationCounts |
                         LendingRun::PatronGrid,
                     statsRead);
        p.showMessage(QString::number(result.returned) + QStringLiteral(" 件処理しました。"));
    }
    if (!result.changed.isEmpty())
        p.showMessage(
            QStringLiteral("次の資料は、検査の後に貸出状態が変わっていたため返却しませんでした。\n") +
            result.changed.join(QStringLiteral("\n")));
    showLoanRows();
    Bhenok->setEnabled(false);
    Phenkyaku->hide();
}

} // namespace lending
