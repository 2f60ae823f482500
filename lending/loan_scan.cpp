/*
 * Scans the lending-state blocks into loan rows, row lists by patron, reservation numbers and
 * counts, and corrects the year's statistics when its counts differ. ScanLendingState runs the
 * steps: ReadLoanRecords fills the store through a LoanReader, CollatePatronLoans sorts the patron
 * entries, and ReconcileLendingStats compares the counts, for which the reading must be finished.
 * For a record that becomes a row, the reader joins the patron file, the bibliographic record and
 * the duplicate group, using helpers that keep what they read for the length of one scan.
 */
#include "lending/loan_scan.h"

#include "foundation/log/operation_log.h"
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "lending/collation.h"
#include "lending/lending_files.h"
#include "lending/lending_stats.h"
#include "lending/reservations.h"
#include "patrons/patron_file.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>

namespace lending {

namespace {

const QString kUnknownPatron = QStringLiteral("不明");
const QString kNoBiblio = QStringLiteral("書誌情報なし");
// Both lengths are in UTF-16 units; a longer value is cut, not refused.
constexpr int kTagValueLength = 100;
constexpr int kMaterialLength = 5;

QString kindFolderLetter(int kind)
{
    // Any kind other than 1 and 2 gives E, so the range 1..3 has to be checked before the call, as
    // loanPatronPath and PatronCache::read do.
    return kind == 1 ? QStringLiteral("S") : kind == 2 ? QStringLiteral("T") : QStringLiteral("E");
}

QString affiliationOf(int kind, const LoanPatron& p)
{
    if (kind == 2) return QStringLiteral("職員");
    if (kind == 3) return QStringLiteral("一般");
    // Grade 2, class 3, seat 15 gives 2年3組15席.
    return p.gradeText + QStringLiteral("年") + p.classText + QStringLiteral("組") + p.seatText +
           QStringLiteral("席");
}

// FormatDateNumber of the date's decimal text, written straight for the usual eight digits.
QString dateCell(int32_t date)
{
    if (date < 10000000 || date > 99999999) return FormatDateNumber(QString::number(date));
    // The characters start uninitialised, which is fine only because the loop below writes all
    // ten. QChar is 16 bits wide, so its data can be filled through a char16_t pointer.
    QString cell(10, Qt::Uninitialized);
    char16_t* const p = reinterpret_cast<char16_t*>(cell.data());
    // Fills the cell from the right, taking the lowest digit of d each time; at positions 7 and 4
    // a slash is set and no digit is used up. 20240405 becomes 2024/04/05.
    for (int i = 9, d = date; i >= 0; --i) {
        if (i == 4 || i == 7) {
            p[i] = u'/';
            continue;
        }
        p[i] = char16_t(u'0' + d % 10);
        d /= 10;
    }
    return cell;
}

int16_t toRecordCount(int count)
{
    // The statistics record keeps 16-bit counts: 40000 is held at 32767 instead of wrapping to a
    // negative number.
    return int16_t(qMin(count, int(std::numeric_limits<int16_t>::max())));
}

} // namespace

QStringList loanGridHeadings()
{
    QStringList h(kLoanColumns);
    const char* const texts[] = {"ﾚ選択",    "番号",       "資料番号",   "タイトル", "利用者ID", "所属",
                                 "利用者名", "状態",       "貸出日",     "返却期限", "貸出回数", "予約回数",
                                 "",         "年組席番号", "利用者区分", "資料区分", "分類番号", "ZFN",
                                 "ZDN",      "定価",       "税抜価格",   "税込価格"};
    // The texts stand in column order and are assigned without a bounds check, so kLoanColumns
    // must not be smaller than their number. Columns beyond them keep an empty heading.
    for (int i = 0; i < int(std::size(texts)); ++i)
        h[i] = QString::fromUtf8(texts[i]);
    return h;
}

// ---- patrons ----

QString loanPatronPath(int kind, const QString& patronId)
{
    if (kind < 1 || kind > 3 || !patrons::isStandardPatronId(patronId)) return QString();
    // The fifth and sixth digits of the ten-digit ID choose the folder: kind 1 with 2000240105
    // gives S24\2000240105. Unlike the loan count files, kinds 2 and 3 are split by these digits
    // as well.
    return kPatronFolder + QLatin1Char('\\') + kindFolderLetter(kind) + patronId.mid(patronId.size() - 6, 2) +
           QLatin1Char('\\') + patronId;
}

namespace {

// One line of a patron file: only the first two fields count, taken without splitting the rest.
void takePatronLine(int kind, QStringView line, const LendingContext& context, LoanPatron& out)
{
    int fields = 0;
    int key = 0;
    QStringView value;
    platform::forEachCommaField(line, [&](QStringView field) {
        if (fields == 0)
            key = platform::cAtoi(field);
        else if (fields == 1)
            value = field;
        ++fields;
    });
    // A line without fields carries no key and changes nothing.
    if (fields == 0) return;
    switch (key) {
    case 4:
        out.grade = platform::cAtoi(value);
        // For kinds 2 and 3 the text in the file is replaced by the fixed word, while the number
        // is still taken from the file.
        out.gradeText = kind == 2   ? QStringLiteral("職員")
                        : kind == 3 ? QStringLiteral("一般")
                                    : value.toString();
        break;
    case 5:
        out.classNumber = platform::cAtoi(value);
        out.classText = ClassDisplayText(value.toString(), context.classDisplayMode);
        // A class that does not read as a number, such as a letter, is looked up by its display
        // text, since finishPatron needs a number for the sort key.
        if (out.classNumber == 0) out.classNumber = LookupClassNumber(out.classText, context.classes);
        break;
    case 6:
        out.seatText = value.toString();
        out.seat = platform::cAtoi(value);
        break;
    case 7:
        out.name = value.toString();
        break;
    default:
        break;
    }
}

// What follows the lines: the name cut at its slash and the sort key.
void finishPatron(int kind, LoanPatron& out)
{
    // Runs after the last line, because the key needs grade, class and seat, which may come in any
    // order.
    out.name = CutNameAtSlash(out.name);
    if (kind == 2)
        out.sortKey = QStringLiteral("88888");
    else if (kind == 3)
        out.sortKey = QStringLiteral("99999");
    else
        out.sortKey = QString::number(qint64(out.grade) * 10000 + qint64(out.classNumber) * 100 + out.seat);
}

} // namespace

// Does for lines already split what readPatronAt does for a file, through the same two helpers but
// without the minimum number of lines.
void parseLoanPatron(int kind, const QStringList& lines, const LendingContext& context, LoanPatron& out)
{
    out = LoanPatron();
    for (const QString& line : lines)
        takePatronLine(kind, line, context, out);
    finishPatron(kind, out);
}

namespace {

constexpr int kPatronMinimumLines = 6;

// The file is decoded once and its lines are taken as views of that text.
PatronRead readPatronAt(const QString& hostPath, int kind, const LendingContext& context, LoanPatron& out)
{
    out = LoanPatron();
    QByteArray bytes;
    if (hostPath.isEmpty() || platform::readWholeFile(hostPath, bytes) != platform::FileStatus::Ok)
        return PatronRead::Unreadable;
    const QString text = platform::decodeText(bytes);
    int lines = 0;
    platform::forEachLine(text, [&](QStringView line) {
        ++lines;
        takePatronLine(kind, line, context, out);
    });
    // The lines have already been taken into `out` by now, so it is reset: a file that is too
    // short must not leave half a patron behind.
    if (lines < kPatronMinimumLines) {
        out = LoanPatron();
        return PatronRead::Unreadable;
    }
    finishPatron(kind, out);
    return PatronRead::Read;
}

} // namespace

PatronRead ReadLoanPatron(int kind, const QString& patronId, const LendingContext& context, LoanPatron& out)
{
    out = LoanPatron();
    if (kind < 1 || kind > 3) return PatronRead::BadKind;
    const QString path = loanPatronPath(kind, patronId);
    // An ID that is not in the standard form gives an empty path, which readPatronAt answers with
    // Unreadable.
    return readPatronAt(path.isEmpty() ? QString() : platform::resolvePath(path), kind, context, out);
}

// ---- bibliographic records ----

void parseLoanBiblio(QStringView text, LoanBiblio& out)
{
    out = LoanBiblio();
    // One walk over the ",$" pairs: each wanted tag takes its first occurrence, its value running
    // to the next pair after the tag.
    const char16_t tags[] = {u'T', u'C', u'c', u'd', u'b', u'q'};
    // Matched to the tags by index: T fills the title and b the classification. The sixth tag, q,
    // has no entry here and goes to `material`, so a new text tag must be put before it in both
    // lists.
    QString* const values[] = {&out.title, &out.listPrice, &out.netPrice, &out.grossPrice,
                               &out.classification};
    bool found[std::size(tags)] = {};
    QStringView material;
    const QStringView pair(u",$");
    qsizetype at = text.indexOf(pair);
    // The character after the pair is the tag, so a pair at the very end of the text ends the
    // walk.
    while (at >= 0 && at + 2 < text.size()) {
        // Searching from at + 1 also finds a pair that follows directly, as in ",$,$T", so the T
        // there is still seen.
        const qsizetype next = text.indexOf(pair, at + 1);
        const auto tag = std::find(std::begin(tags), std::end(tags), text[at + 2].unicode());
        const size_t t = size_t(tag - std::begin(tags));
        if (tag != std::end(tags) && !found[t]) {
            found[t] = true;
            const qsizetype from = at + 3;
            const qsizetype end = next < 0 || next >= from ? next : text.indexOf(pair, from);
            // In ",$Tabc,$C1200" the first tag has from = 3 and end = 6, which gives "abc".
            // Without a further pair the value runs to the end of the text.
            const QStringView value = text.mid(from, (end < 0 ? text.size() : end) - from);
            if (t < std::size(values))
                *values[t] = value.left(kTagValueLength).toString();
            else
                material = value.left(kMaterialLength);
        }
        at = next;
    }
    // Index 0 is the tag T. The replacement text is for a record without that tag; a T with an
    // empty value leaves the title empty.
    if (!found[0]) out.title = kNoBiblio;
    out.material = platform::cAtoi(material);
}

BiblioRead ReadLoanBiblio(int registrationNumber, int mode, LoanBiblio* biblio, QString* wholeText)
{
    // Without the folder the record reads as missing, below.
    std::ignore = platform::makeFolders(
        platform::resolvePath(holdings::blockFolderWindowsPath(holdings::BlockKind::Short)));
    if (!holdings::isRegistrationNumber(registrationNumber)) return BiblioRead::NoBlock;
    const QString path =
        holdings::blockHostPath(holdings::BlockKind::Short, holdings::blockOf(registrationNumber));
    platform::RecordFile file;
    const auto opened = file.open(path, platform::RecordFile::ReadOnly);
    if (opened == platform::RecordStatus::Missing) return BiblioRead::NoBlock;
    if (opened != platform::RecordStatus::Ok) return BiblioRead::NotOpened;
    QByteArray record;
    const auto read = file.read(qint64(holdings::slotOf(registrationNumber)) * holdings::kLsyosi.bytes(),
                                holdings::kLsyosi.bytes(), record);
    const QString text = holdings::recordText(record);
    // Mode 1 insists on a whole record and hands out its text. Any other mode parses the text as
    // it came and returns Read even when the read reported a failure; tags not found keep their
    // defaults.
    if (mode == 1) {
        if (read != platform::RecordStatus::Ok) return BiblioRead::NotWhole;
        if (wholeText) *wholeText = text;
        return BiblioRead::Read;
    }
    if (biblio) parseLoanBiblio(text, *biblio);
    return BiblioRead::Read;
}

QString PatronLoan::line() const
{
    // This text is also the key CollatePatronLoans sorts by. Sort key 20315, ID 2000240105 and
    // rows 3 and 12 give "20315,2000240105,03,012".
    QString l = sortKey + QLatin1Char(',') + patronId;
    for (int row : rows)
        l += QStringLiteral(",0") + QString::number(row);
    return l;
}

QString loanStateText(const LendingStateRecord& r, int32_t today, int groupFlags)
{
    QString text;
    switch (r.lendingFlag) {
    case 1:
        text = QStringLiteral("貸出中");
        break;
    case 2:
        text = QStringLiteral("予約有");
        break;
    case 3:
        text = QStringLiteral("予約引当");
        break;
    default:
        break;
    }
    if (r.isOverdue(today)) text += QStringLiteral("/遅延");
    QString reservation = r.reservationFlag == 1   ? QStringLiteral("/予約")
                          : r.reservationFlag == 2 ? QStringLiteral("/引当")
                                                   : QString();
    // For a copy in a group the group's flags replace the record's own reservation text, but only
    // for 10, 11 and 1; other values keep it. A lent, overdue copy with group flags 10 reads
    // 貸出中/遅延/予約.
    if (r.isGroupCopy()) {
        if (groupFlags == 10)
            reservation = QStringLiteral("/予約");
        else if (groupFlags == 11)
            reservation = QStringLiteral("/予約引当");
        else if (groupFlags == 1)
            reservation = QStringLiteral("/引当");
    }
    return text + reservation;
}

namespace {

// The existing Kbook_ blocks of one listing: block -> host path. Names are the stem and the block
// in decimal without leading zeros, matched ignoring case; the first of two spellings wins.
QHash<int, QString> listStateBlocks()
{
    QHash<int, QString> blocks;
    const QString folder = platform::resolvePath(kStateFolder);
    if (folder.isEmpty()) return blocks;
    for (const QString& name : platform::listDirectory(folder, QStringLiteral("Kbook_*"))) {
        // Six is the length of "Kbook_"; what follows must be the block number alone.
        const QStringView digits = QStringView(name).mid(6);
        if (digits.isEmpty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == QLatin1Char('0')))
            continue;
        // Tested digit by digit because toInt would also accept a sign, as in "+12". With at most
        // three digits the block cannot exceed 999.
        bool allDigits = true;
        for (QChar c : digits)
            allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!allDigits) continue;
        const int block = digits.toInt();
        if (!blocks.contains(block)) blocks.insert(block, folder + QLatin1Char('/') + name);
    }
    return blocks;
}

