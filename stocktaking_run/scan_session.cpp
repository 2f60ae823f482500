/*
 * Turns each action of the scanning dialog into calls on the run core and returns a Reaction
 * telling the dialog where the focus goes and whether the barcode box is emptied. A load must come
 * first: it reads the header and sets the work drive that the later handlers use. A scan marks the
 * record, raises the counters and adds an entry to this run's list; an undo takes the same steps
 * back from that entry. Closing writes back only what the flags for a loaded header and an added
 * history line call for.
 */
#include "stocktaking_run/scan_session.h"

#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/drives.h"
#include "platform/sound.h"

#include <tuple>

namespace stocktaking_run {

namespace {

const QString kNoMedium =
    QStringLiteral("点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。");

void message(const QString& text)
{
    foundation::Prompter::current().showMessage(text);
}

QString notWritable(QChar drive)
{
    return QStringLiteral("作業ドライブ %1: に書き込めません！\n点検作業メディアを確認して下さい。")
        .arg(drive);
}

// A block file that ends early cannot hold the marks of its last items: said once at the load.
void reportShortBlocks(const RunCore& core, QChar drive)
{
    const QStringList names = core.ShortBlockFiles(drive);
    // An empty list also stands for a missing block list, for which ShortBlockFiles gives no
    // message of its own.
    if (names.isEmpty()) return;
    message(QStringLiteral("点検ファイルの長さが足りません！\n") + names.join(QLatin1Char('\n')) +
            QStringLiteral("\nこのファイルの後半の資料は点検できません。作業メディアを作り直して下さい。"));
}

} // namespace

// Takes A when it has a root folder, otherwise C. The answer is kept in m_noDriveA because
// FormCloseQuery uses it to decide whether anything is written back.
void ScanSession::ChooseDefaultDrive()
{
    m_noDriveA = !platform::hasRootFolder(QLatin1Char('A'));
    m_workDrive = m_noDriveA ? QLatin1Char('C') : QLatin1Char('A');
}

void ScanSession::setDefaultDrive(QChar drive, bool noDriveA)
{
    m_workDrive = drive;
    m_noDriveA = noDriveA;
}

// Shuts the barcode box until BrelrockClick or a successful load opens it again. It has no
// Reaction to fill, so the caller moves the focus itself.
void ScanSession::lock()
{
    m_locked = true;
    m_barcodeEnabled = false;
}

// Leaves the Reaction untouched while the barcode box is shut, so a handler has to settle
// m_barcodeEnabled before it calls this.
void ScanSession::focusBarcode(Reaction& r) const
{
    if (m_barcodeEnabled) r.focus = FocusTarget::Barcode;
}

void ScanSession::loadKeyLockBoxes()
{
    // Without the settings file every box is off.
    std::ignore = m_core.LoadKeyLockSettings(m_workDrive);
    m_boxes = m_core.switches();
}

HeaderLoad ScanSession::OpenFromMainWindow(const QString& driveBoxText)
{
    // Both flags drop before the header is tried, so that after a failed open FormCloseQuery has
    // no header or run list to write.
    m_headerLoaded = false;
    m_historyAdded = false;
    const QChar letter = platform::mappedDriveLetter(driveBoxText);
    if (letter.isNull() || m_core.LoadStocktakeHeader(letter) != HeaderLoad::Loaded) {
        message(kNoMedium);
        m_barcodeEnabled = false;
        return HeaderLoad::NoHeader;
    }
    // The work drive changes only once the header has been read; a failed open keeps the former
    // letter.
    m_workDrive = letter;
    m_headerLoaded = true;
    m_runListText.clear();
    m_locked = false;
    m_barcodeEnabled = true;
    reportShortBlocks(m_core, m_workDrive);
    return HeaderLoad::Loaded;
}

Reaction ScanSession::FormActivate()
{
    Reaction r;
    // The stamps come first: the log is chosen by their date text and the line carries their time
    // text.
    m_core.MakeTimeStamps();
    m_core.AppendScanLog(m_workDrive, QStringLiteral("Start tenken//") + m_core.stamps().timeText +
                                          QStringLiteral("\r\n"));
    if (!isManagement()) m_barcodeEnabled = false;
    m_result = QStringLiteral(
        "点検作業メディアをセットしたドライブを指定し\n＜点検データ再読込＞ボタンをクリックして下さい。");
    r.focus = FocusTarget::DriveBox;
    return r;
}

Reaction ScanSession::BloadbaseClick(const QString& driveBoxText)
{
    Reaction r;
    if (!isManagement()) m_barcodeEnabled = true;
    m_reloadEnabled = false;
    // The run list and counters belong to the present medium, so another one is refused while an
    // entry is left. Once every scan has been undone the list is empty and a reload goes through.
    if (!m_core.scanned().isEmpty()) {
        message(QStringLiteral("既に現在のファイルで点検作業中です。別の作業ファイルで作業する場合は、\n"
                               "一度この点検作業を終了して下さい。"));
        return r;
    }
    const QChar letter = platform::mappedDriveLetter(driveBoxText);
    if (letter.isNull() || m_core.LoadStocktakeHeader(letter) != HeaderLoad::Loaded) {
        message(kNoMedium);
        return r;
    }
    m_workDrive = letter;
    m_headerLoaded = true;
    m_runListText.clear();
    // The run stamp made here goes into the history line and names this run's list file, so it
    // must be fresh before AddRunHistory.
    m_core.MakeTimeStamps();
    m_core.AppendScanLog(m_workDrive, QStringLiteral("Start tenken//") + m_core.stamps().timeText +
                                          QStringLiteral("\r\n"));
    loadKeyLockBoxes();
    // This rereads the history from the medium before appending the new line, so the save has to
    // follow it.
    m_core.AddRunHistory(m_workDrive);
    // The run goes on without its history line; a mark that cannot be written says so.
    std::ignore = m_core.SaveRunHistory(m_workDrive);
    // Set even when the history could not be saved, so that closing still tries to write the run
    // list.
    m_historyAdded = true;
    // A missing or empty block list has its message; the counters stay as the header gave them.
    std::ignore = m_core.RecountFromBlocks(m_workDrive);
    reportShortBlocks(m_core, m_workDrive);
    m_recountEnabled = true;
    m_barcodeEnabled = true;
    m_locked = false;
    focusBarcode(r);
    return r;
}

Reaction ScanSession::Scan(const QString& barcode)
{
    Reaction r;
    m_result.clear();
    m_warning.clear();
    // The flags come from the record a mark reads. Without this, a mark that fails before reading
    // would leave those of the previous item standing.
    m_core.ClearScanFlags();
    const QString parsed = m_core.ParseBarcode(barcode);
    if (parsed == kBarcodeMismatch) {
        m_core.AppendScanLog(m_workDrive,
                             QStringLiteral("BarCode Err 1(") + barcode + QStringLiteral(")\r\n"));
        m_warning = QStringLiteral("バーコード形式が指定外です！（識別コード）");
        lock();
        platform::SoundPlayer::current().beep();
        r.focus = FocusTarget::Parking;
        return r;
    }
    if (parsed == kOtherSchool) {
        m_core.AppendScanLog(m_workDrive,
                             QStringLiteral("OtherSchool Err(") + barcode + QStringLiteral(")\r\n"));
        m_warning = QStringLiteral("他校の資料です！");
        lock();
        platform::SoundPlayer::current().beep();
        r.focus = FocusTarget::Parking;
        return r;
    }
    // The number is made into text again, so a parsed "000123" is shown, logged and listed as 123.
    const int n = platform::cAtoi(parsed);
    const QString number = QString::number(n);
    const MarkResult mark = m_core.MarkStocktakeRecord(m_workDrive, 1, n);
    // Must follow the mark, which sets the flags of this item. A warning does not cancel the mark:
    // a written item is counted and listed, and the box is locked afterwards.
    const QString warning = m_core.BuildKeyLockMessage();
    const bool lockAsked = !warning.isEmpty();
    if (lockAsked) {
        m_core.AppendScanLog(m_workDrive, QStringLiteral("Locked data(") + number + QStringLiteral(")//") +
                                              m_core.lockLogText() + QStringLiteral("\r\n"));
        m_warning = warning;
    }
    RunCounters& c = m_core.counters();
    // No counter moves and no list entry is made, since the item was counted when it was first
    // marked.
    if (mark == MarkResult::AlreadyInState) {
        m_result = number + QStringLiteral("既に点検スミの資料です。");
        r.clearBarcode = true;
    } else if (mark != MarkResult::Written) {
        // A failed mark counts as an anomaly only; checked and remaining stay. An unreadable
        // record 123 is logged as "Izyou data(123)//-2".
        ++c.anomalies;
        m_core.AppendScanLog(m_workDrive, QStringLiteral("Izyou data(") + number + QStringLiteral(")//") +
                                              QString::number(int(mark)) + QStringLiteral("\r\n"));
        m_warning = warning;
        const QString shortFile = m_core.lastMarkShortFile();
        // Asked before the writability test, because a short block file can be named exactly,
        // while the other message speaks of the whole drive.
        if (!shortFile.isEmpty()) {
            // The operator stops at the item that was not recorded, as at every mark that fails.
            m_result = number + QStringLiteral("  点検できません。");
            m_warning = QStringLiteral("点検ファイル %1 の長さが足りないため、この資料は点検できません。")
                            .arg(shortFile);
        } else if (mark == MarkResult::WriteFailed || !mediumWritable(m_workDrive)) {
            // The stick was pulled or refuses writes: say so, the earlier marks are on it.
            m_result = number + QStringLiteral("  点検できませんでした。");
            m_warning = warning.isEmpty() ? notWritable(m_workDrive)
                                          : notWritable(m_workDrive) + QLatin1Char('\n') + warning;
        }
        lock();
        r.focus = FocusTarget::Parking;
        return r;
    } else {
        m_result = number + QStringLiteral("  点検OK");
        ++c.checked;
        ++c.thisRun;
        --c.remaining;
        const ScanFlags& f = m_core.flags();
        // The entry keeps what this mark added to the counters, so that an undo subtracts exactly
        // that. The duplicate, closed stacks and subject flags are left out because no counter
        // here moves with them.
        ScannedEntry entry;
        entry.number = n;
        entry.text = runListEntry(n, warning);
        entry.raised.unregistered = f.unregistered;
        entry.raised.provisional = f.provisional;
        entry.raised.withdrawn = f.withdrawn;
        entry.raised.onLoan = f.onLoan;
        c.unregistered += f.unregistered ? 1 : 0;
        c.provisional += f.provisional ? 1 : 0;
        c.withdrawn += f.withdrawn ? 1 : 0;
        c.onLoan += f.onLoan ? 1 : 0;
        m_core.AddScanned(m_workDrive, entry);
        m_runListText = number;
        // With a warning the barcode stays in the box until BrelrockClick empties it.
        if (!lockAsked) r.clearBarcode = true;
    }
    if (lockAsked) {
        lock();
        r.focus = FocusTarget::Parking;
    } else {
        focusBarcode(r);
    }
    return r;
}

Reaction ScanSession::BrelrockClick()
{
    Reaction r;
    m_locked = false;
    m_result.clear();
    m_warning.clear();
    // Management scans only on a header it has just loaded.
    m_barcodeEnabled = !isManagement() || m_headerLoaded;
    r.clearBarcode = true;
    focusBarcode(r);
    return r;
}

Reaction ScanSession::BcanbefClick(const QString& shownEntry)
{
    Reaction r;
    const bool movesFocus = !isManagement();
    // The shown entry may be "123::" followed by a warning; the conversion stops at the colon and
    // gives 123.
    const int n = platform::cAtoi(shownEntry);
    // A number that this run did not check is not undone here (it may belong to an earlier run).
    const int index = n == 0 ? -1 : m_core.lastScannedIndexOf(n);
    if (index < 0) {
        if (movesFocus) focusBarcode(r);
        return r;
    }
    // Mode 0 takes the mark off the record, where Scan passes 1 to set it.
    const MarkResult mark = m_core.MarkStocktakeRecord(m_workDrive, 0, n);
    if (mark == MarkResult::AlreadyInState) {
        if (movesFocus) focusBarcode(r);
        return r;
    }
    if (mark != MarkResult::Written) {
        if (mark == MarkResult::WriteFailed || !mediumWritable(m_workDrive))
            m_warning = notWritable(m_workDrive);
        m_locked = true;
        m_barcodeEnabled = false;
        return r;
    }
    m_result = QString::number(n) + QStringLiteral("  直前取消スミ");
    RunCounters& c = m_core.counters();
    --c.checked;
    --c.thisRun;
    ++c.remaining;
    // Copied before RemoveScanned drops the entry. It holds what the scan raised, whereas the
    // core's flags now belong to the mark just made.
    const ScanFlags raised = m_core.scanned()[index].raised;
    c.unregistered -= raised.unregistered ? 1 : 0;
    c.provisional -= raised.provisional ? 1 : 0;
    c.withdrawn -= raised.withdrawn ? 1 : 0;
    c.onLoan -= raised.onLoan ? 1 : 0;
    m_core.RemoveScanned(m_workDrive, index);
    // Read after the removal: with 5 and 8 in the list, undoing 8 shows the entry of 5.
    m_runListText = m_core.scanned().isEmpty() ? QString() : m_core.scanned().last().text;
    if (movesFocus) focusBarcode(r);
    return r;
}

Reaction ScanSession::BsaisyuukeiClick()
{
    Reaction r;
    // A missing or empty block list has its message; the counters stay as they were.
    std::ignore = m_core.RecountFromBlocks(m_workDrive);
    if (!isManagement()) focusBarcode(r);
    return r;
}

// The tick always goes into m_boxes, which is what LkeyLKsaveClick saves. The run program also
// sets the core's switch, so the next scan follows it. The category indexes the array directly and
// must be a valid one.
Reaction ScanSession::KeyLockBoxClick(int category, bool ticked)
{
    Reaction r;
    m_boxes[size_t(category)] = ticked;
    if (isManagement()) return r; // takes effect when the settings are saved and loaded again
    m_core.setSwitch(category, ticked);
    focusBarcode(r);
    return r;
}

void ScanSession::LkeyLKsaveClick()
{
    // SaveKeyLockSettings tells the user whether the settings were saved.
    std::ignore = m_core.SaveKeyLockSettings(m_workDrive, m_boxes);
}

bool ScanSession::CBrirekiClick(const QString& historyLine)
{
    if (m_core.LoadScanRunList(m_workDrive, historyLine) != RunListLoad::Shown) {
        message(QStringLiteral("指定した履歴ファイルが見つかりません！"));
        return false;
    }
    m_historyShown = true;
    return true;
}

void ScanSession::FormCloseQuery()
{
    // Renewed so that the log line has the closing time; a run that passes midnight ends in the
    // next day's log. The run list file keeps the stamp of its history line.
    m_core.MakeTimeStamps();
    m_core.AppendScanLog(m_workDrive, QStringLiteral("End tenken//") + m_core.stamps().timeText +
                                          QLatin1Char(',') + QString::number(m_core.counters().thisRun) +
                                          QStringLiteral(",\r\n"));
    // With no drive A, a work drive of A or C gets neither run list nor header at closing, while
    // E, for example, gets both.
    const bool skipped = m_noDriveA && (m_workDrive == QLatin1Char('A') || m_workDrive == QLatin1Char('C'));
    if (!skipped) {
        bool failed = m_historyAdded && m_core.SaveScanRunList(m_workDrive) != MediumWrite::Written;
        // The header update stands left of the "or" so that it runs even when the run list has
        // failed; with failed first it would be skipped.
        failed =
            (m_headerLoaded && m_core.UpdateStocktakeHeader(m_workDrive) != MediumWrite::Written) || failed;
        // Closing is never refused; what could not be written is said.
        if (failed)
            message(QStringLiteral(
                        "作業ドライブ %1: に書き込めません！\n点検状況を点検作業メディアに記録できませんで"
                        "した。\n次の点検の前に＜点検状況の再集計＞をクリックして下さい。")
                        .arg(m_workDrive));
    }
    // A second close without a new load then writes only its log line.
    m_headerLoaded = false;
    m_historyAdded = false;
}

} // namespace stocktaking_run
