/*
 * Turns the block files of a medium into tallies, lists of missing items, grid pages and report
 * lines. A tally starts from the block list and yields counters and a missing list; two such lists
 * are compared by registration number, and the resulting list is cut into pages of up to 1000 rows
 * with bibliographic columns read from the holdings. Labels and the page on the grid then feed the
 * report. Scan marks of another medium can be merged in block by block, which changes the files
 * but not a tally or a MediumRecords cache made before, so both have to be made anew afterwards.
 */
#include "stocktaking/results.h"

#include "foundation/prompter.h"
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"

#include <QSet>

namespace stocktaking {

using stocktaking_run::RunCore;
using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

namespace {

void message(const QString& text)
{
    foundation::Prompter::current().showMessage(text);
}

BlockListRead tallyMedium(QChar drive, MediumTally& tally, bool previous)
{
    // Cleared before the read, so a medium without a usable block list leaves zero counts and no
    // missing items rather than those of an earlier tally.
    tally = MediumTally();
    const BlockListRead r = ReadBlockList(drive, tally.blockList);
    if (r != BlockListRead::Read) return r;
    RunCore().TallyListedBlocks(drive, tally.blockList, tally.counts, tally.missing,
                                previous ? stocktaking_run::TallyRule::Previous
                                         : stocktaking_run::TallyRule::Results);
    return BlockListRead::Read;
}

// The two overloads give one key for text lines and for MissingItem, so that compareLists can
// serve both list types. For a line the key is its leading registration number.
int keyOf(const QString& line)
{
    return platform::cAtoi(line);
}

int keyOf(const MissingItem& item)
{
    return item.number;
}

// Collects the keys of one list in a set, then walks the other in its own order, so the result
// needs no sorting and a repeated entry is repeated in it. With 5 and 8 missing now and 5 and 9
// missing before, ConsecutiveMissing gives 5, MissingThisTimeOnly gives 8, and Found gives 9 if
// seenNow(9) is true.
template <typename List>
List compareLists(ComparisonKind kind, const List& current, const List& previous, const SeenNow& seenNow,
                  const std::function<void()>& step)
{
    List shown;
    const List& walked = kind == Found ? previous : current;
    const List& other = kind == Found ? current : previous;
    QSet<int> otherKeys;
    otherKeys.reserve(other.size());
    for (const auto& entry : other) {
        const int key = keyOf(entry);
        if (key != 0) otherKeys.insert(key);
    }
    for (const auto& entry : walked) {
        // Called before the zero key is skipped, so the number of steps equals the size of the
        // walked list and a progress maximum can be taken from it.
        if (step) step();
        const int key = keyOf(entry);
        if (key == 0) continue;
        const bool inOther = otherKeys.contains(key);
        switch (kind) {
        case ConsecutiveMissing:
            if (inOther) shown << entry;
            break;
        case MissingThisTimeOnly:
            if (!inOther) shown << entry;
            break;
        // Absence from the current missing list is not enough, because an item no longer
        // registered is absent too. Without a seenNow function this list stays empty.
        case Found:
            // Found means seen now: registered on the results medium and scanned.
            if (!inOther && seenNow && seenNow(key)) shown << entry;
            break;
        }
    }
    return shown;
}

// The number of a page entry and the text of its number column; false for a line that is not
// three comma-text elements (no row).
bool pageEntry(const QString& line, int& number, QString& numberText)
{
    if (line.isEmpty()) return false;
    const QStringList elements = platform::splitCommaText(line);
    if (elements.size() != 3) return false;
    number = platform::cAtoi(elements[0]);
    // The column keeps the text as it stands in the line, while the converted number serves for
    // finding the record.
    numberText = elements[0];
    return true;
}

bool pageEntry(const MissingItem& item, int& number, QString& numberText)
{
    number = item.number;
    numberText = QString::number(item.number);
    return true;
}

// Builds the rows of one page, keeping the blocks already read in a local table, so neighbouring
// numbers cost one read per block. An entry that pageEntry rejects gives no row; an entry whose
// record cannot be read still gives one, with a failure text in the title column.
template <typename List> QList<GridRow> pageRows(const List& shown, int start)
{
    QList<GridRow> rows;
    // A list of 1500 entries with start 1000 gives the entries 1000 to 1499.
    const int last = std::min<int>(start + 1000, int(shown.size()));
    holdings::BlockFolder shorts(holdings::BlockKind::Short);
    struct Loaded
    {
        holdings::BlockStatus status = holdings::BlockStatus::Missing;
        QByteArray bytes;
        int records = 0;
    };
    QHash<int, Loaded> blocks; // each block read once for the page
    for (int i = start; i < last; ++i) {
        int n = 0;
        GridRow row;
        if (!pageEntry(shown[i], n, row[1])) continue;
        // Counted from the rows made so far: it starts at 1 on each page and has no gap where an
        // entry was rejected.
        row[0] = QString::number(rows.size() + 1);
        bool read = false;
        if (holdings::isRegistrationNumber(n)) {
            const int k = holdings::blockOf(n);
            auto it = blocks.find(k);
            if (it == blocks.end()) {
                // The result is stored even when the read failed, so a missing block is not tried
                // again for each of its entries.
                Loaded l;
                l.status = shorts.read(k, l.bytes, l.records);
                it = blocks.insert(k, l);
            }
            const int slot = holdings::slotOf(n);
            // A block can hold fewer records than its full size; the slot check keeps the offset
            // below from pointing past the bytes that were read.
            if (it->status == holdings::BlockStatus::Ok && slot < it->records) {
                FillBiblioColumns(
                    row, holdings::recordText(it->bytes.constData() + slot * holdings::kLsyosi.bytes(),
                                              holdings::kLsyosi.units));
                read = true;
            }
        }
        if (!read) row[2] = QStringLiteral("書誌リード失敗");
        rows << row;
    }
    return rows;
}

} // namespace

// Reads the block list of the medium and turns each line into a pair, so "3" becomes
// "3,TENKEN4.3". A drive without a path and a list that cannot be read are both NoFile. Each
// failure shows its message here, so callers need not report it again.
BlockListRead ReadBlockList(QChar drive, QStringList& entries, const QString& noFileText)
{
    entries.clear();
    stocktaking_run::MediumLines lines;
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::kBlockListFile);
    if (path.isEmpty() || stocktaking_run::readMediumLines(path, lines) != stocktaking_run::LinesRead::Read) {
        message(noFileText);
        return BlockListRead::NoFile;
    }
    for (const QString& line : lines.text)
        if (!line.isEmpty()) entries << line + QStringLiteral(",TENKEN4.") + line;
    // A list of blank lines only counts as Empty, just like a list without lines.
    if (entries.isEmpty()) {
        message(QStringLiteral("指定したドライブに、点検ファイルが見つかりません！"));
        return BlockListRead::Empty;
    }
    return BlockListRead::Read;
}