// Patron files of one scan, each read once: by kind and ID (the kind chooses the folder).
class PatronCache
{
public:
    explicit PatronCache(const LendingContext& context) : m_context(context) {}

    // `patron` is pointed at an entry inside the hash, and a later insertion may move it, so it
    // must be used before the next read(). The pointer is set for a failed read too; the result
    // tells whether it holds a patron.
    PatronRead read(int kind, quint64 patronId, const QString& id, const LoanPatron*& patron)
    {
        auto it = m_entries.find({patronId, kind});
        if (it == m_entries.end()) {
            Entry e;
            if (kind < 1 || kind > 3) {
                e.result = PatronRead::BadKind;
            } else {
                const QString path = loanPatronPath(kind, id);
                e.result =
                    readPatronAt(path.isEmpty() ? QString() : hostPath(kind, id), kind, m_context, e.patron);
            }
            // Failures are stored as well, so an unreadable patron file is tried once in a scan,
            // however many loans name it.
            it = m_entries.insert({patronId, kind}, e);
        }
        patron = &it->patron;
        return it->result;
    }

private:
    struct Entry
    {
        PatronRead result = PatronRead::Read;
        LoanPatron patron;
    };

    // The folder is resolved once; the file name is digits, the same in every case.
    QString hostPath(int kind, const QString& id)
    {
        const QString folderName = kindFolderLetter(kind) + id.mid(id.size() - 6, 2);
        auto it = m_folders.find(folderName);
        if (it == m_folders.end())
            it = m_folders.insert(folderName,
                                  platform::resolvePath(kPatronFolder + QLatin1Char('\\') + folderName));
        // An unresolved folder must stay empty: joined with the ID it would become a path at the
        // root instead of being reported as Unreadable.
        return it->isEmpty() ? QString() : *it + QLatin1Char('/') + id;
    }

