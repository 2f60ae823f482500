/*
 * Builds the tab on which a stretch of numbers is inspected as a matrix and one number's lending
 * record can be edited. The number range or the block chosen at the top sets the mode by which
 * BchsyousaiClick builds the matrix. A click on a cell reads that number's record into
 * m_inspectionView and the panel, an edit enables the store button, and the store hands the
 * earlier read back along with the new values. fillBoxes has to run before a record is shown,
 * because the record's values select the box items by index.
 */
#include "lending/forms/inspection_tab.h"

#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/lending_run.h"
#include "lending/forms/record_panel.h"
#include "lending/forms/tab_controls.h"
#include "lending/record_view.h"
#include "platform/atoi.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <tuple>

namespace lending {

using foundation::Prompter;

InspectionTab::InspectionTab(LendingRun& lendingRun) : m_run(lendingRun)
{
    // The model reads m_inspection in place, so a new inspection only has to refill the matrix and
    // reset the model.
    m_inspectionModel = new InspectionGridModel(&m_inspection, this);
    QWidget* page = this;
    Psfile = foundation::place(new QFrame(page), 8, 6, 670, 64, QStringLiteral("Psfile"));
    Psfile->setToolTip(QStringLiteral("データブロックを変更します。"));
    Psfile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* rangeLink = foundation::richLink(Psfile, QStringLiteral("登録番号の範囲で指定："),
                                           QRect(8, 6, 150, 20), QStringLiteral("Label6"));
    connect(rangeLink, &QLabel::linkActivated, this, &InspectionTab::Label6Click);
    Pznumhani = foundation::place(new QFrame(Psfile), 8, 28, 330, 30, QStringLiteral("Pznumhani"));
    foundation::place(new QLabel(QStringLiteral("開始番号："), Pznumhani), 0, 4, 64, 22);
    Estznum = foundation::place(new QLineEdit(Pznumhani), 64, 2, 70, 24, QStringLiteral("Estznum"));
    watchEnterKey(Estznum, [this] { EstznumKeyPress(); });
    foundation::inDesignColour(
        foundation::place(new QLabel(QStringLiteral("ｴﾝﾀｰ"), Pznumhani), 136, 4, 30, 22),
        QStringLiteral("color: red"));
    foundation::place(new QLabel(QStringLiteral("終了番号："), Pznumhani), 168, 4, 64, 22);
    Ledznum = foundation::place(new QLabel(Pznumhani), 232, 4, 60, 22, QStringLiteral("Ledznum"));
    foundation::place(new QLabel(QStringLiteral("最終番号："), Psfile), 160, 6, 64, 20);
    Llastznum = foundation::place(new QLabel(Psfile), 224, 6, 60, 20, QStringLiteral("Llastznum"));

    auto* blockLink = foundation::richLink(Psfile, QStringLiteral("書誌データブロックで指定："),
                                           QRect(350, 6, 170, 20), QStringLiteral("Label97"));
    connect(blockLink, &QLabel::linkActivated, this, &InspectionTab::Label97Click);
    PsyosiBLK = foundation::place(new QFrame(Psfile), 350, 28, 200, 30, QStringLiteral("PsyosiBLK"));
    foundation::place(new QLabel(QStringLiteral("ブロック番号："), PsyosiBLK), 0, 4, 84, 22);
    // Two dashes stand in the fields of whichever way of choosing is not in use; the tab starts
    // with the number range.
    Esyosiblk = foundation::place(new QLineEdit(QStringLiteral("--"), PsyosiBLK), 84, 2, 50, 24,
                                  QStringLiteral("Esyosiblk"));
    watchEnterKey(Esyosiblk, [this] { EsyosiblkKeyPress(); });
    foundation::inDesignColour(
        foundation::place(new QLabel(QStringLiteral("ｴﾝﾀｰ"), PsyosiBLK), 136, 4, 30, 22),
        QStringLiteral("color: red"));
    foundation::place(new QLabel(QStringLiteral("最終番号："), Psfile), 524, 6, 64, 20);
    Llastsyosiblk = foundation::place(new QLabel(Psfile), 588, 6, 60, 20, QStringLiteral("Llastsyosiblk"));
    // One of the two frames is enabled at a time. LsaisiteiClick later reads this state to tell
    // which way of choosing is in use.
    PsyosiBLK->setEnabled(false);

    // From here down the page stands higher than the design, so that all of it shows on the page
    // that ends above the status bar: the button and its link by five pixels, the legend, the grid
    // and the record by seven, the move buttons under the grid by ten.
    auto* run = foundation::button(page, QStringLiteral("詳細検査"), QRect(8, 71, 90, 26),
                                   QStringLiteral("Bchsyousai"));
    connect(run, &QPushButton::clicked, this, &InspectionTab::BchsyousaiClick);
    auto* reset = foundation::richLink(page, QStringLiteral("表示リセット"), QRect(110, 75, 90, 20),
                                       QStringLiteral("Lsaisitei"));
    reset->setToolTip(QStringLiteral("検査結果の表示を消去し、検査の範囲を再指定します。"));
    connect(reset, &QLabel::linkActivated, this, &InspectionTab::LsaisiteiClick);
    foundation::place(
        new QLabel(QStringLiteral("表示記号：　書誌登録状況：* 登録済み　貸出状態：□ 未貸出 ■ 貸出　"
                                  "予約状態：○ 予約なし ● 予約 ◎ 引当 ★ 複本予約 ☆ 複本引当　"
                                  "予約ファイル：◇ ファイルなし ◆ ファイルあり　共通：× データ不正"),
                   page),
        8, 97, 970, 26) // two lines in the forms' font
        ->setWordWrap(true);

    SGsyousai = foundation::place(makeGridView(page, m_inspectionModel, 15), 8, 123, 673, 360,
                                  QStringLiteral("SGsyousai"));
    // The model supplies no headings, so Qt would show plain running numbers here.
    SGsyousai->horizontalHeader()->hide();
    SGsyousai->setColumnWidth(0, 87);
    // At these widths the 673-pixel view holds column 0 and eleven whole columns, 87 + 11 × 50 =
    // 637, with the remainder left for the frame and scroll bar.
    for (int c = 1; c < kInspectionColumns; ++c)
        SGsyousai->setColumnWidth(c, 50);
    QFont gothic = SGsyousai->font();
    // The second family is a fallback for systems without the first; both are fixed-width, which
    // keeps the symbols in step from cell to cell.
    gothic.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("monospace")});
    gothic.setPixelSize(10); // fits the 15-pixel rows below the text offset
    SGsyousai->setFont(gothic);
    // This signal comes from the mouse, so moving through the cells with the arrow keys leaves the
    // panel as it is.
    connect(SGsyousai, &QTableView::clicked, this,
            [this](const QModelIndex& index) { SGsyousaiClick(index.row(), index.column()); });
    m_inspectionScroller = std::make_unique<foundation::TableViewScroller>(SGsyousai);
    const struct
    {
        const char* name;
        const char* caption;
        void (InspectionTab::*handler)();
    } moves[] = {{"Bsleftside", "＜＜", &InspectionTab::BsleftsideClick},
                 {"Bsleft", "＜", &InspectionTab::BsleftClick},
                 {"Bsright", "＞", &InspectionTab::BsrightClick},
                 {"Bsrightside", "＞＞", &InspectionTab::BsrightsideClick}};
    // The buttons stand 50 pixels apart, the first at 480 and the last at 480 + 3 × 50 = 630.
    for (int i = 0; i < 4; ++i) {
        // The captions lie outside Latin-1 and have to be read as UTF-8; the object names are
        // plain ASCII.
        auto* b = foundation::button(page, QString::fromUtf8(moves[i].caption),
                                     QRect(480 + i * 50, 484, 46, 24), QString::fromLatin1(moves[i].name));
        connect(b, &QPushButton::clicked, this, moves[i].handler);
    }

    // The inspection panel.
    auto* record = foundation::place(new QFrame(page), 690, 123, 290, 380, QStringLiteral("Psyousaidata"));
    record->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    foundation::place(new QLabel(QStringLiteral("貸出データ："), record), 8, 6, 100, 20);
    foundation::place(new QLabel(QStringLiteral("登録番号："), record), 8, 30, 80, 20);
    Ltourokunum = foundation::place(new QLabel(record), 96, 30, 90, 20, QStringLiteral("Ltourokunum"));
    const QString captions[] = {QStringLiteral("貸出状態："), QStringLiteral("予約状態："),
                                QStringLiteral("副本予約："), QStringLiteral("利用者種別：")};
    // Pointers to the members let the loop store each new box in its own field. Captions, boxes
    // and names are matched by position, so a change of order has to be made in all three.
    QComboBox** boxes[] = {&CBkasiflag2, &CByoyakuflag2, &CBhukuyoyaku2, &CBusersyubetu2};
    const char* names[] = {"CBkasiflag2", "CByoyakuflag2", "CBhukuyoyaku2", "CBusersyubetu2"};
    for (int i = 0; i < 4; ++i) {
        foundation::place(new QLabel(captions[i], record), 8, 58 + i * 30, 86, 22);
        *boxes[i] =
            foundation::place(new QComboBox(record), 96, 56 + i * 30, 180, 24, QString::fromLatin1(names[i]));
        // Qt raises this signal when the user picks an item and not on setCurrentIndex, so showing
        // a record does not count as an edit.
        connect(*boxes[i], &QComboBox::activated, this, &InspectionTab::CBkasiflag2Click);
    }
    const QString editCaptions[] = {QStringLiteral("貸出ユーザーID："), QStringLiteral("貸出年月日："),
                                    QStringLiteral("貸出期限："), QStringLiteral("最後の貸出日：")};
    QLineEdit** edits[] = {&Ekasiuserid2, &Ekasidate2, &Ekasikigen2, &Elastkasidate2};
    const char* editNames[] = {"Ekasiuserid2", "Ekasidate2", "Ekasikigen2", "Elastkasidate2"};
    for (int i = 0; i < 4; ++i) {
        foundation::place(new QLabel(editCaptions[i], record), 2, 182 + i * 30, 96, 22);
        *edits[i] = foundation::place(new QLineEdit(record), 100, 180 + i * 30, 116, 24,
                                      QString::fromLatin1(editNames[i]));
        // Like the boxes' signal, this one follows typing and is not raised by setText or clear.
        connect(*edits[i], &QLineEdit::textEdited, this, &InspectionTab::CBkasiflag2Click);
    }
    auto* unselect = foundation::button(record, QStringLiteral("選択解除"), QRect(8, 306, 90, 28),
                                        QStringLiteral("Bselkaizyo"));
    connect(unselect, &QPushButton::clicked, this, &InspectionTab::BselkaizyoClick);
    Bsavekasikiroku2 = storeButton(record, QRect(8, 340, 220, 30), QStringLiteral("Bsavekasikiroku2"));
    connect(Bsavekasikiroku2, &QPushButton::clicked, this, &InspectionTab::Bsavekasikiroku2Click);
}

