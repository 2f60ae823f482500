/*
 * Shows the loan and reservation counts of the last scan beside those of the files, and offers two
 * buttons that correct the reservations in the records. showScanCounts and fillCorrectionPanel
 * copy values from the shared LendingRun into labels and lists. Each correction button gets a
 * count of changed records and passes it, with the resulting total, to finishCorrection, which
 * brings the store, the statistics record and the run's own statistics to that total. The labels
 * and lists keep their content until the two filling methods run again.
 */
#include "lending/forms/correction_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/prompter.h"
#include "lending/corrections.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/lending_run.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace lending {

using foundation::Prompter;

namespace {

// The three lists share one size; only position and name differ.
QComboBox* listBox(QWidget* parent, int x, int y, const char* name)
{
    return foundation::place(new QComboBox(parent), x, y, 120, 24, QString::fromLatin1(name));
}

} // namespace

CorrectionPanel::CorrectionPanel(LendingRun& run, QWidget* parent) : QFrame(parent), m_run(run)
{
    // The panel starts folded at 220 by 50, which leaves room for the heading and the opening
    // link. The rest is created now at its final position and is clipped until LopenPsyuuseiClick
    // enlarges the frame.
    foundation::place(this, 222, 3, 220, 50, QStringLiteral("Pkasidatasyuusei"));
    foundation::placeAsPanel(this);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    foundation::fillInColour(this, QColor(255, 213, 191));
    QWidget* p = this;
    foundation::place(new QLabel(QStringLiteral("◆貸出・予約データの適正化"), p), 8, 4, 300, 20);
    foundation::inDesignColour(
        foundation::place(new QLabel(QStringLiteral("貸出･予約データ不一致を検出"), p), 8, 24, 200, 20),
        QStringLiteral("color: red"));
    auto* open = foundation::richLink(p, QStringLiteral("このパネルを開く"), QRect(120, 4, 96, 20),
                                      QStringLiteral("LopenPsyuusei"));
    connect(open, &QLabel::linkActivated, this, &CorrectionPanel::LopenPsyuuseiClick);
    // The link spans x 380 to 496: outside the folded width of 220, inside the open width of 504.
    // It can therefore be clicked only while the panel is open.
    auto* close = foundation::richLink(p, QStringLiteral("このパネルを閉じる"), QRect(380, 4, 116, 20),
                                       QStringLiteral("LclosePydata"));
    connect(close, &QLabel::linkActivated, this, &CorrectionPanel::LclosePydataClick);

    foundation::place(new QLabel(QStringLiteral("◇貸出記録と貸出統計の貸出数の値"), p), 8, 52, 300, 20);
    foundation::place(new QLabel(QStringLiteral("貸出記録の貸出数："), p), 20, 76, 130, 20);
    Lkasikirokunum = foundation::place(new QLabel(p), 150, 76, 60, 20, QStringLiteral("Lkasikirokunum"));
    foundation::place(new QLabel(QStringLiteral("貸出統計の貸出数："), p), 20, 98, 130, 20);
    Lkasitoukeinum = foundation::place(new QLabel(p), 150, 98, 60, 20, QStringLiteral("Lkasitoukeinum"));
    // The text never changes; fillCorrectionPanel shows or hides the label according to
    // lentMismatch.
    Lkasidatahuitti = foundation::place(new QLabel(QStringLiteral("不一致を検出"), p), 220, 86, 100, 20,
                                        QStringLiteral("Lkasidatahuitti"));
    foundation::inDesignColour(Lkasidatahuitti, QStringLiteral("color: red; font-weight: bold"));
    foundation::place(
        foundation::wrappedLabel(
            p, QStringLiteral("値に不一致がある場合は、自動的に貸出記録の集計値で補正されます。")),
        20, 120, 470, 20);

    foundation::place(new QLabel(QStringLiteral("◇予約ファイル数と、貸出記録の値"), p), 8, 150, 300, 20);
    foundation::place(new QLabel(QStringLiteral("副本予約ファイル数："), p), 20, 176, 130, 20);
    LyoyakufilenumH = foundation::place(new QLabel(p), 150, 176, 50, 20, QStringLiteral("LyoyakufilenumH"));
    // This list and the two below are for looking only. No handler here reads their selection, and
    // the corrections work on the complete lists in m_run.
    CByoyakufilenumH = listBox(p, 210, 174, "CByoyakufilenumH");
    foundation::place(new QLabel(QStringLiteral("通常予約ファイル数："), p), 20, 206, 130, 20);
    LyoyakufilenumY = foundation::place(new QLabel(p), 150, 206, 50, 20, QStringLiteral("LyoyakufilenumY"));
    CByoyakufilenumY = listBox(p, 210, 204, "CByoyakufilenumY");
    foundation::place(new QLabel(QStringLiteral("貸出記録の予約数："), p), 20, 236, 130, 20);
    Lyoyakudatanum = foundation::place(new QLabel(p), 150, 236, 50, 20, QStringLiteral("Lyoyakudatanum"));
    CByoyakudatanum = listBox(p, 210, 234, "CByoyakudatanum");
    foundation::place(foundation::wrappedLabel(
                          p, QStringLiteral("副本の予約は、貸出記録の予約数に含まれない場合があります。")),
                      20, 266, 470, 20);
    foundation::place(
        foundation::wrappedLabel(
            p, QStringLiteral("集計値に問題がある場合は、下のボタンをクリックして修正して下さい。")),
        20, 288, 470, 20);

    auto* release = foundation::button(p, QStringLiteral("予約ファイルのない貸出記録の予約を解除"),
                                       QRect(20, 320, 460, 32), QStringLiteral("Bchkasikiroku0"));
    connect(release, &QPushButton::clicked, this, &CorrectionPanel::Bchkasikiroku0Click);
    foundation::place(
        foundation::wrappedLabel(
            p, QStringLiteral(
                   "この処理では、貸出記録の「予約」を解除するだけで、「貸出」の状態は変更しません。")),
        20, 356, 460, 36);
    auto* record = foundation::button(p, QStringLiteral("予約ファイルに合わせて貸出記録に予約を記録"),
                                      QRect(20, 400, 460, 32), QStringLiteral("Bchkasikiroku1"));
    connect(record, &QPushButton::clicked, this, &CorrectionPanel::Bchkasikiroku1Click);
    foundation::place(
        foundation::wrappedLabel(
            p, QStringLiteral(
                   "この処理では、貸出記録に「予約」を記録し、未貸出の場合は「予約引き当て」に変更します。")),
        20, 436, 460, 36);
    foundation::place(
        foundation::wrappedLabel(
            p, QStringLiteral(
                   "その他の変更を行う場合は、このパネルを閉じて、「予約状況」パネルで操作して下さい。")),
        20, 490, 460, 40);
    // Starts hidden. LopenPsyuuseiClick enlarges and raises the panel but does not show it, so the
    // owner has to make it visible first.
    hide();
}