    // Held by reference, so the context has to outlive the cache; both last for the one call of
    // ReadLoanRecords.
    const LendingContext& m_context;
    QHash<std::pair<quint64, int>, Entry> m_entries;
    QHash<QString, QString> m_folders;
};

// The short records of one scan: blocks come in increasing order, so each LSYOSIn block is
// opened once, when its first listed item needs it, and only the needed slots are read.
class BiblioReader
{
public:
    // makeFolder runs inside the initialiser, so creating the folder is tried before m_folder is
    // constructed.
    BiblioReader() : m_folder(makeFolder()) {}

    int read(int registrationNumber, LoanBiblio& out)
    {
        const int block = holdings::blockOf(registrationNumber);
        // The status is kept along with the block number: if a block could not be opened, its
        // later items get the same answer without a new attempt.
        if (block != m_block) {
            m_file.close();
            m_block = block;
            const auto opened = m_folder.open(block, m_file);
            m_status = opened == platform::RecordStatus::Ok        ? 0
                       : opened == platform::RecordStatus::Missing ? -1
                                                                   : -2;
        }
        if (m_status != 0) return m_status;
        // A short record reads its missing bytes as zero: the loan shows with blank fields.
        std::ignore = m_file.read(qint64(holdings::slotOf(registrationNumber)) * holdings::kLsyosi.bytes(),
                                  m_record.data(), holdings::kLsyosi.bytes());
        // `out` is parsed afresh from the reused buffer. A record without a T tag gets 書誌情報なし as
        // its title and still returns 0.
        parseLoanBiblio(holdings::recordText(m_record.constData(), holdings::kLsyosi.units), out);
        return 0;
    }

private:
    static holdings::BlockKind makeFolder()
    {
        // Without the folder every record reads as missing.
        std::ignore = platform::makeFolders(
            platform::resolvePath(holdings::blockFolderWindowsPath(holdings::BlockKind::Short)));
        return holdings::BlockKind::Short;
    }

