/*
 * Builds a panel whose buttons tick rows of the shared loan grid and return the ticked loans in
 * one pass. The panel keeps no selection of its own: the ticks live in the run's grid, and
 * ticksChanged announces a change to them. BhenokClick asks first, hands the grid and the store to
 * BulkReturn, then signals the outcome so that the window can follow up. The return button starts
 * disabled and is switched both by the handlers here and from outside through enableReturn.
 */
#include "lending/forms/bulk_return_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/prompter.h"
#include "lending/forms/lending_run.h"
#include "lending/returns.h"

#include <QLabel>
#include <QPushButton>

namespace lending {

using foundation::Prompter;

BulkReturnPanel::BulkReturnPanel(LendingRun& run, QWidget* parent) : QFrame(parent), m_run(run)
{
    QFrame* Phenkyaku = foundation::place(this, 560, 120, 420, 230, QStringLiteral("Phenkyaku"));
    // A panel class of its own: the window's ResizeKit still places what it holds.
    foundation::placeAsPanel(this);
    Phenkyaku->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Phenkyaku->setAutoFillBackground(true);
    Phenkyaku->setToolTip(
        QStringLiteral("一括返却は、貸し出す状態を強制的に変更します。通常処理ではありませんので、"
                       "可能な限り{カウンター｝メニューで返却処理して下さい。"));
    foundation::place(new QLabel(QStringLiteral("◆一括返却◆"), Phenkyaku), 10, 8, 200, 20);
    auto* close =
        foundation::place(new QLabel(QStringLiteral("<a href=\"#\">このパネルを閉じる</a>"), Phenkyaku), 290,
                          8, 120, 20, QStringLiteral("Lphenclose"));
    connect(close, &QLabel::linkActivated, this, &BulkReturnPanel::LphencloseClick);
    foundation::place(foundation::wrappedLabel(
                          Phenkyaku, QStringLiteral("返却処理するデータをクリックして選択状態にしてから、"
                                                    "＜返却処理実行＞ボタンをクリックして下さい。下さい。")),
                      10, 32, 400, 40);
    auto* warning =
        foundation::place(foundation::wrappedLabel(
                              Phenkyaku, QStringLiteral("ここでの返却処理は、個別の貸出情報を確認しません。"
                                                        "選択に間違いがないか、十分に注意して下さい。")),
                          10, 76, 400, 40);
    foundation::inDesignColour(warning, QStringLiteral("color: red"));
    Bhenok = foundation::button(Phenkyaku, QStringLiteral("返却処理実行"), QRect(10, 130, 120, 32),
                                QStringLiteral("Bhenok"));
    Bhenok->setEnabled(false);
    connect(Bhenok, &QPushButton::clicked, this, &BulkReturnPanel::BhenokClick);
    auto* cancel = foundation::button(Phenkyaku, QStringLiteral("中止"), QRect(140, 130, 80, 32),
                                      QStringLiteral("Bhencan"));
    connect(cancel, &QPushButton::clicked, this, &BulkReturnPanel::BhencanClick);
    auto* all = foundation::button(Phenkyaku, QStringLiteral("全て選択"), QRect(10, 180, 100, 28),
                                   QStringLiteral("Bselhenall"));
    connect(all, &QPushButton::clicked, this, &BulkReturnPanel::BselhenallClick);
    auto* none = foundation::button(Phenkyaku, QStringLiteral("全て解除"), QRect(120, 180, 100, 28),
                                    QStringLiteral("Bselhencan"));
    connect(none, &QPushButton::clicked, this, &BulkReturnPanel::BselhencanClick);
    // hide() runs through setVisible below, but openChanged reaches nobody yet, because the owner
    // can connect only after construction.
    Phenkyaku->hide();
}

// QWidget's show() and hide() both end in this virtual method, so overriding it reports opening
// and closing from the menu, the link and the buttons alike. The base class runs first, so
// receivers find the change already made. The signal is sent even when the visibility was already
// the requested one.
void BulkReturnPanel::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    Q_EMIT openChanged(visible);
}

void BulkReturnPanel::enableReturn(bool on)
{
    Bhenok->setEnabled(on);
}

void BulkReturnPanel::LphencloseClick()
{
    // Leaves the ticks in the grid as they are, unlike BhencanClick.
    hide();
}

void BulkReturnPanel::BselhenallClick()
{
    // Rows without a number are ruled out first, so row.loan is used as an index only for rows
    // that carry one. Ticks set by hand are kept, even on rows that isSelectedByAll refuses.
    for (LoanGridRow& row : m_run.grid.rows)
        if (!row.number.isEmpty() && isSelectedByAll(m_run.store.loans[row.loan])) row.ticked = true;
    Q_EMIT ticksChanged();
    // Counted afresh, because there may be no row that qualifies, and the button must then stay
    // disabled.
    Bhenok->setEnabled(CountTickedLoans(m_run.grid) > 0);
}

void BulkReturnPanel::BselhencanClick()
{
    for (LoanGridRow& row : m_run.grid.rows)
        row.ticked = false;
    Q_EMIT ticksChanged();
    Bhenok->setEnabled(false);
}

void BulkReturnPanel::BhencanClick()
{
    // Cancelling clears every tick before the panel closes, so a later opening does not start with
    // an old selection.
    BselhencanClick();
    hide();
}

void BulkReturnPanel::BhenokClick()
{
    Prompter& p = Prompter::current();
    // Any answer but Yes leaves the loans, the ticks and the open panel untouched.
    if (p.messageBox(QStringLiteral("選択した貸出を返却処理します、よろしいか?"),
                     QStringLiteral("一括返却の確認"), Prompter::Icon::Question,
                     Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    const BulkReturnResult result = BulkReturn(m_run.context, m_run.store, m_run.grid);
    if (result.returned <= 0) {
        p.showMessage(QStringLiteral("処理できませんでした。"));
    } else {
        // Runs before the signal because its result is the signal's argument, and only when
        // something was returned.
        const StatsRead statsRead = m_run.checkStats(result.returned);
        Q_EMIT loansReturned(statsRead);
        p.showMessage(QString::number(result.returned) + QStringLiteral(" 件処理しました。"));
    }
    // Both follow-up messages are independent of the count. If three of five loans are returned,
    // the user first sees the 3 and then what was left out.
    if (const QString unreturned = unreturnedRowsText(result); !unreturned.isEmpty())
        p.showMessage(unreturned);
    if (!result.changed.isEmpty())
        p.showMessage(
            QStringLiteral("次の資料は、検査の後に貸出状態が変わっていたため返却しませんでした。\n") +
            result.changed.join(QStringLiteral("\n")));
    // Sent even when nothing was returned, since the rows may have changed all the same. The
    // button is disabled after the signal, so a receiver that calls enableReturn cannot leave it
    // on.
    Q_EMIT returnEnded();
    Bhenok->setEnabled(false);
    hide();
}

} // namespace lending