BlockListRead TallyResultsMedium(QChar drive, MediumTally& tally)
{
    return tallyMedium(drive, tally, false);
}

BlockListRead TallyPreviousMedium(QChar drive, MediumTally& tally)
{
    return tallyMedium(drive, tally, true);
}

// Looks through the header lines by their first element and takes the second. Where a key is
// absent its output keeps the caller's value and the result is still true, so callers should set
// defaults beforehand. If a key occurs twice, the later line wins.
bool ReadMediumDates(QChar drive, QString& creationDate, QString& lastRun)
{
    stocktaking_run::MediumLines lines;
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::kHeaderFile);
    if (path.isEmpty() || stocktaking_run::readMediumLines(path, lines) != stocktaking_run::LinesRead::Read)
        return false;
    for (const QString& line : lines.text) {
        if (line.isEmpty()) continue;
        const QStringList f = platform::splitCommaText(line);
        // A line with a single element has no value to take.
        if (f.size() <= 1) continue;
        if (f[0] == QLatin1String("0")) creationDate = f[1];
        if (f[0] == QLatin1String("10")) lastRun = f[1];
    }
    return true;
}

// Reads a block on the first question about one of its numbers and answers later ones from memory.
// An unreadable block is kept as an empty optional, which answers false for all its numbers
// without another read. Changes made to the medium after that first read are not seen by this
// object.
bool MediumRecords::registeredAndScanned(int number)
{
    if (!holdings::isRegistrationNumber(number)) return false;
    const int k = holdings::blockOf(number);
    auto it = m_blocks.find(k);
    if (it == m_blocks.end()) {
        StocktakeBlock records;
        RunCore core;
        std::optional<StocktakeBlock> block;
        if (core.ReadStocktakeBlock(m_drive, k, records) == stocktaking_run::BlockRead::Read) block = records;
        it = m_blocks.insert(k, block);
    }
    if (!it->has_value()) return false;
    const StocktakeRecord& r = (**it)[size_t(holdings::slotOf(number))];
    // The mark must be exactly 1; a record with a different mark does not count as scanned here.
    return r.registered() && r.checked == 1;
}