    holdings::BlockFolder m_folder;
    platform::RecordFile m_file;
    int m_block = -1;
    int m_status = -1;
    // Allocated once at the full record size, which read() relies on when it passes the raw
    // pointer and the byte count.
    QByteArray m_record = QByteArray(holdings::kLsyosi.bytes(), '\0');
};

// The reading step of one scan: the counts, the numbers for the reservation tab, the rows and the
// patrons' entries of the records of the blocks it is given, in their order.
class LoanReader
{
public:
    LoanReader(const LendingContext& context, bool showReserved, LoanStore& store)
        : m_today(context.dates.todayNumber), m_showReserved(showReserved), m_store(store), m_patrons(context)
    {
    }

    void readBlock(int b, const char* records, int count)
    {
        for (int s = 0; s < count; ++s) {
            const char* p = records + s * LendingStateRecord::kSize;
            // Nearly every record is idle: only the two flags are looked at before decoding.
            if (p[LendingStateRecord::kLendingFlagOffset] == 0 &&
                p[LendingStateRecord::kReservationFlagOffset] == 0)
                continue;
            readRecord(b, s, LendingStateRecord::decode(p));
        }
    }

private:
    void readRecord(int b, int s, const LendingStateRecord& rec)
    {
        const int n = holdings::numberAt(b, s);
        // Done before the tests for showReserved and the row limit, so the lists for the
        // reservation tab are complete even when no row is added. Flag 2 puts a number in both
        // lists.
        if (rec.reservationFlag > 0) {
            const QString six = holdings::sixDigits(n);
            ++m_store.reservations;
            m_store.reservedNumbers << six;
            if (rec.reservationFlag == 2) m_store.allocatedNumbers << six;
        }
        // The group's flags carry the reservation state in the tens: 10 and 11 give state 1, 20
        // gives 2. A record outside a group has -1 here and uses its own flag instead.
        const int groupFlags = rec.isGroupCopy() ? m_groups.flags(n, rec.group) : -1;
        const int reservationState = rec.isGroupCopy() ? groupFlags / 10 : rec.reservationFlag;
        // Any lending flag other than 0 counts as lent, while an allocation counts only for an
        // item that is not lent.
        if (rec.lendingFlag != 0) ++m_store.lent;
        if (rec.lendingFlag == 0 && reservationState == 2) ++m_store.allocations;
        // From here on only rows are at stake; the counts above are already made, so they do not
        // depend on showReserved.
        if (rec.lendingFlag == 0 && !m_showReserved) return;
        if (m_store.loans.size() >= kMaxLoanRows) {
            m_store.truncated = true; // the counts go on: the check must see every record
            return;
        }
        appendRow(b, s, n, rec, groupFlags);
    }

