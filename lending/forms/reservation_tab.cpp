/*
 * Builds the reservation page and answers its clicks: reservation files on the left, the chosen
 * file's contents in the middle, one item's lending record on the right. A file, a number from a
 * box or a typed number leads to showRecord, which fills the record panel and keeps what it read
 * in m_recordView. Changes stay in the widgets until storeReservationPanel hands them to
 * WriteLendingState together with that view. m_recordShown tells whether the panel stands for a
 * record that was read, and storing is refused without it. The clearing methods must run before a
 * panel is filled, since they empty the same widgets.
 */
#include "lending/forms/reservation_tab.h"

#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "lending/corrections.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/lending_run.h"
#include "lending/forms/record_panel.h"
#include "lending/forms/tab_controls.h"
#include "lending/record_view.h"
#include "platform/atoi.h"
#include "platform/commatext.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <tuple>

namespace lending {

using foundation::Prompter;

namespace {

const QString kDateHint =
    QStringLiteral("西暦年月日を数値のみ8桁で入力して下さい。　YYYYMMDD 　例： 20171116（2017年11月16日）");

// Index -1 is what panelValues reports for a box without a choice. Signals are blocked so that no
// listener to index changes takes the clearing for a new value.
void noItem(QComboBox* box)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
}

} // namespace