MissingList CompareMissingLists(ComparisonKind kind, const MissingList& current, const MissingList& previous,
                                const SeenNow& seenNow, const std::function<void()>& step)
{
    return compareLists(kind, current, previous, seenNow, step);
}

QStringList CompareMissingLists(ComparisonKind kind, const QStringList& current, const QStringList& previous,
                                const SeenNow& seenNow, const std::function<void()>& step)
{
    return compareLists(kind, current, previous, seenNow, step);
}

// Reads both blocks whole, adds marks to the results block in memory and writes it back in one
// piece. The results medium is read first, so its failure is the one reported when neither block
// can be read. Only the mark is taken over; the other fields of the results record stay as they
// are.
MergedMarks MergeCheckedMarks(QChar resultsDrive, QChar sourceDrive, int block)
{
    RunCore core;
    StocktakeBlock results, source;
    if (core.ReadStocktakeBlock(resultsDrive, block, results) != stocktaking_run::BlockRead::Read)
        return {0, MergeFailure::ResultsUnreadable};
    if (core.ReadStocktakeBlock(sourceDrive, block, source) != stocktaking_run::BlockRead::Read)
        return {0, MergeFailure::SourceUnreadable};
    int copied = 0;
    for (int s = 0; s < stocktaking_run::kRecordsPerBlock; ++s) {
        StocktakeRecord& r = results[size_t(s)];
        const StocktakeRecord& from = source[size_t(s)];
        // A mark already on the results medium is never overwritten, so merging the same source
        // twice copies nothing the second time. Registration plays no part: the mark is copied to
        // an unregistered record too.
        if (r.checked == 0 && from.checked > 0) {
            r.checked = from.checked;
            ++copied;
        }
    }
    // Nothing new to store: the file is left untouched and the outcome is a success with a count
    // of 0.
    if (copied == 0) return {};
    const QString path = stocktaking_run::mediumHostPath(resultsDrive, stocktaking_run::blockFilePath(block));
    // The whole block is replaced at once: a medium pulled meanwhile keeps its old block.
    if (path.isEmpty() || !platform::fileExists(path) ||
        platform::replaceFile(path, stocktaking_run::encodeBlock(results)) != platform::FileStatus::Ok)
        return {0, MergeFailure::NotWritten};
    return {copied, MergeFailure::None};
}