// Defined here, where the scroller's type is complete, as its deletion requires.
InspectionTab::~InspectionTab() = default;

void InspectionTab::fillBoxes()
{
    // The order of the items matters: SGsyousaiClick uses the record's values as indexes, so item
    // n has to stand for value n. Filling also selects the first item of each box, and
    // ClearInspectionPanel is what leaves them without a choice.
    setComboItems(CBkasiflag2, lendingFlagItems());
    setComboItems(CByoyakuflag2, reservationFlagItems());
    setComboItems(CBhukuyoyaku2, groupFlagItems());
    setComboItems(CBusersyubetu2, patronKindItems());
}

void InspectionTab::showLimits(const CollectionLimits& limits)
{
    // These labels are for display only. EstznumKeyPress checks against the limits in the run's
    // context, so both have to be given the same limits.
    Llastznum->setText(QString::number(limits.lastNumber));
    Llastsyosiblk->setText(QString::number(limits.lastBlock));
}

void InspectionTab::enterInspectionTab()
{
    // Only the record panel is emptied; the matrix keeps the cells of the last inspection.
    ClearInspectionPanel();
    PsyosiBLK->setEnabled(false);
    // A field inside a disabled frame cannot take the focus, so the frame is enabled first.
    Pznumhani->setEnabled(true);
    Estznum->setFocus();
}

