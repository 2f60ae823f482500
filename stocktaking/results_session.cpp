/*
 * Carries out the events of the results dialog on state it keeps itself: enable flags, panels,
 * labels and the missing lists. Control starts with the chosen drive, goes through the header load
 * to the tally, and from there to a comparison, a write-back, a merge or a report. Paging and the
 * write-back work on m_shown, so the handler that filled that list last decides what they act on.
 * buttons() derives what may be pressed from the flags, so a new step has to keep flags and lists
 * in agreement.
 */
#include "stocktaking/results_session.h"

#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/drives.h"
#include "platform/paths.h"
#include "stocktaking_run/run_core.h"

#include <QFileInfo>

namespace stocktaking {

namespace {

const QString kNoFile = QStringLiteral("点検ファイルが見つかりません！");

void message(const QString& text)
{
    foundation::Prompter::current().showMessage(text);
}

TallyLabels resetLabels()
{
    return TallyLabels();
}

} // namespace

QString resultModeCaption(int mode)
{
    switch (mode) {
    case TallyShown:
        return QStringLiteral("点検結果集計");
    case ComparisonOpened:
        return QStringLiteral("点検結果照合");
    case ConsecutiveShown:
        return QStringLiteral("結果照合･連続不明");
    case ThisTimeOnlyShown:
        return QStringLiteral("結果照合･今回不明");
    case FoundShown:
        return QStringLiteral("結果照合･今回発見");
    default:
        return QStringLiteral("現在の処理内容");
    }
}

// Mode 0 resets everything, while 1 to 4 pick one group: the page, the current labels, the
// previous labels or the merge dates.
void ResultsSession::ResetResultLabels(int mode)
{
    if (mode == 0 || mode == 1) m_page.clear();
    if (mode == 0 || mode == 2) m_current = resetLabels();
    if (mode == 0 || mode == 3) m_previous = resetLabels();
    if (mode == 0 || mode == 4) {
        m_mergeFirst = QStringLiteral("0/0/0");
        m_mergeLast = QStringLiteral("0/0/0-0:0");
    }
}

// Remembers the start together with the rows cut from it, because BupClick and BdownClick compute
// the neighbouring page from m_pageStart.
void ResultsSession::ShowMissingPage(int start)
{
    m_pageStart = start;
    m_page = MissingPageRows(m_shown, start);
}

// The width, not the flag, decides between opening and closing: at 105 the menu goes to 360 and
// the flag is set, at 360 it goes back and the flag is cleared.
void ResultsSession::toggleSidePanel(bool& panel)
{
    if (m_panels.menuWidth != kMenuWide) {
        m_panels.menuWidth = kMenuWide;
        panel = true;
    } else {
        m_panels.menuWidth = kMenuNarrow;
        panel = false;
    }
}

// Drops what was derived from the results medium before its marks changed. The labels, the block
// list and the previous medium's list stay; BBsumClick makes the tally valid again.
void ResultsSession::voidTally()
{
    m_currentMissing.clear();
    m_shown.clear();
    m_page.clear();
    m_pageStart = 0;
    m_writeBackKind = -1;
    m_tallyValid = false;
    m_compareEnabled = false;
    m_outputEnabled = false;
}

// ---- results medium ----

void ResultsSession::FormActivate()
{
    m_sumEnabled = m_compareEnabled = m_outputEnabled = m_mergeEnabled = m_selectEnabled = false;
    m_panels = Panels();
    m_mode = NothingShown;
    ResetResultLabels(0);
    m_writeBackKind = -1;
}

void ResultsSession::CBdriveClick(const QString& boxText)
{
    Q_UNUSED(boxText);
    m_startEnabled = true;
}

// The start button goes off before the load and stays off on failure, until CBdriveClick reports a
// new choice of drive.
void ResultsSession::BstartClick(const QString& boxText)
{
    const QChar letter = platform::mappedDriveLetter(boxText);
    m_state.slots.resultsStarted(letter);
    m_startEnabled = false;
    stocktaking_run::RunCore core(stocktaking_run::RunVariant::Management);
    // A null letter counts as NoHeader without the core being asked to load.
    const stocktaking_run::HeaderLoad r =
        letter.isNull() ? stocktaking_run::HeaderLoad::NoHeader : core.LoadStocktakeHeader(letter);
    m_state.lastStatus = int(r);
    if (r != stocktaking_run::HeaderLoad::Loaded) {
        message(QStringLiteral("点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。"));
        return;
    }
    const stocktaking_run::HeaderValues& h = core.header();
    // An empty header value leaves its label as it stands.
    if (!h.creationDate.isEmpty()) m_current.firstRun = h.creationDate;
    if (!h.lastRunText.isEmpty()) m_current.lastRun = h.lastRunText;
    if (!h.itemsToCheckText.isEmpty()) m_current.total = h.itemsToCheckText;
    m_sumEnabled = m_mergeEnabled = m_selectEnabled = true;
}

// Voids the old lists and the write-back offer before reading, so a failed tally cannot leave a
// comparison resting on an earlier one: m_tallyValid stays false and buttons() holds the
// comparison back.
void ResultsSession::BBsumClick()
{
    m_mode = TallyShown;
    m_startEnabled = false;
    m_page.clear();
    m_currentMissing.clear();
    m_shown.clear();
    m_blockList.clear();
    m_tallyValid = false;
    m_writeBackKind = -1;
    MediumTally tally;
    if (TallyResultsMedium(m_state.slots.letter(ResultsSlot), tally) != BlockListRead::Read) return;
    m_blockList = tally.blockList;
    // The labels are replaced as a whole, so the total is passed in and the two run dates, which
    // come from the header loaded by BstartClick, are put back afterwards.
    const TallyLabels header = m_current;
    m_current = tallyLabels(tally.counts, header.total);
    m_current.firstRun = header.firstRun;
    m_current.lastRun = header.lastRun;
    m_currentMissing = tally.missing;
    m_shown = m_currentMissing;
    ShowMissingPage(0);
    m_tallyValid = true;
    m_compareEnabled = m_outputEnabled = true;
}

void ResultsSession::BupClick()
{
    ShowMissingPage(PreviousPageStart(m_pageStart));
}

void ResultsSession::BdownClick()
{
    ShowMissingPage(NextPageStart(m_pageStart, int(m_shown.size())));
}

// ---- comparison ----

void ResultsSession::BBsyougouClick()
{
    m_mode = ComparisonOpened;
    m_outputEnabled = false;
    ResetResultLabels(3);
    toggleSidePanel(m_panels.comparison);
}

// Works in two stages: the dates show that the medium can be read, then the tally supplies its
// missing list. When the tally fails the dates stay on show, but m_previousRead is false and
// buttons() keeps the list buttons off.
void ResultsSession::BsyougoukaisiClick(const QString& boxText)
{
    m_compareStartEnabled = false;
    const QChar letter = platform::mappedDriveLetter(boxText);
    m_state.slots.previousChosen(letter);
    QString first = m_previous.firstRun, last = m_previous.lastRun;
    if (letter.isNull() || !ReadMediumDates(letter, first, last)) {
        message(kNoFile);
        return;
    }
    m_previous.firstRun = first;
    m_previous.lastRun = last;
    m_previousMissing.clear();
    m_previousRead = false;
    MediumTally tally;
    if (TallyPreviousMedium(letter, tally) != BlockListRead::Read) return;
    m_previousMissing = tally.missing;
    // No header is loaded for the previous medium, so its total is the tally's own toCheck: 1200
    // items to check give "1200".
    m_previous = tallyLabels(tally.counts, QString::number(tally.counts.toCheck));
    m_previous.firstRun = first;
    m_previous.lastRun = last;
    m_previousRead = true;
    m_panels.menuWidth = kMenuNarrow;
    m_panels.comparison = false;
    m_panels.previousInfo = true;
}

void ResultsSession::Label44Click()
{
    m_panels.menuWidth = kMenuNarrow;
    m_panels.openLink = false;
    m_panels.tallyPanel = true;
    m_panels.previousInfo = true;
}

// previousInfo and openLink take turns: closing the information shows the link with which
// LopenPsyougouClick brings it back.
void ResultsSession::LclosePsyougouClick()
{
    m_panels.previousInfo = false;
    m_panels.openLink = true;
}

void ResultsSession::LopenPsyougouClick()
{
    m_panels.openLink = false;
    m_panels.previousInfo = true;
}

// Makes the outcome of the comparison the shown list, so paging and the write-back then act on it.
// m_currentMissing is not replaced, so another kind can be asked for without a new tally.
int ResultsSession::MakeComparisonList(ComparisonKind kind, const std::function<void()>& step)
{
    m_mode = kind == ConsecutiveMissing    ? ConsecutiveShown
             : kind == MissingThisTimeOnly ? ThisTimeOnlyShown
                                           : FoundShown;
    m_page.clear();
    // The offer is withdrawn first and renewed only for a list with entries; an empty result
    // leaves -1 and both record buttons hidden.
    m_writeBackKind = -1;
    MediumRecords records(m_state.slots.letter(ResultsSlot));
    // The callback answers from the results medium whether a number is registered and scanned. It
    // holds records by reference, so it must not be kept beyond this call.
    m_shown = CompareMissingLists(
        kind, m_currentMissing, m_previousMissing,
        [&records](int n) { return records.registeredAndScanned(n); }, step);
    const int count = int(m_shown.size());
    m_comparisonText = QString::number(count);
    // The kind is the index, so each kind keeps its latest count while m_comparisonText shows just
    // the last one made.
    m_comparisonCounts[size_t(kind)] = m_comparisonText;
    if (count > 0) {
        ShowMissingPage(0);
        m_writeBackKind = kind;
        m_outputEnabled = true;
    } else {
        m_pageStart = 0;
        message(QStringLiteral("該当するデータはありません。"));
    }
    return count;
}

// ---- merge ----

void ResultsSession::BBmergeClick()
{
    toggleSidePanel(m_panels.merge);
}

// The merge is enabled only when the dates could be read. BmergeClick takes its source from the
// slot, not from the box.
void ResultsSession::BmergeOKClick(const QString& boxText)
{
    m_mergeCheckEnabled = false;
    const QChar letter = platform::mappedDriveLetter(boxText);
    m_state.slots.mergeSourceChosen(letter);
    if (letter.isNull() || !ReadMediumDates(letter, m_mergeFirst, m_mergeLast)) {
        message(kNoFile);
        return;
    }
    m_mergeStartEnabled = true;
}

// Walks the source's block list and merges each block's marks into the results medium. If the list
// cannot be read, the method ends before any mark is merged and the tally stays valid.
void ResultsSession::BmergeClick()
{
    m_mergeCount = 0;
    const QChar source = m_state.slots.letter(MergeSlot);
    QStringList entries;
    if (ReadBlockList(source, entries) != BlockListRead::Read) return;
    QStringList failed;
    for (const QString& entry : entries) {
        const int k = platform::cAtoi(entry);
        const MergedMarks r = MergeCheckedMarks(m_state.slots.letter(ResultsSlot), source, k);
        m_state.lastStatus = r.status();
        // Counts add up over the blocks: 12, 0 and 5 copied marks give 17 in the message.
        m_mergeCount += r.copied;
        if (r.failure == MergeFailure::NotWritten) failed << stocktaking_run::blockFileName(k);
    }
    message(QString::number(m_mergeCount) + QStringLiteral(" 件 マージしました。"));
    if (!failed.isEmpty())
        message(QStringLiteral("次の点検ファイルに書き込めませんでした。マージされていません：\n") +
                failed.join(QStringLiteral("、")));
    message(QStringLiteral("マージしたデータは、最初にセットした作業ファイルに統合されました。\n"
                           "マージを終了して結果を有効にする為には、再度「集計」して下さい。"));
    m_mergeStartEnabled = false;
    // The tally is voided even when some blocks failed or nothing was copied, since the marks on
    // the medium may no longer be those counted.
    voidTally();
}

void ResultsSession::LendmergeClick()
{
    m_panels.merge = false;
    m_panels.menuWidth = kMenuNarrow;
    m_mergeCheckEnabled = false;
}

// ---- write-back ----

void ResultsSession::writeBack(int mode, bool excludeWithdrawn)
{
    // Cleared first because every return below must leave the offer withdrawn: after a No, a
    // failed backup or a finished pass, MakeComparisonList has to run before another write-back.
    m_writeBackKind = -1;
    const QString question =
        mode == RecordMissing
            ? QStringLiteral("対処書誌を \\DORVADAT\\Bkup "
                             "にバックアップ後\n照合結果を利用して、書誌に不明を記録します。")
            : QStringLiteral("対象書誌を \\DORVADAT\\BKup\\ "
                             "にバックアップ後\n照合結果を利用して、書誌に発見を記録します。"
                             "\n　（不明を解除）");
    if (foundation::Prompter::current().messageBox(
            question, QStringLiteral("不明記録の確認"), foundation::Prompter::Icon::Question,
            foundation::Prompter::Buttons::YesNo) != foundation::Prompter::Answer::Yes)
        return;
    QStringList backupFailures;
    const BackupResult backup = RecordItemStates(stocktaking_run::missingLines(m_shown), mode,
                                                 excludeWithdrawn, m_writeBack, backupFailures);
    m_state.lastStatus = int(backup);
    if (backup == BackupResult::Failed) {
        message(QStringLiteral("次のバックアップを作成できませんでした。書誌には何も記録していません：\n") +
                backupFailures.join(QLatin1Char('\n')));
        return;
    }
    // lastStatus holds the backup result unless items failed; then the code of the last failure
    // replaces it.
    if (!m_writeBack.failures.isEmpty()) m_state.lastStatus = failureCode(m_writeBack.failures.last().result);
    message(writeBackMessage(m_writeBack));
}

// ---- output ----

void ResultsSession::BBoutputClick()
{
    // Unlike toggleSidePanel, closing also turns the output button off; BBsumClick or a comparison
    // with entries turns it on again.
    if (m_panels.menuWidth == kMenuWide) {
        m_panels.menuWidth = kMenuNarrow;
        m_panels.output = false;
        m_outputEnabled = false;
    } else {
        m_panels.menuWidth = kMenuWide;
        m_panels.output = true;
    }
}

// The grid is the page on show, not the whole of m_shown, so paging changes what is handed to the
// report.
ReportData ResultsSession::reportData() const
{
    ReportData d;
    d.date = m_state.dateText;
    d.mode = m_mode;
    d.current = m_current;
    d.previous = m_previous;
    d.comparisonCounts = m_comparisonCounts;
    d.grid = m_page;
    return d;
}

ReportWrite ResultsSession::BfileClick(const QString& hostPath, bool tally)
{
    const ReportWrite r = WriteResultReport(hostPath, reportData(), tally ? TallyToFile : ListToFile, 9);
    m_state.lastStatus = int(r);
    if (r != ReportWrite::Written)
        message(QStringLiteral("保存できませんでした。"));
    else
        message(hostPath + QStringLiteral(" に保存しました。"));
    return r;
}

// Changes no state and shows no message, so the caller has to act on the result; a path that
// cannot be resolved gives NotWritten.
ReportWrite ResultsSession::writePrintData(const QString& dataFile, bool tally, bool preview) const
{
    const QString path = platform::resolvePath(dataFile);
    if (path.isEmpty()) return ReportWrite::NotWritten;
    return WriteResultReport(path, reportData(), tally ? TallyToPrint : ListToPrint, preview ? 1 : 0);
}

ResultsSession::Buttons ResultsSession::buttons() const
{
    Buttons b;
    b.start = m_startEnabled;
    b.sum = m_sumEnabled;
    // Both are needed: BBsumClick clears m_tallyValid before it reads, but leaves m_compareEnabled
    // as an earlier tally set it.
    b.compare = m_compareEnabled && m_tallyValid;
    b.select = m_selectEnabled;
    b.recordMissing = m_writeBackKind == ConsecutiveMissing || m_writeBackKind == MissingThisTimeOnly;
    b.recordFound = m_writeBackKind == Found;
    b.output = m_outputEnabled;
    b.merge = m_mergeEnabled;
    b.compareStart = m_compareStartEnabled;
    // A list compares two media, so it waits for a valid current tally and a previous medium whose
    // tally succeeded.
    b.lists = m_tallyValid && m_previousRead;
    b.mergeCheck = m_mergeCheckEnabled;
    b.mergeStart = m_mergeStartEnabled;
    return b;
}

} // namespace stocktaking