    void appendRow(int b, int s, int n, const LendingStateRecord& rec, int groupFlags)
    {
        // Taken before the append, so the first row is 1. The same number goes into the patron's
        // entry, whose rows therefore count from 1 and not from 0.
        const int rowNumber = int(m_store.loans.size()) + 1;
        // The reference stays valid because nothing else is added to the loans before this method
        // returns.
        LoanRow& row = m_store.loans.emplaceBack();
        row.registrationNumber = n;
        row.record = rec;
        QString* cells = row.cells;
        cells[ColNumber] = QStringLiteral("%1").arg(rowNumber, 4, 10, QLatin1Char('0'));
        cells[ColRegistration] = holdings::sixDigits(n);
        const QString id = QString::number(rec.patronId);
        const LoanPatron* patron = nullptr;
        QString sortKey;
        // Without a readable patron file the ID cell shows 不明, and name, dates, origin, sort key
        // and kind stay blank. passesLoanFilter then drops the row for any origin or patron
        // choice.
        if (m_patrons.read(rec.patronKind, rec.patronId, id, patron) == PatronRead::Read) {
            row.patronRead = true;
            row.grade = patron->grade;
            row.classNumber = patron->classNumber;
            sortKey = patron->sortKey;
            cells[ColPatronId] = id;
            cells[ColAffiliation] = affiliationOf(rec.patronKind, *patron);
            cells[ColName] = patron->name;
            cells[ColLendingDate] = dateCell(rec.lendingDate);
            cells[ColDueDate] = dateCell(rec.dueDate);
            cells[ColOrigin] = QStringLiteral("1");
            cells[ColSortKey] = sortKey;
            cells[ColPatronKind] = QString::number(rec.patronKind);
        } else {
            cells[ColPatronId] = kUnknownPatron;
        }
        cells[ColState] = loanStateText(rec, m_today, groupFlags);
        LoanBiblio biblio;
        // A block that is missing or cannot be opened leaves these cells blank, and the row is
        // kept.
        if (m_biblios.read(n, biblio) == 0) {
            cells[ColTitle] = biblio.title;
            cells[ColMaterial] = QString::number(biblio.material);
            cells[ColClassification] = biblio.classification;
            cells[ColListPrice] = biblio.listPrice;
            cells[ColNetPrice] = biblio.netPrice;
            cells[ColGrossPrice] = biblio.grossPrice;
        }
        // Block and slot lead back to the state record: numberAt(b, s) is the row's registration
        // number.
        cells[ColBlock] = QString::number(b);
        cells[ColSlot] = QString::number(s);
        if (rec.group > 0 && rec.copy > 0)
            cells[ColGroup] = QString::number(rec.group) + QLatin1Char('/') + QString::number(rec.copy);
        // Called for an unread patron too: the entry then has the real ID and an empty sort key.
        addPatronLoan(rec.patronId, id, sortKey, rowNumber);
    }

