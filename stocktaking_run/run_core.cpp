/*
 * Carries a scanning run on one medium: its header and counters, the mark in each scanned record,
 * the run's list and history, and the recount from the block files. LoadStocktakeHeader keeps the
 * header's lines, which UpdateStocktakeHeader later changes and writes back, so the load comes
 * first. MakeTimeStamps must run before AddRunHistory, which ties the run list to a drive and a
 * stamp. MarkStocktakeRecord leaves the record's flags for BuildKeyLockMessage. A tally packs each
 * record into a small key, counts the keys and turns the counts into counters at the end.
 */
#include "stocktaking_run/run_core.h"

#include "foundation/prompter.h"
#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/records.h"
#include "platform/text.h"

#include <algorithm>
#include <bitset>
#include <tuple>

namespace stocktaking_run {

namespace {

// Adding 100 supplies the leading zero: 5 becomes 105 and then "05", 12 becomes 112 and then "12".
// Meant for values from 0 to 99.
QString twoDigits(int v)
{
    return QString::number(v + 100).right(2);
}

QStringList fieldsOf(const QString& line)
{
    return platform::splitCommaText(line);
}

// A block file as the messages name it: "E:\TENKEN4.3".
QString shownBlockFile(QChar drive, int block)
{
    return QString(drive) + QStringLiteral(":\\") + blockFileName(block);
}

} // namespace

// When the file cannot be read, it returns before any member is touched. Otherwise each line is
// applied by its key and only with the field count that key needs; a line that does not fit leaves
// its values as they were. Lines may stand in any order, and of two with the same key the later
// one wins.
HeaderLoad RunCore::LoadStocktakeHeader(QChar drive)
{
    const QString path = mediumHostPath(drive, kHeaderFile);
    MediumLines lines;
    if (path.isEmpty() || readMediumLines(path, lines) != LinesRead::Read) return HeaderLoad::NoHeader;
    m_headerLines = lines;
    int toCheckOfThisFile = 0;
    for (const QString& line : lines.text) {
        if (line.isEmpty()) continue;
        const QStringList f = fieldsOf(line);
        if (f.size() < 2) continue;
        const qsizetype n = f.size();
        switch (platform::cAtoi(f[0])) {
        case 0:
            if (n == 2) m_header.creationDate = f[1];
            break;
        case 1:
            if (n == 3) {
                // The split took the comma out of the label, so it is put back here. The number
                // before it is also kept as an integer, for ParseBarcode.
                m_header.schoolLabel = f[1] + QLatin1Char(',') + f[2];
                m_header.schoolNumber = platform::cAtoi(f[1]);
            }
            break;
        case 2:
            // The key and eight values make nine fields; further ones are ignored. The pointers
            // stand in the order of the fields, with i + 1 stepping past the key.
            if (n >= 9) {
                BarcodeLayout& l = m_header.layout;
                int* values[] = {&l.mode,         &l.totalDigits,   &l.kindStart,   &l.kindLength,
                                 &l.libraryStart, &l.libraryLength, &l.numberStart, &l.numberLength};
                for (int i = 0; i < 8; ++i)
                    *values[i] = platform::cAtoi(f[i + 1]);
                // Built from the parsed numbers, so the text shows the values in use and not the
                // line's own spelling.
                m_header.layoutText = l.text();
            }
            break;
        case 3:
            if (n == 3) {
                m_header.rangeStart = f[1];
                m_header.rangeEnd = f[2];
            }
            break;
        case 4:
            if (n == 3) {
                m_header.lastNumber = f[1];
                m_header.registeredTotal = f[2];
            }
            break;
        case 5:
            if (n == 3) {
                m_header.itemsToCheckText = f[1];
                m_header.itemsToCheck = platform::cAtoi(f[1]);
                m_header.itemsOnLoan = f[2];
                m_counters.toCheck = m_header.itemsToCheck;
                m_counters.progressMaximum = m_header.itemsToCheck;
                toCheckOfThisFile = m_header.itemsToCheck;
            }
            break;
        case 6:
            if (n == 2) {
                m_counters.checked = platform::cAtoi(f[1]);
                m_counters.progressPosition = m_counters.checked;
            }
            break;
        case 7:
            if (n >= 6) {
                m_counters.onLoan = platform::cAtoi(f[1]);
                m_counters.unregistered = platform::cAtoi(f[2]);
                m_counters.provisional = platform::cAtoi(f[3]);
                m_counters.withdrawn = platform::cAtoi(f[4]);
                m_counters.anomalies = platform::cAtoi(f[5]);
            }
            break;
        case 10:
            if (n == 3) m_header.lastRunText = f[1] + QLatin1Char('-') + f[2];
            break;
        default:
            break;
        }
    }
    m_counters.remaining = toCheckOfThisFile - m_counters.checked;
    m_counters.thisRun = 0;
    // The entries and run list of an earlier load end here. With no drive set, hasOwnRunList is
    // false, so scans and undos leave the medium's run lists alone until AddRunHistory is called.
    m_scanned.clear();
    m_runListDrive = QChar();
    m_runListStamp.clear();
    m_earlierRunLines.clear();
    return HeaderLoad::Loaded;
}

MediumWrite RunCore::UpdateStocktakeHeader(QChar drive)
{
    const RunCounters& c = m_counters;
    const QString line6 = QStringLiteral("6,%1").arg(c.checked);
    const QString line7 = QStringLiteral("7,%1,%2,%3,%4,%5")
                              .arg(c.onLoan)
                              .arg(c.unregistered)
                              .arg(c.provisional)
                              .arg(c.withdrawn)
                              .arg(c.anomalies);
    const bool management = m_variant == RunVariant::Management;
    const QString line10 = QStringLiteral("10,%1,%2").arg(m_stamps.lastRunTime).arg(c.thisRun);
    bool had6 = false, had7 = false, had10 = false;
    MediumLines& lines = m_headerLines;
    // Text and raw bytes must change together: the next call finds keys in the text, while the
    // file is written from the raw bytes.
    auto put = [&lines](qsizetype i, const QString& text) {
        lines.text[i] = text;
        lines.raw[i] = platform::encodeCp932(text);
    };
    for (qsizetype i = 0; i < lines.text.size(); ++i) {
        if (lines.text[i].isEmpty()) continue;
        const QStringList f = fieldsOf(lines.text[i]);
        if (f.size() <= 1) continue;
        const int key = platform::cAtoi(f[0]);
        if (key == 6) {
            put(i, line6);
            had6 = true;
        } else if (key == 7) {
            put(i, line7);
            had7 = true;
        } else if (key == 10 && management) {
            put(i, line10);
            had10 = true;
        }
    }
    auto append = [&lines](const QString& text) {
        lines.text << text;
        lines.raw << platform::encodeCp932(text);
    };
    // Appended lines stay in m_headerLines, so the next call finds and replaces them and does not
    // add them twice.
    if (!had6) append(line6);
    if (!had7) append(line7);
    if (management && !had10) append(line10);
    const QString path = mediumHostPath(drive, kHeaderFile);
    if (path.isEmpty() || platform::replaceFile(path, joinRawLines(lines.raw)) != platform::FileStatus::Ok)
        return MediumWrite::NotWritten;
    return MediumWrite::Written;
}

// All stamps come from one reading of the clock, so they agree even if the minute changes
// meanwhile. At seven minutes past nine the time text is "9:7", without zeros, while the run stamp
// ends in "0907" and the last run time in "09:07".
void RunCore::MakeTimeStamps()
{
    const QDateTime now = platform::Clock::current().now();
    const QDate d = now.date();
    const QTime t = now.time();
    // The year times 10000 and the month times 100 leave two places each for month and day: month
    // 3 and day 5 add 305, which gives "0305" after the year.
    m_stamps.dateText = QString::number(d.year() * 10000 + d.month() * 100 + d.day());
    m_stamps.timeText = QString::number(t.hour()) + QLatin1Char(':') + QString::number(t.minute());
    m_stamps.runStamp = m_stamps.dateText + QLatin1Char('-') + twoDigits(t.hour()) + twoDigits(t.minute());
    m_stamps.lastRunTime = QString::number(d.year()) + QLatin1Char('/') + twoDigits(d.month()) +
                           QLatin1Char('/') + twoDigits(d.day()) + QLatin1Char('-') + twoDigits(t.hour()) +
                           QLatin1Char(':') + twoDigits(t.minute());
    m_stamps.backupSuffix = QLatin1Char('-') + m_stamps.runStamp;
}

// Does nothing before MakeTimeStamps, since the date is part of the file name. That date stays
// until the stamps are made again, so scans after midnight go on in the same log. The text is
// passed on as it is; a line break has to come from the caller.
void RunCore::AppendScanLog(QChar drive, const QString& text)
{
    if (m_stamps.dateText.isEmpty()) return;
    const QString path = mediumHostPath(drive, scanLogPath(m_stamps.dateText));
    if (!path.isEmpty()) std::ignore = platform::appendCp932(path, text); // the scan goes on without its log
}

// Adds the run to the history in memory; the file changes only with SaveRunHistory. MakeTimeStamps
// must have run, as its stamp goes into the history line and names the run list. A history that
// cannot be read counts as empty.
void RunCore::AddRunHistory(QChar drive)
{
    m_history.clear();
    MediumLines lines;
    const QString path = mediumHostPath(drive, kHistoryFile);
    if (!path.isEmpty() && readMediumLines(path, lines) == LinesRead::Read) m_history = lines.text;
    // The number comes from the count of lines, not from the last line's own number: after four
    // lines this one starts with "5::".
    m_history << QString::number(m_history.size() + 1) + QStringLiteral("::") + m_stamps.runStamp;

    m_runListDrive = drive;
    m_runListStamp = m_stamps.runStamp;
    m_earlierRunLines.clear();
    // The stamp goes down to the minute, so two runs in the same minute share one list file. Its
    // lines are kept here because writeRunList writes the file whole and would drop them.
    MediumLines earlier;
    const QString listPath = mediumHostPath(drive, runListPath(m_runListStamp));
    if (!listPath.isEmpty() && readMediumLines(listPath, earlier) == LinesRead::Read)
        m_earlierRunLines = earlier.text;
}

MediumWrite RunCore::SaveRunHistory(QChar drive)
{
    const QString path = mediumHostPath(drive, kHistoryFile);
    if (path.isEmpty() || platform::writeTextLines(path, m_history) != platform::TextStatus::Ok)
        return MediumWrite::NotWritten;
    return MediumWrite::Written;
}

// The drive must be the one given to AddRunHistory, so a scan on another drive writes no list
// there. The stamp test also rules out an empty stamp, which would give a file named ".txt".
bool RunCore::hasOwnRunList(QChar drive) const
{
    return !m_runListDrive.isNull() && m_runListDrive == drive && isRunStamp(m_runListStamp);
}

// Writes the lines found at the start of the run, then this run's entries. When neither has any,
// as after the undo of a single scan, the file is removed and not left empty. Callers check
// hasOwnRunList first, since the path is built from the stamp without another test.
MediumWrite RunCore::writeRunList(QChar drive)
{
    const QString path = mediumHostPath(drive, runListPath(m_runListStamp));
    if (path.isEmpty()) return MediumWrite::NotWritten;
    QStringList lines = m_earlierRunLines;
    for (const ScannedEntry& e : m_scanned)
        lines << e.text;
    const bool written = lines.isEmpty() ? platform::removeFile(path)
                                         : platform::writeTextLines(path, lines) == platform::TextStatus::Ok;
    return written ? MediumWrite::Written : MediumWrite::NotWritten;
}

// Having nothing to write counts as written, so a run without scans neither reports a failure nor
// leaves a list file.
MediumWrite RunCore::SaveScanRunList(QChar drive)
{
    if (!hasOwnRunList(drive) || m_scanned.isEmpty()) return MediumWrite::Written;
    return writeRunList(drive);
}

// The entry goes into m_scanned first and the file gets one more line, without being rewritten. If
// that append fails, a later whole write from m_scanned still brings the entry in.
void RunCore::AddScanned(QChar drive, const ScannedEntry& entry)
{
    m_scanned << entry;
    if (!hasOwnRunList(drive)) return;
    const QString path = mediumHostPath(drive, runListPath(m_runListStamp));
    // The entry stays in the run; only the medium's list misses it.
    if (!path.isEmpty()) std::ignore = platform::appendCp932(path, entry.text + QStringLiteral("\r\n"), true);
}

// Taking a line out needs the whole list written again, unlike adding one. An index out of range,
// such as the -1 of lastScannedIndexOf, changes nothing.
void RunCore::RemoveScanned(QChar drive, int index)
{
    if (index < 0 || index >= m_scanned.size()) return;
    m_scanned.removeAt(index);
    // The undo stands; only the medium's list may keep the entry.
    if (hasOwnRunList(drive)) std::ignore = writeRunList(drive);
}

// Searches from the end, so a number scanned twice gives its latest entry.
int RunCore::lastScannedIndexOf(int number) const
{
    for (qsizetype i = m_scanned.size() - 1; i >= 0; --i)
        if (m_scanned[i].number == number) return int(i);
    return -1;
}

// The stamp is what follows the first "::" of the line. It comes from a file on the medium, so it
// has to pass isRunStamp before it becomes part of a path. The list and title shown so far change
// only once the new list has been read.
RunListLoad RunCore::LoadScanRunList(QChar drive, const QString& historyLine)
{
    const qsizetype at = historyLine.indexOf(QStringLiteral("::"));
    if (at < 0) return RunListLoad::NotAHistoryLine;
    const QString stamp = historyLine.mid(at + 2);
    if (!isRunStamp(stamp)) return RunListLoad::NoRunList;
    const QString path = mediumHostPath(drive, runListPath(stamp));
    MediumLines lines;
    if (path.isEmpty() || readMediumLines(path, lines) != LinesRead::Read) return RunListLoad::NoRunList;
    m_shownRunList = lines.text;
    m_shownRunListTitle = historyLine;
    return RunListLoad::Shown;
}

bool RunCore::LoadKeyLockSettings(QChar drive)
{
    // Cleared before the read, so a medium without a settings file has every category off and does
    // not keep the switches of the one before.
    m_switches = KeyLockSwitches{};
    const QString path = mediumHostPath(drive, kKeyLockFile);
    MediumLines lines;
    if (path.isEmpty() || readMediumLines(path, lines) != LinesRead::Read) return false;
    m_switches = parseKeyLockLines(lines.text);
    return true;
}

// Writes the boxes as given and leaves m_switches alone. BuildKeyLockMessage goes by m_switches,
// which LoadKeyLockSettings fills from the file.
MediumWrite RunCore::SaveKeyLockSettings(QChar drive, const KeyLockSwitches& boxes)
{
    const QString path = mediumHostPath(drive, kKeyLockFile);
    if (path.isEmpty() || platform::writeTextLines(path, keyLockLines(boxes)) != platform::TextStatus::Ok) {
        foundation::Prompter::current().showMessage(QStringLiteral("設定を保存できませんでした。"));
        return MediumWrite::NotWritten;
    }
    foundation::Prompter::current().showMessage(QStringLiteral("設定を保存しました。"));
    return MediumWrite::Written;
}

QString RunCore::ParseBarcode(const QString& barcode) const
{
    // The qualified name is needed: inside the class, plain ParseBarcode would find this method
    // and not the free function.
    return stocktaking_run::ParseBarcode(barcode, m_header.layout, m_header.schoolNumber);
}

// Mode 1 marks a record as scanned and mode 0 takes the mark back. The number gives the block file
// and the slot in it: slot 5 starts at byte 160. On NoBlock and Unreadable m_flags still describes
// an earlier record, so it may be used only after the other results.
MarkResult RunCore::MarkStocktakeRecord(QChar drive, int mode, int number)
{
    m_lastMarkShortFile.clear();
    if (!holdings::isRegistrationNumber(number)) return MarkResult::NoBlock;
    const int block = holdings::blockOf(number);
    const qint64 offset = qint64(holdings::slotOf(number)) * StocktakeRecord::kSize;
    const QString path = mediumHostPath(drive, blockFilePath(block));
    if (path.isEmpty()) return MarkResult::NoBlock;
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return MarkResult::NoBlock;
    char bytes[StocktakeRecord::kSize];
    const auto read = file.read(offset, bytes, StocktakeRecord::kSize);
    // A file too short for this record is remembered by name, so that Unreadable can be told apart
    // from other read errors.
    if (read == platform::RecordStatus::Short) m_lastMarkShortFile = shownBlockFile(drive, block);
    if (read != platform::RecordStatus::Ok) return MarkResult::Unreadable;
    const StocktakeRecord r = StocktakeRecord::decode(bytes);
    // The flags are set before the tests for an existing mark, so a repeated scan also describes
    // its own record.
    m_flags.unregistered = r.biblioRead == 0;
    m_flags.provisional = r.provisional > 0;
    m_flags.withdrawn = r.itemState > 0;
    m_flags.duplicate = r.duplicateGroup > 0;
    m_flags.onLoan = r.lendingFlag > 0;
    m_flags.closedStacks = r.location == 1;
    m_flags.subjectMaterials = r.location > 1;
    // The two modes test differently. As a signed value, 1 to 127 counts as already scanned, while
    // a byte from 128 up is negative and is overwritten with 1. Mode 0 clears whatever is not 0.
    if (mode == 1 && r.checkedSigned() > 0) return MarkResult::AlreadyInState;
    if (mode == 0 && r.checked == 0) return MarkResult::AlreadyInState;
    // Only this byte changes; the other 31 go back exactly as they were read.
    bytes[StocktakeRecord::kCheckedOffset] = char(mode);
    // A failed sync is reported like a failed write, though the file may already hold the new
    // byte.
    if (file.write(offset, bytes, StocktakeRecord::kSize) != platform::RecordStatus::Ok || !file.sync())
        return MarkResult::WriteFailed;
    return MarkResult::Written;
}

// Joins the words of the categories that are switched on and also hold for the record, so it
// belongs after MarkStocktakeRecord. The order is that of the table, not of the category numbers:
// an unregistered item on loan gives "未登録／貸出中／" and the log text "mitou/kasi/". An empty result
// means that no category applies. LockOther has no row, so its switch adds nothing here.
QString RunCore::BuildKeyLockMessage()
{
    struct Word
    {
        KeyLockCategory category;
        bool ScanFlags::*flag;
        const char* warning;
        const char* log;
    };
    static const Word words[] = {
        {LockUnregistered, &ScanFlags::unregistered, "未登録／", "mitou/"},
        {LockProvisional, &ScanFlags::provisional, "仮登録／", "kari/"},
        {LockWithdrawn, &ScanFlags::withdrawn, "除籍資料／", "zyo/"},
        {LockOnLoan, &ScanFlags::onLoan, "貸出中／", "kasi/"},
        {LockClosedStacks, &ScanFlags::closedStacks, "閉架資料／", "heika/"},
        {LockSubject, &ScanFlags::subjectMaterials, "教科資料／", "kyouka/"},
        {LockDuplicate, &ScanFlags::duplicate, "複本あり／", "huku/"},
    };
    QString warning;
    m_lockLogText.clear();
    for (const Word& w : words) {
        if (!m_switches[size_t(w.category)] || !(m_flags.*w.flag)) continue;
        warning += QString::fromUtf8(w.warning);
        m_lockLogText += QString::fromLatin1(w.log);
    }
    return warning;
}

namespace {

// The block files of one medium. The medium's folder is resolved once; a block file is opened by
// its exact name there and resolved in full (names match without regard to case) only when that
// name does not exist, so a tally of many blocks walks no folder per block.
class MediumBlocks
{
public:
    explicit MediumBlocks(QChar drive)
        : m_drive(drive), m_folder(mediumHostPath(drive, QStringLiteral("*:\\")))
    {
        // Block names are appended directly to the folder, so it has to end in a slash. An empty
        // folder stays empty, as open takes that for an unmapped drive.
        if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/'))) m_folder += QLatin1Char('/');
    }
    // The bytes of a whole block (CannotOpen also when they cannot be read).
    [[nodiscard]] BlockRead read(int block, QByteArray& bytes) const
    {
        platform::RecordFile file;
        const auto r = open(block, file);
        if (r == platform::RecordStatus::Missing) return BlockRead::NoFile;
        if (r != platform::RecordStatus::Ok) return BlockRead::CannotOpen;
        // Asks for exactly 32000 bytes. A file with fewer gives Short, so after Read the buffer
        // holds all 1000 records; bytes beyond them are not looked at.
        const auto read = file.read(0, qint64(kRecordsPerBlock) * StocktakeRecord::kSize, bytes);
        if (read == platform::RecordStatus::Short) return BlockRead::Short;
        if (read != platform::RecordStatus::Ok) return BlockRead::CannotOpen;
        return BlockRead::Read;
    }