void InspectionTab::ClearInspectionPanel()
{
    Ltourokunum->clear();
    for (QComboBox* box : {CBkasiflag2, CByoyakuflag2, CBhukuyoyaku2, CBusersyubetu2}) {
        const QSignalBlocker block(box);
        // Index -1 shows no choice at all, which differs from item 0, a real value of the record.
        box->setCurrentIndex(-1);
    }
    for (QLineEdit* edit : {Ekasiuserid2, Ekasidate2, Ekasikigen2, Elastkasidate2})
        edit->clear();
    Bsavekasikiroku2->setEnabled(false);
    // While this is false, Bsavekasikiroku2Click writes nothing, even if an edit has enabled the
    // button again.
    m_inspectionShown = false;
}

// ---- the range ----

void InspectionTab::Label6Click()
{
    PsyosiBLK->setEnabled(false);
    Pznumhani->setEnabled(true);
    // In mode 0 the matrix is built from m_inspectionStart, which EstznumKeyPress sets once a
    // number has been accepted.
    m_inspectionMode = 0;
    Esyosiblk->setText(QStringLiteral("--"));
    Ledznum->clear();
    Estznum->clear();
    Estznum->setFocus();
}

void InspectionTab::Label97Click()
{
    PsyosiBLK->setEnabled(true);
    Pznumhani->setEnabled(false);
    // In mode 1 the block number is read from its field at each run, so no member has to be kept
    // in step with it.
    m_inspectionMode = 1;
    Esyosiblk->clear();
    Ledznum->setText(QStringLiteral("--"));
    Estznum->setText(QStringLiteral("--"));
    Esyosiblk->setFocus();
}