    // AddPatronLoan: one entry per patron ID, its rows in scan order.
    void addPatronLoan(quint64 patronId, const QString& id, const QString& sortKey, int rowNumber)
    {
        const auto line = m_patronLine.constFind(patronId);
        if (line == m_patronLine.constEnd()) {
            // An index is stored, not a pointer, because the list may move as it grows. It holds
            // only while entries are appended at the end, so the list must not be sorted before
            // the reading is over.
            m_patronLine.insert(patronId, m_store.patrons.size());
            m_store.patrons << PatronLoan{sortKey, id, {rowNumber}};
        } else {
            m_store.patrons[*line].rows << rowNumber;
        }
    }

    const int32_t m_today;
    const bool m_showReserved;
    LoanStore& m_store;
    PatronCache m_patrons;
    BiblioReader m_biblios;
    DuplicateGroupCache m_groups;
    QHash<quint64, qsizetype> m_patronLine; // patron ID -> entry of store.patrons
};

} // namespace

void ReadLoanRecords(const LendingContext& context, bool showReserved, LoanStore& store)
{
    store = LoanStore();
    // The stem decides only whether there is anything to scan; the block paths come from one
    // listing of the folder, which spares a look for every absent block.
    const QHash<int, QString> blocks =
        context.stateBlockStem.isEmpty() ? QHash<int, QString>() : listStateBlocks();
    LoanReader reader(context, showReserved, store);
    QByteArray buffer;
    const int lastBlock = context.limits.scanLastBlock();
    // The blocks must be taken in increasing order: row numbers follow it, and BiblioReader keeps
    // one block open at a time.
    for (int b = 0; b <= lastBlock; ++b) {
        const auto found = blocks.constFind(b);
        int records = 0;
        if (found == blocks.constEnd() || holdings::readBlock(*found, LendingStateRecord::kSize, buffer,
                                                              records) != holdings::BlockStatus::Ok)
            continue;
        // `records` is the number the block really holds, so a block with fewer records is scanned
        // as far as it goes.
        reader.readBlock(b, buffer.constData(), records);
    }
}