// The widgets made here get a Qt parent, which deletes them with the page. The boxes are connected
// through activated, which Qt emits only for a user's choice, so code that fills a box does not
// run these slots.
ReservationTab::ReservationTab(LendingRun& run) : m_run(run)
{
    QWidget* page = this;
    auto* again = foundation::button(page, QStringLiteral("予約データ再検査"), QRect(8, 6, 130, 26),
                                     QStringLiteral("Byoyakuchagain"));
    connect(again, &QPushButton::clicked, this, &ReservationTab::ByoyakuchagainClick);
    foundation::place(new QLabel(QStringLiteral("予約ファイル一覧："), page), 8, 38, 130, 20);
    LByoyakufile = foundation::place(new QListWidget(page), 8, 58, 130, 300, QStringLiteral("LByoyakufile"));
    // itemClicked also comes for the row that is already current, so clicking a file again reloads
    // its details.
    connect(LByoyakufile, &QListWidget::itemClicked, this, [this] { LByoyakufileClick(); });
    foundation::place(new QLabel(QStringLiteral("通常予約　Y-----\n複本予約　H-----"), page), 8, 362, 130,
                      34);
    foundation::place(new QLabel(QStringLiteral("予約ﾌｧｲﾙ数："), page), 8, 400, 80, 20);
    Lyofilenum = foundation::place(new QLabel(page), 90, 400, 48, 20, QStringLiteral("Lyofilenum"));
    foundation::place(new QLabel(QStringLiteral("予約貸出中数："), page), 6, 424, 84, 20);
    Lyokasinum = foundation::place(new QLabel(page), 90, 424, 30, 20, QStringLiteral("Lyokasinum"));
    CByoList = foundation::place(new QComboBox(page), 122, 422, 90, 24, QStringLiteral("CByoList"));
    connect(CByoList, &QComboBox::activated, this, &ReservationTab::CByoListClick);
    foundation::place(new QLabel(QStringLiteral("予約引当中数："), page), 6, 452, 84, 20);
    Lhikiatenum = foundation::place(new QLabel(page), 90, 452, 30, 20, QStringLiteral("Lhikiatenum"));
    CBhikiList = foundation::place(new QComboBox(page), 122, 450, 90, 24, QStringLiteral("CBhikiList"));
    connect(CBhikiList, &QComboBox::activated, this, &ReservationTab::CBhikiListClick);
    auto* check = foundation::button(page, QStringLiteral("予約数の検査"), QRect(8, 482, 130, 26),
                                     QStringLiteral("Bckhuitti"));
    connect(check, &QPushButton::clicked, this, &ReservationTab::BckhuittiClick);

    // Reservation details.
    auto* details = foundation::place(new QFrame(page), 222, 6, 370, 500, QStringLiteral("Pyoyakudetail"));
    details->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    foundation::place(new QLabel(QStringLiteral("予約データ："), details), 8, 6, 100, 20);
    Lyoyakutouroku = foundation::place(new QLabel(QStringLiteral("登録番号："), details), 8, 30, 100, 20,
                                       QStringLiteral("Lyoyakutouroku"));
    Lyoyakutourokunum =
        foundation::place(new QLabel(details), 110, 30, 80, 20, QStringLiteral("Lyoyakutourokunum"));
    Lhhikiate = foundation::place(new QLabel(QStringLiteral("複本引当番号："), details), 196, 30, 90, 20,
                                  QStringLiteral("Lhhikiate"));
    Lhhikiatenum = foundation::place(new QLabel(details), 286, 30, 76, 20, QStringLiteral("Lhhikiatenum"));
    // The two labels belong to group files only; ShowReservationDetail decides for each file
    // whether they appear.
    Lhhikiate->hide();
    Lhhikiatenum->hide();
    foundation::place(new QLabel(QStringLiteral("タイトル："), details), 8, 54, 100, 20);
    Lyoyakutitle = foundation::place(new QLabel(details), 110, 54, 252, 20, QStringLiteral("Lyoyakutitle"));
    foundation::place(new QLabel(QStringLiteral("状態："), details), 8, 80, 100, 20);
    CByoyaku = foundation::place(new QComboBox(details), 110, 78, 120, 24, QStringLiteral("CByoyaku"));
    CByoyaku->addItems({QStringLiteral("0:有効"), QStringLiteral("1:受付停止")});
    // Qt chooses the first item when items are added to an empty box, so the choice has to be
    // taken away after addItems, not before.
    noItem(CByoyaku);
    foundation::place(new QLabel(QStringLiteral("予約数："), details), 8, 108, 100, 20);
    Eyoyakucount =
        foundation::place(new QLineEdit(details), 110, 106, 60, 24, QStringLiteral("Eyoyakucount"));
    foundation::place(new QLabel(QStringLiteral("予約引き当て者ID："), details), 8, 136, 110, 20);
    Eyoyakuhikiateid =
        foundation::place(new QLineEdit(details), 120, 134, 110, 24, QStringLiteral("Eyoyakuhikiateid"));
    foundation::place(new QLabel(QStringLiteral("所属,氏名："), details), 8, 164, 100, 20);
    Lyoyakuhikiateinfo =
        foundation::place(new QLabel(details), 110, 164, 252, 20, QStringLiteral("Lyoyakuhikiateinfo"));
    foundation::place(new QLabel(QStringLiteral("引き当て有効期限："), details), 8, 190, 110, 20);
    Ehikiatedate =
        foundation::place(new QLineEdit(details), 120, 188, 110, 24, QStringLiteral("Ehikiatedate"));
    CLByoyakudata =
        foundation::place(new QListWidget(details), 8, 218, 354, 150, QStringLiteral("CLByoyakudata"));
    Bdelyfile = foundation::button(details, QStringLiteral("選択した予約ファイルを削除"),
                                   QRect(8, 374, 200, 28), QStringLiteral("Bdelyfile"));
    Bdelyfile->setEnabled(false);
    connect(Bdelyfile, &QPushButton::clicked, this, &ReservationTab::BdelyfileClick);
    CBhukunum = foundation::place(new QComboBox(details), 8, 410, 120, 24, QStringLiteral("CBhukunum"));
    connect(CBhukunum, &QComboBox::activated, this, &ReservationTab::CBhukunumClick);
    Lhukunum = foundation::place(
        new QLabel(QStringLiteral(
                       "複本の予約です。個々の資料の貸出データは、上のリストをクリックして表示させます。"),
                   details),
        8, 438, 354, 40, QStringLiteral("Lhukunum"));
    Lhukunum->setWordWrap(true);
    CBhukunum->hide();
    Lhukunum->hide();

    // The record panel.
    auto* record = foundation::place(new QFrame(page), 600, 6, 380, 500, QStringLiteral("Pkasidata"));
    record->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    foundation::place(new QLabel(QStringLiteral("貸出データ："), record), 8, 6, 100, 20);
    foundation::place(new QLabel(QStringLiteral("登録番号："), record), 8, 32, 100, 20);
    EtourokuNUM = foundation::place(new QLineEdit(record), 110, 30, 90, 24, QStringLiteral("EtourokuNUM"));
    EtourokuNUM->setToolTip(
        QStringLiteral("登録番号を入力して、ｴﾝﾀｰキーを押すと、その資料の貸出データが表示されます。"));
    watchEnterKey(EtourokuNUM, [this] { EtourokuNUMKeyPress(); });
    auto* clear = foundation::place(new QLabel(QStringLiteral("<a href=\"#\">表示を消去</a>"), record), 290,
                                    32, 80, 20, QStringLiteral("LkasiClear"));
    connect(clear, &QLabel::linkActivated, this, &ReservationTab::LkasiClearClick);
    const QString captions[] = {QStringLiteral("貸出状態："), QStringLiteral("予約状態："),
                                QStringLiteral("副本予約："), QStringLiteral("利用者種別：")};
    // Pointers to the members let one loop create the boxes and set the members. The arrays run in
    // step, so a new entry must go to the same place in each. The boxes then stand at y 62, 92,
    // 122 and 152.
    QComboBox** boxes[] = {&CBkasiflag, &CByoyakuflag, &CBhukuyoyaku, &CBusersyubetu};
    const char* names[] = {"CBkasiflag", "CByoyakuflag", "CBhukuyoyaku", "CBusersyubetu"};
    const QStringList items[] = {lendingFlagItems(), reservationFlagItems(), groupFlagItems(),
                                 patronKindItems()};
    for (int i = 0; i < 4; ++i) {
        foundation::place(new QLabel(captions[i], record), 8, 64 + i * 30, 100, 22);
        *boxes[i] = foundation::place(new QComboBox(record), 110, 62 + i * 30, 180, 24,
                                      QString::fromLatin1(names[i]));
        (*boxes[i])->addItems(items[i]);
        noItem(*boxes[i]);
        connect(*boxes[i], &QComboBox::activated, this, &ReservationTab::CBkasiflagClick);
    }
    foundation::place(new QLabel(QStringLiteral("貸出ユーザーID："), record), 8, 184, 100, 22);
    Ekasiuserid = foundation::place(new QLineEdit(record), 110, 182, 120, 24, QStringLiteral("Ekasiuserid"));
    Ekasiuserid->setToolTip(QStringLiteral("利用者IDは、DorvaV4.1形式10桁IDで入力して下さい。"));
    foundation::place(new QLabel(QStringLiteral("(予約引当)"), record), 8, 204, 100, 16);
    Lkasiuserinfo = foundation::place(new QLabel(record), 110, 210, 260, 20, QStringLiteral("Lkasiuserinfo"));
    Lkasiusername = foundation::place(new QLabel(record), 110, 232, 260, 20, QStringLiteral("Lkasiusername"));
    const QString dateCaptions[] = {QStringLiteral("貸出年月日："), QStringLiteral("貸出期限："),
                                    QStringLiteral("最後の貸出日：")};
    // The same scheme for the dates, at y 262, 296 and 330. The order here only sets the places on
    // the page; panelValues gets its own list of edits in storeReservationPanel.
    QLineEdit** dates[] = {&Ekasidate, &Ekasikigen, &Elastkasidate};
    const char* dateNames[] = {"Ekasidate", "Ekasikigen", "Elastkasidate"};
    for (int i = 0; i < 3; ++i) {
        foundation::place(new QLabel(dateCaptions[i], record), 8, 264 + i * 34, 100, 22);
        *dates[i] = foundation::place(new QLineEdit(record), 110, 262 + i * 34, 100, 24,
                                      QString::fromLatin1(dateNames[i]));
        (*dates[i])->setToolTip(kDateHint);
    }
    foundation::place(new QLabel(QStringLiteral("(予約引当)"), record), 8, 284, 100, 16);
    Ltien = foundation::place(new QLabel(record), 220, 298, 60, 22, QStringLiteral("Ltien"));
    foundation::inDesignColour(Ltien, QStringLiteral("color: red; font-weight: bold"));
    Bmikasidasi = foundation::button(record, QStringLiteral("未貸出にする"), QRect(8, 372, 120, 28),
                                     QStringLiteral("Bmikasidasi"));
    Bmikasidasi->setToolTip(
        QStringLiteral("上記の貸出ﾃﾞｰﾀを、未貸出状態に変えます。（ﾃﾞｰﾀの更新は，まだ行われません。）"));
    Bmikasidasi->setEnabled(false);
    connect(Bmikasidasi, &QPushButton::clicked, this, &ReservationTab::BmikasidasiClick);
    // The button comes disabled. A choice in one of the four boxes enables it, and so do the two
    // slots that prepare the panel, BmikasidasiClick and BchkasidataClick.
    BchkasiOK = storeButton(record, QRect(8, 410, 220, 30), QStringLiteral("BchkasiOK"));
    connect(BchkasiOK, &QPushButton::clicked, this, &ReservationTab::BchkasiOKClick);

    // The mismatch panel.
    Pyonumerr = foundation::place(new QFrame(page), 8, 300, 916, 110, QStringLiteral("Pyonumerr"));
    Pyonumerr->setFrameStyle(QFrame::Panel | QFrame::Raised);
    foundation::fillInColour(Pyonumerr, QColor(255, 236, 236));
    foundation::inDesignColour(
        foundation::place(
            new QLabel(QStringLiteral("予約のある貸出データ数と予約ファイル数が一致しません！"), Pyonumerr),
            8, 6, 500, 20),
        QStringLiteral("color: red; font-weight: bold"));
    foundation::place(
        new QLabel(QStringLiteral("貸出データを優先する時は、該当する「予約ファイル」を削除して下さい。"),
                   Pyonumerr),
        8, 30, 600, 20);
    foundation::place(
        new QLabel(
            QStringLiteral("予約ファイルを優先する時は、貸出データを「予約・引当て」に変更して下さい。"),
            Pyonumerr),
        8, 52, 600, 20);
    Lchsize = foundation::richLink(Pyonumerr, QStringLiteral("パネルを縮小する"), QRect(8, 80, 130, 20),
                                   QStringLiteral("Lchsize"));
    connect(Lchsize, &QLabel::linkActivated, this, &ReservationTab::LchsizeClick);
    auto* toAllocated = foundation::button(Pyonumerr, QStringLiteral("貸出データを予約引き当て状態に変更"),
                                           QRect(620, 70, 280, 30), QStringLiteral("Bchkasidata"));
    toAllocated->setToolTip(
        QStringLiteral("上記の貸出ﾃﾞｰﾀを、左の予約ﾃﾞｰﾀに従って「予約引き当て」状態に変更します。"
                       "（ﾃﾞｰﾀの更新は，まだ行われません。）"));
    connect(toAllocated, &QPushButton::clicked, this, &ReservationTab::BchkasidataClick);
    Pyonumerr->hide();
}

