#pragma once
// The run core: the operations on one work medium that the scanning dialog is built on. It reads
// and updates the header, keeps the run's counters, time stamps, scan log, run history and run
// list, the key-lock switches, marks single records and tallies the record blocks. Every
// operation names the drive letter it works on; which letter that is, is the caller's (the
// dialog's) business.
//
// What must survive a pulled stick or a dead notebook is written at once and flushed: each mark
// and each undo is one checked positioned write of the record followed by a flush (a failed flush
// is a failed write), each scan appends its line to this run's list, the run history is written
// when a reload adds its line, and whole-file rewrites go through replaceFile.
//
// The run program and stocktaking management carry this one core; the management variant also
// writes header line 10 and makes the last-run time and the backup suffix.
#include "stocktaking_run/barcode.h"
#include "stocktaking_run/medium_files.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace stocktaking_run {

enum class RunVariant { RunProgram, Management };

// Values taken from the header by LoadStocktakeHeader; each keeps its last value when its line is
// missing or rejected.
struct HeaderValues
{
    QString creationDate;     // line 0
    QString schoolLabel;      // line 1: number "," name
    int schoolNumber = 0;     // line 1
    BarcodeLayout layout;     // line 2
    QString layoutText;       // line 2, the eight values joined by ","
    QString rangeStart;       // line 3
    QString rangeEnd;         // line 3
    QString lastNumber;       // line 4
    QString registeredTotal;  // line 4
    QString itemsToCheckText; // line 5
    int itemsToCheck = 0;     // line 5
    QString itemsOnLoan;      // line 5
    QString lastRunText;      // line 10: time "-" count
};

// The counters of a run, each shown in a label of the dialog.
struct RunCounters
{
    int toCheck = 0;
    int checked = 0;
    int remaining = 0;
    int thisRun = 0;
    int onLoan = 0;
    int unregistered = 0;
    int provisional = 0;
    int withdrawn = 0;
    int anomalies = 0;
    int progressMaximum = 0;
    int progressPosition = 0;
};

// Set by MarkStocktakeRecord from the record it read.
struct ScanFlags
{
    bool unregistered = false;
    bool provisional = false;
    bool withdrawn = false;
    bool duplicate = false;
    bool onLoan = false;
    bool closedStacks = false;
    bool subjectMaterials = false;
};

// Counters of a tally of record blocks.
struct TallyCounters
{
    int toCheck = 0; // registered records
    int registeredProvisional = 0;
    int registeredOnLoan = 0;
    int registeredOpen = 0;
    int registeredClosed = 0;
    int registeredSubject = 0;
    int registeredWithdrawn = 0;
    int notRegistered = 0;
    int checked = 0;
    int checkedRegistered = 0;
    int unregistered = 0; // checked blank records
    int provisional = 0;
    int onLoan = 0;
    int checkedOpen = 0;
    int checkedClosed = 0;
    int checkedSubject = 0;
    int withdrawn = 0;
    int anomalies = 0;
    // Registered records not scanned (checked byte 0): the missing items, in all and by location.
    int missing = 0;
    int missingOpen = 0;
    int missingClosed = 0;
    int missingSubject = 0;
    int missingWithdrawn = 0;
};

// Which records a tally counts as registered: a results medium's with a bibliographic read result
// of 1 or 2; a previous medium's also with a block number of 0 or more (all others unregistered).
enum class TallyRule { Results, Previous };

// A missing item of a tally: its number and the block and slot its record names. Its line
// "<n>,<block>,<slot - 1>" is made only where text is needed (the page on screen, a write-back):
// a tally finds thousands of items. A plain aggregate, so that a list of them grows without
// constructing each item.
struct MissingItem
{
    int number;
    int16_t block;
    int16_t slotMinusOne;
    friend bool operator==(const MissingItem&, const MissingItem&) = default;
};
using MissingList = QList<MissingItem>;
QString missingLine(const MissingItem& item);
QStringList missingLines(const MissingList& items);

struct TimeStamps
{
    QString dateText;     // YYYYMMDD
    QString timeText;     // H:M without leading zeros
    QString runStamp;     // YYYYMMDD-HHMM
    QString lastRunTime;  // YYYY/MM/DD-HH:MM (management)
    QString backupSuffix; // "-" + run stamp (management)
};

// A number checked in this run: the run-list line, and the counters its mark raised.
struct ScannedEntry
{
    int number = 0;
    QString text; // "n" or "n::<warning>"
    ScanFlags raised;
};

// MarkStocktakeRecord results; the scan log shows the number of a failed mark.
enum class MarkResult {
    Written = 0,
    AlreadyInState = 9,
    NoBlock = -1, // no block file, it cannot be opened, or the number is not 1 to 999999
    Unreadable = -2,
    WriteFailed = -3,
};

enum class HeaderLoad { Loaded = 0, NoHeader = -1 }; // NoHeader changes nothing
enum class RunListLoad {
    Shown = 0,
    NotAHistoryLine = -1, // the line holds no "::"
    NoRunList = -2,       // also for a name that is not a run stamp
};
// ReadStocktakeBlock: the 1000 records read, or why not.
enum class BlockRead { Read = kRecordsPerBlock, NoFile = -1, CannotOpen = -2, Short = -3 };