void CollatePatronLoans(QList<PatronLoan>& patrons)
{
    // The whole line is compared, so patrons with the same sort key fall in order of their IDs.
    sortByCollation(patrons, [](const PatronLoan& p) { return p.line(); });
}

void ReconcileLendingStats(const LendingContext& context, LendingStatsRecord& buffer, LoanStore& store)
{
    StatsCheck& c = store.stats;
    LendingStatsRecord fresh;
    bool absent = false;
    c.readStatus = ReadLendingStats(context.dates.fiscalYear, fresh, &absent);
    if (c.readStatus != StatsRead::Ok && !absent) return; // never judged, never rewritten
    // For an absent file this is a default record. A count that differs from it leads to the write
    // below, which then starts the file.
    c.stored = fresh;
    // Capped before the comparison: 40000 reservations compare as 32767 and so match a record that
    // was already corrected to that value.
    const int16_t reservations = toRecordCount(store.reservations);
    const int16_t lent = toRecordCount(store.lent);
    const QString detail = QStringLiteral("不一致・自動修正");
    if (reservations != c.stored.reservations) {
        c.reservationMismatch = true;
        foundation::WriteOperationLog(8, QStringLiteral("002"), QStringLiteral("829"),
                                      QStringLiteral("貸出状況取得（現在予約数）"), detail);
    }
    if (lent != c.stored.itemsLent) {
        c.lentMismatch = true;
        foundation::WriteOperationLog(8, QStringLiteral("003"), QStringLiteral("829"),
                                      QStringLiteral("貸出状況取得"), detail);
    }
    // The caller first gets the record as it was read; a write that succeeds replaces it with the
    // corrected one. For an absent file the buffer stays untouched until then.
    if (!absent) buffer = fresh;
    if (!c.reservationMismatch && !c.lentMismatch) return;
    // Tells that a correction was attempted; whether it succeeded is in writeResult.
    c.corrected = true;
    const bool fixReservations = c.reservationMismatch;
    const bool fixLent = c.lentMismatch;
    c.writeResult = WriteLendingStats(
        context.dates.fiscalYear,
        [&](LendingStatsRecord& r) {
            bool changed = false;
            // Tested again on the copy read under the lock: if another PC has stored the same
            // count meanwhile, nothing is written. A field that matched before is left alone, even
            // if it has changed since.
            if (fixReservations && r.reservations != reservations) {
                r.reservations = reservations;
                changed = true;
            }
            if (fixLent && r.itemsLent != lent) {
                r.itemsLent = lent;
                changed = true;
            }
            return changed;
        },
        &buffer);
}

void ScanLendingState(const LendingContext& context, bool showReserved, LendingStatsRecord& stats,
                      LoanStore& store)
{
    ReadLoanRecords(context, showReserved, store);
    CollatePatronLoans(store.patrons);
    ReconcileLendingStats(context, stats, store);
}

} // namespace lending