// Picks the fields it needs by the character after "$" and cuts each to its column's length. The
// case matters: "U" is the state and "u" the receipt date. A repeated field replaces the earlier
// one, and other fields are passed over.
void FillBiblioColumns(GridRow& row, QStringView recordText)
{
    QString title, klass, year, expense, receipt, state;
    platform::forEachCommaField(recordText, [&](QStringView e) {
        if (e.size() < 2 || e[0] != QLatin1Char('$')) return;
        const QStringView v = e.mid(2);
        switch (e[1].unicode()) {
        case 'U':
            // Only the first character of the value decides; a value starting with neither 1 nor 2
            // leaves the state empty.
            state = v.startsWith(u"1")   ? QStringLiteral("除籍")
                    : v.startsWith(u"2") ? QStringLiteral("不明")
                                         : QString();
            break;
        case 'T':
            title = v.left(50).toString();
            break;
        case 'b':
            klass = v.left(6).toString();
            break;
        case 'p':
            year = v.left(4).toString();
            break;
        case 'Y':
            expense = v.left(20).toString();
            break;
        case 'u':
            receipt = v.left(10).toString();
            break;
        default:
            break;
        }
    });
    // All six cells are assigned, so a field absent from the record clears what the row held.
    // Their order has to match the column titles that resultReportLines writes.
    row[2] = title;
    row[3] = year;
    row[4] = receipt;
    row[5] = expense;
    row[6] = klass;
    row[7] = state;
}

QList<GridRow> MissingPageRows(const MissingList& shown, int start)
{
    return pageRows(shown, start);
}

QList<GridRow> MissingPageRows(const QStringList& shown, int start)
{
    return pageRows(shown, start);
}

// The last page is moved back so that it is full: with 2500 entries, 1000 leads to 2000, and 2000
// leads to 1500, since 3000 is past the end. A list of fewer than 1000 entries stays at 0.
int NextPageStart(int pageStart, int count)
{
    int s = pageStart + 1000;
    if (s >= count) s = std::max(count - 1000, 0);
    return s;
}

int PreviousPageStart(int pageStart)
{
    // From 1500 this goes to 500 and then to 0, so page starts need not be multiples of 1000.
    return std::max(pageStart - 1000, 0);
}

// Leaves firstRun and lastRun at their defaults, as the counters hold no dates; the caller has to
// fill them in.
TallyLabels tallyLabels(const TallyCounters& c, const QString& total)
{
    auto n = [](int v) { return QString::number(v); };
    TallyLabels l;
    l.total = total;
    l.onLoan = n(c.registeredOnLoan);
    l.scanned = n(c.checked);
    l.missing = n(c.missing);
    l.open = {n(c.registeredOpen), n(c.checkedOpen), n(c.missingOpen)};
    l.closed = {n(c.registeredClosed), n(c.checkedClosed), n(c.missingClosed)};
    l.subject = {n(c.registeredSubject), n(c.checkedSubject), n(c.missingSubject)};
    l.withdrawn = {n(c.registeredWithdrawn), n(c.withdrawn), n(c.missingWithdrawn)};
    // The two names cross over: notRegistered gives the first figure of the unregistered line, and
    // the counter called unregistered gives the scanned one.
    l.unregistered = n(c.notRegistered);
    l.unregisteredScanned = n(c.unregistered);
    return l;
}