// ---- listing ----

void ReservationTab::fillReservationLists()
{
    // The rows follow the order of reservationFiles.all, and BckhuittiClick uses an index from
    // that listing as a row. Sorting or filtering the widget alone would make it select the wrong
    // file.
    LByoyakufile->clear();
    LByoyakufile->addItems(m_run.reservationFiles.all);
    setComboItems(CByoList, m_run.store.reservedNumbers);
    setComboItems(CBhikiList, m_run.store.allocatedNumbers);
    showReservationCounts();
}

void ReservationTab::showReservationCounts()
{
    // The counts come from the run's data and not from the widgets, so they are right only after
    // the files have been listed and the store has been read.
    Lyofilenum->setText(QString::number(m_run.reservationFiles.total()));
    Lyokasinum->setText(QString::number(m_run.store.reservedNumbers.size()));
    Lhikiatenum->setText(QString::number(m_run.store.allocatedNumbers.size()));
}

void ReservationTab::ByoyakuchagainClick()
{
    // Only the listing in the run is renewed here. The widgets keep their old rows until
    // fillReservationLists runs.
    ListReservationFiles(m_run.reservationFiles);
    Q_EMIT reservationsChanged();
}

void ReservationTab::enterReservationTab()
{
    // The panels are emptied on every visit, while the listing and the comparison of counts below
    // run on the first one only.
    ClearRecordPanels(false);
    Pyonumerr->hide();
    ClearReservationDetail();
    ClearRecordPanel();
    if (m_reservationTabVisited) return;
    m_reservationTabVisited = true;
    ListReservationFiles(m_run.reservationFiles);
    fillReservationLists();
    const int files = m_run.reservationFiles.total();
    const int counted = m_run.stats.reservations;
    const int allocated = m_run.store.allocations;
    // The files agree if they match the counted reservations, the allocations or the sum of both.
    // With 5 counted and 2 allocated, 5, 2 or 7 files keep the panel hidden, and 6 files show it.
    if (files != counted && files != allocated && files != counted + allocated) Pyonumerr->show();
}