void InspectionTab::EstznumKeyPress()
{
    const QString text = Estznum->text().trimmed();
    // Blank input is dropped without a message, and the previous start number stays in force.
    if (text.isEmpty()) return;
    const int start = platform::cAtoi(text);
    // Both ends are included: with a last number of 5000, the entries 1 and 5000 are accepted,
    // while 0 and 5001 change nothing.
    if (start <= 0 || start > m_run.context.limits.lastNumber) return;
    m_inspectionStart = start;
    m_inspectionEnd = inspectionEndNumber(start);
    Ledznum->setText(QString::number(m_inspectionEnd));
    // Start and end have to be set before this call, because the handler builds from the member
    // and not from the field's text.
    BchsyousaiClick();
}

void InspectionTab::EsyosiblkKeyPress()
{
    // No check is needed here, since the handler reads the field itself and copes with a block
    // that cannot be read.
    BchsyousaiClick();
}

void InspectionTab::BchsyousaiClick()
{
    // Lives until the function returns, so it spans both the build and the model reset.
    const foundation::BusyCursor busy;
    // A block that cannot be read leaves the matrix without items.
    if (m_inspectionMode == 1)
        std::ignore = BuildInspectionMatrix(1, platform::cAtoi(Esyosiblk->text()), m_inspection);
    else
        std::ignore = BuildInspectionMatrix(0, m_inspectionStart, m_inspection);
    // The views learn of the refilled matrix only through this reset, so it has to follow the
    // build in both modes.
    m_inspectionModel->reload();
}

void InspectionTab::LsaisiteiClick()
{
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < kInspectionColumns; ++c)
            m_inspection.at(r, c).clear();
    m_inspectionModel->reload();
    // The links above switch between the two ways of choosing; this one keeps the current way,
    // recognised by its enabled frame, and puts its fields back to their starting state.
    if (PsyosiBLK->isEnabled()) {
        m_inspectionMode = 1;
        Esyosiblk->clear();
        Ledznum->setText(QStringLiteral("--"));
        Estznum->setText(QStringLiteral("--"));
        Esyosiblk->setFocus();
    } else if (Pznumhani->isEnabled()) {
        m_inspectionMode = 0;
        Esyosiblk->setText(QStringLiteral("--"));
        Ledznum->clear();
        Estznum->clear();
        Estznum->setFocus();
    }
}

// ---- one number ----