class RunCore
{
public:
    explicit RunCore(RunVariant variant = RunVariant::RunProgram) : m_variant(variant) {}
    RunVariant variant() const { return m_variant; }

    [[nodiscard]] HeaderLoad LoadStocktakeHeader(QChar drive);
    // Lines 6 and 7 (and 10 in management) into the header lines, the file replaced.
    [[nodiscard]] MediumWrite UpdateStocktakeHeader(QChar drive);
    void MakeTimeStamps();
    // Appends to the scan log of the current date text; dropped when the log cannot be opened.
    void AppendScanLog(QChar drive, const QString& text);
    // Reloads the history from the medium and appends this run's line "<count + 1>::<run stamp>";
    // this run's list is then the file of that stamp.
    void AddRunHistory(QChar drive);
    [[nodiscard]] MediumWrite SaveRunHistory(QChar drive);
    // Rewrites this run's list file (with the lines an earlier run of the same minute left in it);
    // nothing (Written) when this run added no history line on `drive` or checked nothing.
    [[nodiscard]] MediumWrite SaveScanRunList(QChar drive);
    // The run list of a history line into the shown list.
    [[nodiscard]] RunListLoad LoadScanRunList(QChar drive, const QString& historyLine);
    // True when the file was read; without it every switch is off.
    [[nodiscard]] bool LoadKeyLockSettings(QChar drive);
    // Writes the eight lines of `boxes` and says whether they were saved.
    [[nodiscard]] MediumWrite SaveKeyLockSettings(QChar drive, const KeyLockSwitches& boxes);
    QString ParseBarcode(const QString& barcode) const;
    void ClearScanFlags() { m_flags = ScanFlags(); }
    [[nodiscard]] MarkResult MarkStocktakeRecord(QChar drive, int mode, int number);
    // The block file ("E:\TENKEN4.<k>") that ended before the record of the last mark; empty when
    // that mark read its record or failed for another reason.
    const QString& lastMarkShortFile() const { return m_lastMarkShortFile; }
    QString BuildKeyLockMessage();
    [[nodiscard]] BlockRead ReadStocktakeBlock(QChar drive, int block, StocktakeBlock& buffer) const;
    // Adds block k to `tally` and its unchecked registered records to `missing`; the number of
    // items in `missing`. A block that cannot be read whole counts nothing.
    int TallyBlock(QChar drive, int block, TallyCounters& tally, MissingList& missing,
                   TallyRule rule = TallyRule::Results) const;
    // TallyBlock over the blocks of a block list ("<k>,TENKEN4.<k>"), a block listed twice once;
    // the medium's folder is resolved once for all of them.
    void TallyListedBlocks(QChar drive, const QStringList& blockList, TallyCounters& tally,
                           MissingList& missing, TallyRule rule = TallyRule::Results) const;
    // Read: the counters recomputed from every listed block (each once); a missing or empty block
    // list has its message.
    [[nodiscard]] BlockListRead RecountFromBlocks(QChar drive);
    // The listed block files that end before their last record ("E:\TENKEN4.<k>"), in list order,
    // each once; no message when the list is missing.
    QStringList ShortBlockFiles(QChar drive) const;

    // This run's list: a number checked (written through to the list file at once), and its undo.
    void AddScanned(QChar drive, const ScannedEntry& entry);
    void RemoveScanned(QChar drive, int index);
    const QList<ScannedEntry>& scanned() const { return m_scanned; }
    int lastScannedIndexOf(int number) const; // -1 when not in this run's list
    bool hasOwnRunList(QChar drive) const;

    const HeaderValues& header() const { return m_header; }
    const MediumLines& headerLines() const { return m_headerLines; }
    RunCounters& counters() { return m_counters; }
    const RunCounters& counters() const { return m_counters; }
    const ScanFlags& flags() const { return m_flags; }
    const KeyLockSwitches& switches() const { return m_switches; }
    void setSwitch(int category, bool on) { m_switches[size_t(category)] = on; }
    const QString& lockLogText() const { return m_lockLogText; }
    const TimeStamps& stamps() const { return m_stamps; }
    const QStringList& history() const { return m_history; }
    const QStringList& blockList() const { return m_blockList; }
    const MissingList& missing() const { return m_missing; }
    const QStringList& shownRunList() const { return m_shownRunList; }
    const QString& shownRunListTitle() const { return m_shownRunListTitle; }
    const TallyCounters& lastTally() const { return m_tally; }

private:
    [[nodiscard]] MediumWrite writeRunList(QChar drive);

    RunVariant m_variant;
    HeaderValues m_header;
    MediumLines m_headerLines;
    RunCounters m_counters;
    ScanFlags m_flags;
    KeyLockSwitches m_switches{};
    QString m_lockLogText;
    QString m_lastMarkShortFile;
    TimeStamps m_stamps;
    QStringList m_history;
    QStringList m_blockList;
    MissingList m_missing;
    TallyCounters m_tally;
    QList<ScannedEntry> m_scanned;
    QStringList m_shownRunList;
    QString m_shownRunListTitle;
    // This run's list file: the drive and stamp of the history line this run added, and the lines
    // an earlier run of the same minute had written to that file.
    QChar m_runListDrive;
    QString m_runListStamp;
    QStringList m_earlierRunLines;
};

} // namespace stocktaking_run