void CorrectionPanel::showScanCounts()
{
    const LoanStore& store = m_run.store;
    // This figure is the store's own number of loans, while the one below comes from the
    // statistics record; side by side they let the user see a difference.
    Lkasikirokunum->setText(QString::number(store.lent));
    // A record that could not be read whole has no stored count to show.
    Lkasitoukeinum->setText(store.stats.readStatus == StatsRead::Short
                                ? QString()
                                : QString::number(store.stats.stored.itemsLent));
    Lyoyakudatanum->setText(QString::number(store.reservations));
}

void CorrectionPanel::fillCorrectionPanel()
{
    // The label is hidden again when the mismatch is gone, so this method can be called after each
    // new scan.
    Lkasidatahuitti->setVisible(m_run.store.stats.lentMismatch);
    // The figures come from groupCount and itemCount, not from the length of the lists shown
    // beside them.
    LyoyakufilenumH->setText(QString::number(m_run.reservationFiles.groupCount));
    setComboItems(CByoyakufilenumH, m_run.reservationFiles.groupFiles);
    LyoyakufilenumY->setText(QString::number(m_run.reservationFiles.itemCount));
    setComboItems(CByoyakufilenumY, m_run.reservationFiles.itemFiles);
    setComboItems(CByoyakudatanum, m_run.store.reservedNumbers);
}

void CorrectionPanel::LopenPsyuuseiClick()
{
    // Keeps the corner at 222, 3 and grows right and down to 504 by 583. raise() then brings the
    // panel above siblings that the larger area overlaps.
    foundation::placeInDesign(this, {222, 3, 504, 583});
    raise();
}

void CorrectionPanel::LclosePydataClick()
{
    // Does not fold the panel back: the enlarged size stays until something places it again.
    hide();
}

// Common end of both corrections: `count` is the number of records changed and `reservations` the
// total that should hold afterwards.
void CorrectionPanel::finishCorrection(int count, int reservations)
{
    Prompter& p = Prompter::current();
    // With nothing changed, the method returns before the total is used, so neither the memory
    // copies nor the statistics record are touched.
    if (count <= 0) {
        p.showMessage(QStringLiteral("修正データはありませんでした。"));
        return;
    }
    m_run.store.stats.corrected = false;
    // The total is held to the range of a 16-bit field before the cast, which could otherwise
    // wrap. A store showing 3 with 5 releases would give -2 and is set to 0; 40000 becomes 32767.
    const int16_t value = int16_t(qBound(0, reservations, 32767));
    m_run.store.reservations = value;
    // The count is shown as corrected even when the record could not be written.
    std::ignore = WriteLendingStats(m_run.context.dates.fiscalYear, [value](LendingStatsRecord& r) {
        // The callback reports whether it altered the record: false when the value is already
        // there, true after setting it.
        if (r.reservations == value) return false;
        r.reservations = value;
        return true;
    });
    // The run keeps its own statistics beside the store's, so it gets the same limited value;
    // otherwise the two would show different totals.
    m_run.stats.reservations = value;
    p.showMessage(QString::number(count) + QStringLiteral(" 件修正しました。"));
}

void CorrectionPanel::Bchkasikiroku0Click()
{
    // The count covers only releases that were written, so a record whose release failed stays in
    // the total. With 12 reservations and 3 releases, 9 is passed on. The lists in m_run are not
    // rebuilt here, so a second click works through the same numbers.
    const int count = ReleaseUncoveredReservations(m_run.store.reservedNumbers, m_run.reservationFiles);
    finishCorrection(count, m_run.store.reservations - count);
}

void CorrectionPanel::Bchkasikiroku1Click()
{
    // The mirror case: each reservation newly written adds one, so 12 with 2 recorded gives 14.
    // Files whose repair wrote nothing leave the total alone.
    const int count = RecordFiledReservations(m_run.store.reservedNumbers, m_run.reservationFiles);
    finishCorrection(count, m_run.store.reservations + count);
}

} // namespace lending