// ---- details ----

void ReservationTab::ClearReservationDetail()
{
    // This label is more than display: BdelyfileClick reads the item number from it, so once it is
    // emptied there is no number to release a record by.
    Lyoyakutourokunum->clear();
    Lyoyakutitle->clear();
    noItem(CByoyaku);
    Eyoyakucount->clear();
    Eyoyakuhikiateid->clear();
    Lyoyakuhikiateinfo->clear();
    Ehikiatedate->clear();
    CLByoyakudata->clear();
}

void ReservationTab::LByoyakufileClick()
{
    const int index = LByoyakufile->currentRow();
    if (index < 0) return;
    // The details must come before the buttons are enabled, because ShowReservationDetail goes
    // through ClearRecordPanels, which disables Bmikasidasi.
    ShowReservationDetail(index);
    Bdelyfile->setEnabled(true);
    Bmikasidasi->setEnabled(true);
}

void ReservationTab::ShowReservationDetail(int index)
{
    // The row is used without a check, so callers must pass one that exists. A file for a single
    // item goes on to show that item's record; a group file stops at offering its members, since
    // it stands for several records.
    const QString name = LByoyakufile->item(index)->text();
    CLByoyakudata->clear();
    // This has to precede the filling below, as it empties the same detail fields and hides the
    // group box left by the file shown before.
    ClearRecordPanels(false);
    ReservationDetail detail;
    // A file gone since the listing shows empty boxes.
    std::ignore = ShowReservationFile(name, detail);
    {
        const QSignalBlocker block(CByoyaku);
        CByoyaku->setCurrentIndex(detail.acceptance);
    }
    Eyoyakucount->setText(detail.count);
    Eyoyakuhikiateid->setText(detail.allocatedId);
    Lyoyakuhikiateinfo->setText(detail.allocatedInfo);
    Ehikiatedate->setText(detail.expiry);
    Lyoyakutourokunum->setText(detail.number);
    Lyoyakutitle->setText(detail.title);
    CLByoyakudata->addItems(detail.reservers);
    Lhhikiate->setVisible(detail.groupAllocationShown);
    Lhhikiatenum->setVisible(detail.groupAllocationShown);
    Lhhikiatenum->setText(detail.groupAllocation);

    const bool group = isGroupReservationFile(name);
    Lyoyakutouroku->setText(group ? QStringLiteral("複本G番号") : QStringLiteral("登録番号"));
    // For a file of a single item the group labels are hidden whatever the detail said two steps
    // earlier.
    if (!group) {
        Lhhikiate->hide();
        Lhhikiatenum->hide();
    }
    const int number = reservationFileNumber(name);
    if (group) {
        QStringList members;
        // On a negative result the box and its note stay hidden, as ClearRecordPanels left them.
        // Otherwise the box opens without a choice, and a record appears only when CBhukunumClick
        // gets a member.
        if (ReadDuplicateGroup(number, 0, members) >= 0) {
            setComboItems(CBhukunum, members);
            noItem(CBhukunum);
            CBhukunum->show();
            Lhukunum->show();
        }
        return;
    }
    // Number 123 is written as " 000123", with a leading blank. BchkasiOKClick later reads the
    // number to store back from this edit.
    EtourokuNUM->setText(QLatin1Char(' ') + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
    showRecord(number);
}

// ---- one item's record ----

int ReservationTab::showRecord(int number)
{
    // View and flag are reset before the read, so a failed read cannot leave an older record open
    // to storing. The result is the lending state after a good read, and otherwise the code of the
    // failed read.
    m_recordView = RecordView();
    m_recordShown = false;
    const ShownState shown = ShowLendingState(number, 0, &m_recordView, m_run.context.dates.todayNumber);
    // The widgets are not touched on this way out; the callers have already emptied them, so the
    // panel stays blank.
    if (shown.read != StateRead::Read) return int(shown.read);
    m_recordShown = true;
    const RecordView& v = m_recordView;
    const QSignalBlocker b1(CBkasiflag), b2(CByoyakuflag), b3(CBhukuyoyaku), b4(CBusersyubetu);
    // The record's values serve directly as box indices, and panelValues turns the indices back
    // into values. The items of a box must therefore keep their order.
    CBkasiflag->setCurrentIndex(v.lending);
    CByoyakuflag->setCurrentIndex(v.reservation);
    CBhukuyoyaku->setCurrentIndex(v.group);
    CBusersyubetu->setCurrentIndex(v.kind);
    Ekasiuserid->setText(v.patronId);
    Ekasidate->setText(v.lendingDate);
    Ekasikigen->setText(v.dueDate);
    Elastkasidate->setText(v.lastLendingDate);
    Ltien->setText(v.overdue ? QStringLiteral("遅延") : QString());
    LoanPatron patron;
    // An outcome that is neither Read nor Unreadable leaves both labels as they are, which means
    // empty, because the callers clear the panel first.
    const PatronRead found = ReadLoanPatron(v.kind, v.patronId, m_run.context, patron);
    if (found == PatronRead::Read) {
        Lkasiusername->setText(patron.name);
        // Without a class the grade text stands alone. Grade 2, class 3 and seat 15 give
        // "2年3組15席".
        Lkasiuserinfo->setText(patron.classText.isEmpty()
                                   ? patron.gradeText
                                   : patron.gradeText + QStringLiteral("年") + patron.classText +
                                         QStringLiteral("組") + patron.seatText + QStringLiteral("席"));
    } else if (found == PatronRead::Unreadable) {
        Lkasiusername->clear();
        Lkasiuserinfo->clear();
    }
    return shown.lending;
}

int ReservationTab::showChosenNumber(const QString& text)
{
    // The text goes into the edit first, so a number picked from a box is also the one
    // BchkasiOKClick stores. The result is -1 when there is no usable number, or when the item is
    // discarded or cannot be checked; the last two reasons appear in the title label.
    EtourokuNUM->setText(text);
    const int number = platform::cAtoi(text);
    if (number <= 0) return -1;
    const Discard discarded = CheckDiscarded(number);
    if (discarded == Discard::Discarded) {
        Lyoyakutitle->setText(QStringLiteral("廃棄データ"));
        return -1;
    }
    if (discarded != Discard::Kept) {
        Lyoyakutitle->setText(QStringLiteral("書誌データ取得失敗"));
        return -1;
    }
    return showRecord(number);
}

void ReservationTab::CByoListClick()
{
    ClearRecordPanels(false);
    // The clearing above has disabled the button for setting an item to not lent. It comes back
    // only when the record was read with lending state 1.
    if (showChosenNumber(CByoList->currentText()) == 1) Bmikasidasi->setEnabled(true);
}

void ReservationTab::CBhikiListClick()
{
    ClearRecordPanels(false);
    showChosenNumber(CBhikiList->currentText());
}

void ReservationTab::CBhukunumClick()
{
    // The reservation part must be kept here: clearing it would empty CBhukunum itself, and the
    // next line would read no number.
    ClearRecordPanels(true);
    showChosenNumber(CBhukunum->currentText());
}

void ReservationTab::EtourokuNUMKeyPress()
{
    // The text is taken before the clearing, which empties this edit.
    const QString text = EtourokuNUM->text();
    ClearRecordPanels(false);
    showChosenNumber(text);
}

void ReservationTab::CBkasiflagClick()
{
    // Shared by the four record boxes: whichever one the user sets, the panel may now be stored.
    BchkasiOK->setEnabled(true);
}

// Stores the reservation tab's panel over the record it showed. A refusal or a failed write is
// said and keeps the panel; a record changed since is shown again as it now stands.
RecordWrite ReservationTab::storeReservationPanel(int number)
{
    Prompter& p = Prompter::current();
    // The number comes from text that need not belong to the panel any more. With item 123 shown
    // and 124 typed but not yet confirmed with Enter, storing would put the values of 123 over
    // item 124, so it is refused.
    if (!m_recordShown || m_recordView.number != number) {
        p.showMessage(QStringLiteral("貸出データを表示してから記録して下さい。"));
        return RecordWrite::NotWritable;
    }
    // m_recordView goes along as the record stood when shown, which is the basis for the answer
    // ChangedSince.
    const RecordWrite result =
        WriteLendingState(number, 0,
                          panelValues({CBkasiflag, CByoyakuflag, CBhukuyoyaku, CBusersyubetu},
                                      {Ekasiuserid, Ekasidate, Ekasikigen, Elastkasidate}),
                          m_recordView);
    // The report runs first so that each failure gets its message; only ChangedSince goes on to
    // reload. The reservation details are kept, but the number edit is emptied by the clearing and
    // has to be set again before the record is shown.
    if (!reportRecordWrite(result) && result == RecordWrite::ChangedSince) {
        ClearRecordPanels(true);
        EtourokuNUM->setText(QStringLiteral(" %1").arg(number, 6, 10, QLatin1Char('0')));
        showRecord(number);
    }
    return result;
}

void ReservationTab::BchkasiOKClick()
{
    const int number = platform::cAtoi(EtourokuNUM->text());
    if (Prompter::current().messageBox(QStringLiteral("貸出データを更新します、よろしいか?"),
                                       QStringLiteral("貸出データ更新の確認"), Prompter::Icon::Question,
                                       Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    const RecordWrite result = storeReservationPanel(number);
    // After a refusal or failure the lists and the button stay as they are, so the user can
    // correct the panel and store again.
    if (result != RecordWrite::Written && result != RecordWrite::Unchanged) return;
    BchkasiOK->setEnabled(false);
    LkasiClearClick();
    // The write may have changed which numbers are reserved or allocated, so the old entries are
    // dropped. This slot does not fill the lists again; it renews the file listing and then emits
    // reservationsChanged.
    LByoyakufile->clear();
    CByoList->clear();
    CBhikiList->clear();
    ListReservationFiles(m_run.reservationFiles);
    Q_EMIT reservationsChanged();
}

void ReservationTab::LkasiClearClick()
{
    BchkasiOK->setEnabled(false);
    EtourokuNUM->clear();
    for (QComboBox* box : {CBkasiflag, CByoyakuflag, CBhukuyoyaku, CBusersyubetu})
        noItem(box);
    for (QLineEdit* edit : {Ekasiuserid, Ekasidate, Ekasikigen, Elastkasidate})
        edit->clear();
    Lkasiuserinfo->clear();
    Lkasiusername->clear();
    // With the flag down, storeReservationPanel refuses until another record has been read.
    m_recordShown = false;
}

void ReservationTab::ClearRecordPanel()
{
    // The narrowest clearing: the record's fields and its flag. The item number, the buttons and
    // the reservation details stay, which ClearRecordPanels adds as needed.
    for (QComboBox* box : {CBkasiflag, CByoyakuflag, CBhukuyoyaku, CBusersyubetu})
        noItem(box);
    for (QLineEdit* edit : {Ekasiuserid, Ekasidate, Ekasikigen, Elastkasidate})
        edit->clear();
    Lkasiuserinfo->clear();
    Lkasiusername->clear();
    Ltien->clear();
    m_recordShown = false;
}

void ReservationTab::ClearRecordPanels(bool keepReservation)
{
    Bmikasidasi->setEnabled(false);
    // True is for callers still working with the chosen file, such as a choice of a group member
    // or a reload after ChangedSince. The file list and its selection stay in both cases.
    if (!keepReservation) {
        ClearReservationDetail();
        CBhukunum->clear();
        CBhukunum->hide();
        Lhukunum->hide();
    }
    ClearRecordPanel();
    EtourokuNUM->clear();
    Q_EMIT recordPanelsCleared();
}

// ---- preparing the panel ----

void ReservationTab::BmikasidasiClick()
{
    // Prepares the not-lent state without writing it: index 0 in the four boxes, with patron,
    // lending date and due date emptied. The last lending date is left standing. m_recordView is
    // also untouched, so the later store still refers to the record as it was read.
    const QSignalBlocker b1(CBkasiflag), b2(CByoyakuflag), b3(CBhukuyoyaku), b4(CBusersyubetu);
    for (QComboBox* box : {CBkasiflag, CByoyakuflag, CBhukuyoyaku, CBusersyubetu})
        box->setCurrentIndex(0);
    Ekasiuserid->clear();
    Lkasiuserinfo->clear();
    Lkasiusername->clear();
    Ekasidate->clear();
    Ekasikigen->clear();
    // Setting the boxes by code does not emit activated, so CBkasiflagClick does not run and the
    // button must be enabled here.
    BchkasiOK->setEnabled(true);
}

void ReservationTab::BchkasidataClick()
{
    const QSignalBlocker b1(CBkasiflag), b2(CByoyakuflag), b3(CBhukuyoyaku), b4(CBusersyubetu);
    if (CLByoyakudata->count() > 0) {
        // The first reserver in the list gets the item. The line is comma text with the patron ID
        // in field 0 and the class and name in field 1; with an empty list the patron fields keep
        // their contents.
        const QStringList fields = platform::splitCommaText(CLByoyakudata->item(0)->text());
        const QString id = fields.value(0);
        Ekasiuserid->setText(id);
        Eyoyakuhikiateid->setText(id);
        const QChar kind = id.isEmpty() ? QChar() : id[0];
        // The first character of the ID picks the kind: "1000000001" gives index 1, "2000000001"
        // gives 2, and anything else, an empty ID included, gives 3.
        CBusersyubetu->setCurrentIndex(kind == QLatin1Char('1') ? 1 : kind == QLatin1Char('2') ? 2 : 3);
        if (fields.size() > 1) {
            const QString info = fields[1];
            Lyoyakuhikiateinfo->setText(info);
            const qsizetype dot = info.indexOf(QStringLiteral("・"));
            // The dot parts class and name. In "2年3組・NAME" it is at 4, so the first 4 characters
            // go to the info label and up to 30 from position 5 to the name. Without a dot both
            // labels are emptied, so that no other patron's data remains beside the new ID.
            if (dot >= 0) {
                Lkasiuserinfo->setText(info.left(dot));
                Lkasiusername->setText(info.mid(dot + 1, 30));
            } else {
                Lkasiuserinfo->clear();
                Lkasiusername->clear();
            }
        }
    }
    // Not on loan, reservation state 2 and no group: together the allocated state that the
    // button's caption announces.
    CBkasiflag->setCurrentIndex(0);
    CByoyakuflag->setCurrentIndex(2);
    CBhukuyoyaku->setCurrentIndex(0);
    Ekasidate->setText(m_run.context.dates.todayText);
    Ekasikigen->setText(m_run.context.dates.todayText);
    // The expiry and the acceptance below belong to the reservation details. storeReservationPanel
    // reads only the record panel, so these two are shown but not written by it.
    Ehikiatedate->setText(m_run.context.dates.todayText);
    {
        const QSignalBlocker block(CByoyaku);
        CByoyaku->setCurrentIndex(0);
    }
    BchkasiOK->setEnabled(true);
}

// ---- checking and deleting files ----

void ReservationTab::BckhuittiClick()
{
    // BchkasiOKClick empties the list, so it can be blank while the run still holds files; there
    // is then no row to select.
    if (LByoyakufile->count() == 0) return;
    const int unmatched = FirstUnmatchedReservationFile(m_run.reservationFiles, m_run.store);
    if (unmatched < 0 || unmatched >= LByoyakufile->count()) return;
    LByoyakufile->setCurrentRow(unmatched);
    // setCurrentRow does not emit itemClicked, so the details have to be loaded by a direct call.
    ShowReservationDetail(unmatched);
    Bdelyfile->setEnabled(true);
}

void ReservationTab::BdelyfileClick()
{
    QListWidgetItem* chosen = LByoyakufile->currentItem();
    if (!chosen) return;
    const QString name = chosen->text();
    // For a group file this label holds the group's number, not that of an item.
    const int number = platform::cAtoi(Lyoyakutourokunum->text());
    Prompter& p = Prompter::current();
    if (p.messageBox(QStringLiteral("選択した予約ファイルを削除します、よろしいか?"),
                     QStringLiteral("予約ファイル削除の確認"), Prompter::Icon::Question,
                     Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    // Asked only when the panel shows a reservation state above 0; a blank box has -1 and skips
    // the question. Answering no leaves the record alone and still deletes the file, while a yes
    // whose write fails keeps the file.
    if (CByoyakuflag->currentIndex() > 0 &&
        p.messageBox(
            QStringLiteral("貸出記録が予約状態です。予約を解除して\n貸出記録を更新します、よろしいか?"),
            QStringLiteral("貸出記録更新の確認"), Prompter::Icon::Question,
            Prompter::Buttons::YesNo) == Prompter::Answer::Yes) {
        {
            const QSignalBlocker block(CByoyakuflag);
            CByoyakuflag->setCurrentIndex(0);
        }
        // Only the record the panel shows is released, and only as it was shown: a record of
        // another item (a group file's number) or one changed since keeps the file.
        const RecordWrite result = storeReservationPanel(number);
        if (result != RecordWrite::Written && result != RecordWrite::Unchanged) return;
    }
    // The list drops the file either way: the next listing shows one that stayed.
    std::ignore = DeleteReservationFile(name);
    // takeItem gives the item up to the caller, hence the delete. The name was copied at the start
    // because the item is gone from here on.
    const int row = LByoyakufile->row(chosen);
    delete LByoyakufile->takeItem(row);
    // The listing loses the file as well, so that its indices keep matching the rows of the
    // widget.
    m_run.reservationFiles.all.removeAll(name);
    ClearReservationDetail();
    ClearRecordPanel();
    // Qt may make a neighbouring row current after the removal. With the button off, that file
    // cannot be deleted before its details have been shown.
    Bdelyfile->setEnabled(false);
}

void ReservationTab::LchsizeClick()
{
    m_mismatchShrunk = !m_mismatchShrunk;
    // The narrow width of 150 still holds the link, which ends at x 138, so the panel can be
    // widened again.
    foundation::resizeInDesign(Pyonumerr, {m_mismatchShrunk ? 150 : 916, 110});
    Lchsize->setText(foundation::linkText(Lchsize, m_mismatchShrunk ? QStringLiteral("パネルを元に戻す")
                                                                    : QStringLiteral("パネルを縮小する")));
}

} // namespace lending