// Chooses the layout by mode and kind: mode 1 reports a single medium, the other modes except 0
// the comparison, each as a tally or as a list. The lines are comma separated, so every added
// label needs its own comma.
QStringList resultReportLines(const ReportData& d, int kind, int flag)
{
    QStringList lines;
    const QString blank = QStringLiteral("  ");
    const QString c = QStringLiteral(",");
    // Flags 0 and 1 put a line of the three numbers first, for example "1,3,0" for kind 1, mode 3
    // and flag 0. Mode 0 ends after it.
    if (flag == 0 || flag == 1) lines << QStringLiteral("%1,%2,%3").arg(kind).arg(d.mode).arg(flag);
    if (d.mode == 0) return lines;
    // File and print kinds get the same body; they differ only in the kind number of the first
    // line.
    const bool tally = kind == TallyToFile || kind == TallyToPrint;
    const TallyLabels& a = d.current;
    const TallyLabels& b = d.previous;
    auto three = [&c](const std::array<QString, 3>& v) { return v[0] + c + v[1] + c + v[2]; };
    auto listLines = [&](const QString& title) {
        lines << title + d.date << blank
              << QStringLiteral("作業ファイル作成日：,") + a.firstRun + QStringLiteral(",最終点検日時：,") +
                     a.lastRun
              << blank << QStringLiteral("番号,登録番号,書名,出版年,受入年月日,費目,分類,状態");
        for (const GridRow& row : d.grid) {
            // The first row without a registration number ends the list, so blank rows at the end
            // of the grid are not written.
            if (row[1].isEmpty()) break;
            lines << QStringList(row.begin(), row.end()).join(c);
        }
    };
    if (d.mode == 1 && tally) {
        lines << (flag == 0 ? QStringLiteral("0,0,蔵書点検結果の集計：,")
                            : QStringLiteral("蔵書点検結果の集計：,")) +
                     d.date
              << blank << QStringLiteral("作業ファイル作成日：,") + a.firstRun
              << QStringLiteral("最終点検日時：,") + a.lastRun << QStringLiteral("点検対象数：,") + a.total
              << QStringLiteral("貸出中数：,") + a.onLoan << QStringLiteral("点検総数：,") + a.scanned
              << QStringLiteral("総不明数：,") + a.missing << blank << QStringLiteral("　,総数,点検数,不明数")
              << QStringLiteral("開架：,") + three(a.open) << QStringLiteral("閉架：,") + three(a.closed)
              << QStringLiteral("教科：,") + three(a.subject)
              << QStringLiteral("除籍：,") + three(a.withdrawn)
              << QStringLiteral("未登録：,") + a.unregistered + c + a.unregisteredScanned;
    } else if (d.mode == 1) {
        listLines(QStringLiteral("蔵書点検結果の不明資料一覧,"));
    } else if (tally) {
        const QString gap = QStringLiteral(",,,,");
        // The unregistered line has no missing figure; its doubled comma leaves that field empty,
        // so the previous medium's figures begin in the fifth field as in the rows above it.
        lines << QStringLiteral("蔵書点検結果の照合,") + d.date << blank
              << QStringLiteral(",今回の点検結果,,,前回の点検結果")
              << QStringLiteral("作業ファイル作成日：,") + a.firstRun + gap + b.firstRun
              << QStringLiteral("最終点検日時：,") + a.lastRun + gap + b.lastRun
              << QStringLiteral("点検対象数：,") + a.total + gap + b.total
              << QStringLiteral("貸出中数：,") + a.onLoan + gap + b.onLoan
              << QStringLiteral("点検総数：,") + a.scanned + gap + b.scanned
              << QStringLiteral("総不明数：,") + a.missing + gap + b.missing << blank
              << QStringLiteral(",今回の点検結果細目,,,前回の点検結果細目")
              << QStringLiteral("　,総数,点検数,不明数,総数,点検数,不明数")
              << QStringLiteral("開架：,") + three(a.open) + c + three(b.open)
              << QStringLiteral("閉架：,") + three(a.closed) + c + three(b.closed)
              << QStringLiteral("教科：,") + three(a.subject) + c + three(b.subject)
              << QStringLiteral("除籍：,") + three(a.withdrawn) + c + three(b.withdrawn)
              << QStringLiteral("未登録：,") + a.unregistered + c + a.unregisteredScanned +
                     QStringLiteral(",,") + b.unregistered + c + b.unregisteredScanned
              << blank << QStringLiteral("結果比較,連続不明数,今回不明数,今回発見数")
              << QStringLiteral("　,") + d.comparisonCounts[0] + c + d.comparisonCounts[1] + c +
                     d.comparisonCounts[2];
    } else {
        // Any mode other than 1, 3 and 4 that gets this far takes the title of the found list.
        listLines(d.mode == 3   ? QStringLiteral("蔵書点検結果の照合資料一覧（連続不明）,")
                  : d.mode == 4 ? QStringLiteral("蔵書点検結果の照合資料一覧（今回不明）,")
                                : QStringLiteral("蔵書点検結果の照合資料一覧(今回発見）,"));
    }
    return lines;
}

ReportWrite WriteResultReport(const QString& hostPath, const ReportData& data, int kind, int outputFlag)
{
    return writeReportFile(hostPath, resultReportLines(data, kind, outputFlag));
}

} // namespace stocktaking