    // The block file is there and shorter than its records.
    bool isShort(int block) const
    {
        platform::RecordFile file;
        if (open(block, file) != platform::RecordStatus::Ok) return false;
        const qint64 size = file.size();
        // A negative size is not taken for a short file. The limit is 32000 bytes, so a file of
        // 31999 is short.
        return size >= 0 && size < qint64(kRecordsPerBlock) * StocktakeRecord::kSize;
    }

private:
    platform::RecordStatus open(int block, platform::RecordFile& file) const
    {
        if (!holdings::isBlockNumber(block) || m_folder.isEmpty()) return platform::RecordStatus::Missing;
        const auto r = file.open(m_folder + blockFileName(block), platform::RecordFile::ReadOnly);
        // Only Missing leads on to the full lookup. A file that is there but cannot be opened
        // returns its own status.
        if (r != platform::RecordStatus::Missing) return r;
        const QString path = mediumHostPath(m_drive, blockFilePath(block));
        if (path.isEmpty()) return platform::RecordStatus::Missing;
        return file.open(path, platform::RecordFile::ReadOnly);
    }

    QChar m_drive;
    QString m_folder; // host folder with a trailing "/", empty when the drive is not mapped
};

} // namespace

// The buffer is changed only on Read; after another result it still holds what the caller had in
// it.
BlockRead RunCore::ReadStocktakeBlock(QChar drive, int block, StocktakeBlock& buffer) const
{
    QByteArray bytes;
    const BlockRead r = MediumBlocks(drive).read(block, bytes);
    if (r == BlockRead::Read) decodeBlock(bytes, buffer);
    return r;
}

namespace {

// Counts the minus sign as a character: -120 starts at 2 and two divisions make it 4. It must
// agree exactly with writeNumberBackwards, because missingLine allocates by this length.
// Subtracting in unsigned arithmetic gives the size of the smallest int too, where -v would
// overflow.
int decimalLength(int v)
{
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    int n = v < 0 ? 2 : 1;
    while (u >= 10) {
        u /= 10;
        ++n;
    }
    return n;
}

// Decimal digits of v written backwards ending at `end`, two at a time; the new start.
QChar* writeNumberBackwards(QChar* end, int v)
{
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    // Each round takes the last two digits from the table: 12345 writes "45", then "23", and
    // leaves 1 for the step below. The higher digit goes in second, as the pointer moves
    // backwards.
    while (u >= 100) {
        const unsigned pair = (u % 100) * 2;
        u /= 100;
        *--end = QLatin1Char(pairs[pair + 1]);
        *--end = QLatin1Char(pairs[pair]);
    }
    // One or two digits are left. The single-digit branch also writes the "0" of a zero, so at
    // least one digit comes out.
    if (u >= 10) {
        *--end = QLatin1Char(pairs[u * 2 + 1]);
        *--end = QLatin1Char(pairs[u * 2]);
    } else {
        *--end = QLatin1Char(char('0' + u));
    }
    if (v < 0) *--end = QLatin1Char('-');
    return end;
}

// What a tally tells apart in a record, packed into a small key: the records of a block are
// counted by key and each key's counters added once, so the loop over the records stays short.
enum TallyKeyBit : unsigned {
    KeyCheckedShift = 0,  // 0 not scanned, 1 scanned, 2 anomaly
    KeyLocationShift = 2, // 0 open, 1 closed, 2 subject
    KeyProvisional = 1u << 4,
    KeyOnLoan = 1u << 5,
    KeyWithdrawn = 1u << 6,
    KeyRegisteredNow = 1u << 7, // read result 1 or 2
    KeyBlank = 1u << 8,
    // Differs from KeyRegisteredNow only under the previous rule, where a record that is not blank
    // counts as registered whatever its read result.
    KeyRegistered = 1u << 9, // registered under the tally's rule
    KeyNotRegistered = 1u << 10,
    // One more than the largest key of eleven bits, 2048, and so the length of the array that
    // counts by key.
    KeyCount = 1u << 11,
};

// The key of the record at p, read straight from its bytes: a tally reads tens of thousands.
// The key bits that follow from the read result and a blank block number under a rule.
unsigned registrationBits(int biblioRead, bool blank, bool previousRule)
{
    // Under the results rule a negative read result sets neither KeyRegistered nor
    // KeyNotRegistered, so a read failure enters neither count. Under the previous rule a record
    // is one or the other: a read result of -1 is registered if the block number is there and not
    // registered if it is blank. A read result of 2 also sets KeyWithdrawn, whatever the item
    // state.
    const bool registeredNow = biblioRead == 1 || biblioRead == 2;
    const bool registered = registeredNow || (previousRule && !blank);
    const bool notRegistered = !registered && (previousRule || biblioRead == 0 || biblioRead > 2);
    return (biblioRead == 2 ? KeyWithdrawn : 0u) | (registeredNow ? KeyRegisteredNow : 0u) |
           (blank ? KeyBlank : 0u) | (registered ? KeyRegistered : 0u) |
           (notRegistered ? KeyNotRegistered : 0u);
}

// registrationBits for every read-result byte and blank flag, made once per rule.
struct RegistrationTable
{
    uint16_t bits[512];
    explicit RegistrationTable(bool previousRule)
    {
        // The cast to int8_t restores the sign: byte 255 stands for -1 and fills entries 510 and
        // 511. tallyKey must build its index in the same way, the byte times two plus the blank
        // flag.
        for (int byte = 0; byte < 256; ++byte)
            for (int blank = 0; blank < 2; ++blank)
                bits[byte * 2 + blank] = uint16_t(registrationBits(int8_t(byte), blank != 0, previousRule));
    }
};

unsigned tallyKey(const char* p, const RegistrationTable& table)
{
    using R = StocktakeRecord;
    // Both bytes are read unsigned, so that values from 128 up also count as greater than 1. Each
    // is cut down to 0, 1 or 2 to fit its two bits: a checked byte of 7 or 200 becomes 2, an
    // anomaly, and a location of 5 becomes 2, a subject.
    const unsigned checkedByte = uint8_t(p[R::kCheckedOffset]);
    const unsigned locationByte = uint8_t(p[R::kLocationOffset]);
    const unsigned blank = platform::loadI16(p + R::kBlockOffset) < 0;
    return table.bits[unsigned(uint8_t(p[R::kBiblioReadOffset])) * 2 + blank] |
           (checkedByte > 1 ? 2u : checkedByte) << KeyCheckedShift |
           (locationByte > 1 ? 2u : locationByte) << KeyLocationShift |
           (p[R::kProvisionalOffset] != 0 ? KeyProvisional : 0u) |
           (p[R::kLendingFlagOffset] != 0 ? KeyOnLoan : 0u) |
           (p[R::kItemStateOffset] != 0 ? KeyWithdrawn : 0u);
}

// Adds n records of one key to the counters.
void addKey(TallyCounters& t, unsigned key, int n)
{
    // Registration and scanning are counted independently, so one record can add to both groups.
    // Three registered items in closed stacks, on loan and not scanned, add 3 each to toCheck,
    // registeredOnLoan, registeredClosed, missing and missingClosed. An anomaly still counts in
    // toCheck if registered, but neither as checked nor as missing.
    const unsigned checked = (key >> KeyCheckedShift) & 3u;
    const unsigned location = (key >> KeyLocationShift) & 3u;
    const bool provisional = key & KeyProvisional;
    const bool onLoan = key & KeyOnLoan;
    const bool withdrawn = key & KeyWithdrawn;
    auto byLocation = [location, n](int& open, int& closed, int& subject) {
        (location == 0 ? open : location == 1 ? closed : subject) += n;
    };
    if (key & KeyRegistered) {
        t.toCheck += n;
        if (provisional) t.registeredProvisional += n;
        if (onLoan) t.registeredOnLoan += n;
        byLocation(t.registeredOpen, t.registeredClosed, t.registeredSubject);
        if (withdrawn) t.registeredWithdrawn += n;
        if (checked == 0) {
            t.missing += n;
            byLocation(t.missingOpen, t.missingClosed, t.missingSubject);
            if (withdrawn) t.missingWithdrawn += n;
        }
    } else if (key & KeyNotRegistered) {
        t.notRegistered += n;
    }
    if (checked == 1) {
        t.checked += n;
        if (key & KeyRegisteredNow) t.checkedRegistered += n;
        // In the scan counters unregistered means a blank block number, whereas notRegistered
        // follows the tally's rule.
        if (key & KeyBlank) t.unregistered += n;
        if (provisional) t.provisional += n;
        if (onLoan) t.onLoan += n;
        byLocation(t.checkedOpen, t.checkedClosed, t.checkedSubject);
        if (withdrawn) t.withdrawn += n;
    } else if (checked == 2) {
        t.anomalies += n;
    }
}

// The records of a tally counted by key, over every block it reads: each key's counters are
// added once at the end.
class KeyCounts
{
public:
    explicit KeyCounts(TallyRule rule)
        : m_table(rule == TallyRule::Previous ? previousTable() : resultsTable())
    {
    }
    // Counts the records of one block read whole and appends its missing items.
    void addBlock(const QByteArray& bytes, int block, MissingList& missing)
    {
        // The bytes must hold a whole block, as they do after a read that returned Read; the
        // length is not tested here. The slots are collected first, so the list can grow once for
        // the block.
        uint16_t missingSlots[kRecordsPerBlock];
        int missingCount = 0;
        for (int slot = 0; slot < kRecordsPerBlock; ++slot) {
            const unsigned key = tallyKey(bytes.constData() + slot * StocktakeRecord::kSize, m_table);
            ++m_byKey[key];
            // A registered record not scanned is missing: its slot written always, kept only then.
            missingSlots[missingCount] = uint16_t(slot);
            // The mask keeps the registered bit and both checked bits, so the result equals
            // KeyRegistered only for a registered record with a checked value of 0. Adding the
            // comparison moves on by one or by none, and a slot not kept is overwritten in the
            // next round. The count cannot pass the slot number, so the write stays within the
            // array.
            missingCount += (key & (KeyRegistered | 3u << KeyCheckedShift)) == KeyRegistered;
        }
        // The list grows by doubling, and by the block's missing items at once.
        const qsizetype before = missing.size();
        // Reserving the bare need for each block could move the whole list every time. With room
        // for 1000, 990 held and 30 more to come, it reserves 2000 and not 1020.
        if (missing.capacity() < before + missingCount)
            missing.reserve(std::max<qsizetype>(2 * missing.capacity(), before + missingCount));
        missing.resize(before + missingCount);
        // Taken after reserve and resize, since either may move the storage.
        MissingItem* items = missing.data() + before;
        for (int i = 0; i < missingCount; ++i) {
            const int slot = missingSlots[i];
            const char* p = bytes.constData() + slot * StocktakeRecord::kSize;
            // The number follows from the position in the file, while block and slot are copied as
            // the record states them, so a blank record registered by its read result shows -1 for
            // both.
            items[i] = {holdings::numberAt(block, slot), platform::loadI16(p + StocktakeRecord::kBlockOffset),
                        platform::loadI16(p + StocktakeRecord::kSlotMinusOneOffset)};
        }
    }
    void addTo(TallyCounters& t) const
    {
        // Adds to what t already holds and does not clear the counts, so a second call would count
        // every record twice.
        for (unsigned key = 0; key < KeyCount; ++key)
            if (m_byKey[key] != 0) addKey(t, key, int(m_byKey[key]));
    }

private:
    // Each table is built on first use and lives until the program ends, so the reference in
    // m_table stays valid for every tally.
    static const RegistrationTable& resultsTable()
    {
        static const RegistrationTable table(false);
        return table;
    }
    static const RegistrationTable& previousTable()
    {
        static const RegistrationTable table(true);
        return table;
    }
    const RegistrationTable& m_table;
    uint32_t m_byKey[KeyCount] = {}; // a medium holds at most a million records
};

} // namespace

QString missingLine(const MissingItem& item)
{
    // Written in place into one allocation: the lines of a page or a list are made together.
    QString line(decimalLength(item.number) + decimalLength(item.block) + decimalLength(item.slotMinusOne) +
                     2,
                 Qt::Uninitialized);
    // The fields are written from the last to the first, and their lengths plus two commas must
    // fill the string exactly, because it starts uninitialised. The values 3005, 3 and 4 take 4 +
    // 1 + 1 + 2 = 8 characters and give "3005,3,4".
    QChar* start = writeNumberBackwards(line.data() + line.size(), item.slotMinusOne);
    *--start = QLatin1Char(',');
    start = writeNumberBackwards(start, item.block);
    *--start = QLatin1Char(',');
    writeNumberBackwards(start, item.number);
    return line;
}

QStringList missingLines(const MissingList& items)
{
    QStringList lines;
    lines.reserve(items.size());
    for (const MissingItem& item : items)
        lines << missingLine(item);
    return lines;
}

// Returns the length of the whole list, including items the caller already had in it. A block that
// cannot be read changes neither the counters nor the list and returns the same kind of figure, so
// the result does not show the failure.
int RunCore::TallyBlock(QChar drive, int block, TallyCounters& t, MissingList& missing, TallyRule rule) const
{
    QByteArray bytes;
    if (MediumBlocks(drive).read(block, bytes) != BlockRead::Read) return int(missing.size());
    KeyCounts counts(rule);
    counts.addBlock(bytes, block, missing);
    counts.addTo(t);
    return int(missing.size());
}

void RunCore::TallyListedBlocks(QChar drive, const QStringList& blockList, TallyCounters& t,
                                MissingList& missing, TallyRule rule) const
{
    const MediumBlocks blocks(drive);
    KeyCounts counts(rule);
    std::bitset<holdings::kBlockCount> tallied; // a block listed twice is counted once
    QByteArray bytes;                           // one buffer for every block
    for (const QString& entry : blockList) {
        // Entries may have the form that RecountFromBlocks makes, "3,TENKEN4.3", of which the
        // leading number is wanted.
        const int block = platform::cAtoi(entry);
        // The range test must come first, as it guards the index into the bitset.
        if (!holdings::isBlockNumber(block) || tallied[size_t(block)]) continue; // no such block file
        tallied[size_t(block)] = true;
        // A block that cannot be read is passed over without a message, and the totals then cover
        // the others. ShortBlockFiles can name those that are too short.
        if (blocks.read(block, bytes) == BlockRead::Read) counts.addBlock(bytes, block, missing);
    }
    counts.addTo(t);
}

// Reads the block list from the medium itself, not from m_blockList, so it needs no recount first.
// An empty result can also mean that the list could not be read, and a block file that is absent
// or cannot be opened is not named.
QStringList RunCore::ShortBlockFiles(QChar drive) const
{
    QStringList names;
    const QString path = mediumHostPath(drive, kBlockListFile);
    MediumLines lines;
    if (path.isEmpty() || readMediumLines(path, lines) != LinesRead::Read) return names;
    const MediumBlocks blocks(drive);
    std::bitset<holdings::kBlockCount> seen;
    for (const QString& line : lines.text) {
        if (line.isEmpty()) continue;
        const int block = platform::cAtoi(line);
        if (!holdings::isBlockNumber(block) || seen[size_t(block)]) continue;
        seen[size_t(block)] = true;
        if (blocks.isShort(block)) names << shownBlockFile(drive, block);
    }
    return names;
}

// Replaces the run's counters with figures counted from the records. If the list is absent,
// unreadable or empty, it shows a message and returns with the counters, tally and missing items
// as they were; only m_blockList is already cleared.
BlockListRead RunCore::RecountFromBlocks(QChar drive)
{
    m_blockList.clear();
    const QString path = mediumHostPath(drive, kBlockListFile);
    MediumLines lines;
    if (path.isEmpty() || readMediumLines(path, lines) != LinesRead::Read) {
        foundation::Prompter::current().showMessage(QStringLiteral("点検ファイルが見つかりません！"));
        return BlockListRead::NoFile;
    }
    // Line "3" becomes "3,TENKEN4.3". The lines are not checked here: TallyListedBlocks leaves out
    // invalid and repeated block numbers.
    for (const QString& line : lines.text)
        if (!line.isEmpty()) m_blockList << line + QStringLiteral(",TENKEN4.") + line;
    if (m_blockList.isEmpty()) {
        foundation::Prompter::current().showMessage(
            QStringLiteral("指定したドライブに、点検ファイルが見つかりません！"));
        return BlockListRead::Empty;
    }
    // The tally adds to what it is given, so both must be emptied or a second recount would double
    // the figures.
    m_tally = TallyCounters();
    m_missing.clear();
    TallyListedBlocks(drive, m_blockList, m_tally, m_missing);
    RunCounters& c = m_counters;
    c.toCheck = m_tally.toCheck;
    c.checked = m_tally.checked;
    c.onLoan = m_tally.onLoan;
    c.unregistered = m_tally.unregistered;
    c.provisional = m_tally.provisional;
    c.withdrawn = m_tally.withdrawn;
    c.anomalies = m_tally.anomalies;
    // Only records with a checked value of 1 are in checked, so registered items with an anomaly
    // stay among the remaining ones.
    c.remaining = c.toCheck - c.checked;
    c.progressPosition = c.checked;
    return BlockListRead::Read;
}

} // namespace stocktaking_run