void InspectionTab::SGsyousaiClick(int row, int column)
{
    // Remembered so that Bsavekasikiroku2Click can repeat this click when the record turns out to
    // have changed since it was read.
    m_inspectionClickRow = row;
    m_inspectionClickColumn = column;
    // Emptying comes first, so each early return below leaves a blank panel with the store button
    // off.
    ClearInspectionPanel();
    const int number = inspectionNumberAt(m_inspection, row, column);
    if (number < 1) {
        Prompter::current().showMessage(QStringLiteral("この登録番号に書誌データはありません！"));
        return;
    }
    // Starting from an empty view keeps values of the previously clicked number from surviving a
    // failed read.
    m_inspectionView = RecordView();
    const ShownState shown = ShowLendingState(number, 1, &m_inspectionView, m_run.context.dates.todayNumber);
    if (shown.read != StateRead::Read) return;
    const RecordView& v = m_inspectionView;
    // The blockers last to the end of the function and so cover all four index changes.
    const QSignalBlocker b1(CBkasiflag2), b2(CByoyakuflag2), b3(CBhukuyoyaku2), b4(CBusersyubetu2);
    // The record's values serve directly as item indexes, in the order in which fillBoxes loaded
    // the lists.
    CBkasiflag2->setCurrentIndex(v.lending);
    CByoyakuflag2->setCurrentIndex(v.reservation);
    CBhukuyoyaku2->setCurrentIndex(v.group);
    CBusersyubetu2->setCurrentIndex(v.kind);
    Ekasiuserid2->setText(v.patronId);
    Ekasidate2->setText(v.lendingDate);
    Ekasikigen2->setText(v.dueDate);
    Elastkasidate2->setText(v.lastLendingDate);
    // A lent record is shown but never stored from here.
    if (shown.lending == 0) {
        // The number and the flag are set together, and the store needs both. For a lent record
        // the label stays empty and the flag false, so an edit may enable the button but nothing
        // is written.
        Ltourokunum->setText(QString::number(number));
        m_inspectionShown = true;
    }
}

void InspectionTab::CBkasiflag2Click()
{
    // Shared by the four boxes and the four fields. Nothing is compared with the values read, so
    // changing a value and putting it back leaves the button enabled.
    Bsavekasikiroku2->setEnabled(true);
}

void InspectionTab::BselkaizyoClick()
{
    // Edits not yet stored are dropped without a question.
    ClearInspectionPanel();
}

void InspectionTab::Bsavekasikiroku2Click()
{
    // The number is taken from the label, which SGsyousaiClick fills only for a record that may be
    // stored.
    const int number = platform::cAtoi(Ltourokunum->text());
    if (number < 1 || number > 999999) return;
    Prompter& p = Prompter::current();
    if (p.messageBox(QStringLiteral("貸出データを更新します、よろしいか?"),
                     QStringLiteral("貸出データ更新の確認"), Prompter::Icon::Question,
                     Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    // The view goes into the write as the earlier read, so it has to belong to the very number
    // being stored. The test stands after the question, directly before the write.
    if (!m_inspectionShown || m_inspectionView.number != number) return;
    // Boxes and fields are passed by position: lending, reservation, group and patron kind, then
    // patron, lending date, due date and last lending date.
    const RecordWrite result =
        WriteLendingState(number, 1,
                          panelValues({CBkasiflag2, CByoyakuflag2, CBhukuyoyaku2, CBusersyubetu2},
                                      {Ekasiuserid2, Ekasidate2, Ekasikigen2, Elastkasidate2}),
                          m_inspectionView);
    // After a failed write the panel keeps the edits so that they can be tried again. If the
    // record has changed since it was read, the click is repeated instead: the edits are lost and
    // the present values appear.
    if (!reportRecordWrite(result)) {
        if (result == RecordWrite::ChangedSince)
            SGsyousaiClick(m_inspectionClickRow, m_inspectionClickColumn);
        return;
    }
    // The read only follows the save; what it finds changes nothing shown.
    if (result == RecordWrite::Written)
        std::ignore = ReadBookStatsRecord(number, m_run.context.dates.fiscalYear);
    Bsavekasikiroku2->setEnabled(false);
    // Another store needs a new click and with it a fresh read. The matrix is not rebuilt here, so
    // its symbols stay as they were last inspected.
    ClearInspectionPanel();
}

// ---- moving the grid ----

void InspectionTab::BsleftClick()
{
    // Moves ten columns back but never past column 1: from column 8 the sum gives -2, so 1 is
    // used. A step of ten is less than the view holds, so some columns stay in sight.
    m_inspectionScroller->setLeftColumn(qMax(1, m_inspectionScroller->leftColumn() - 10));
}

void InspectionTab::BsrightClick()
{
    m_inspectionScroller->setLeftColumn(qMin(995, m_inspectionScroller->leftColumn() + 10));
}

void InspectionTab::BsleftsideClick()
{
    // Column 1 is also where the single step back stops, so both left buttons end at the same
    // place.
    m_inspectionScroller->setLeftColumn(1);
}

void InspectionTab::BsrightsideClick()
{
    m_inspectionScroller->setLeftColumn(255);
}

} // namespace lending
