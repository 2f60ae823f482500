#include "patrons/import_lines.h"

#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <utility>

namespace patrons {

namespace {

constexpr QChar FullWidthBlank(0x3000);
const QString FullWidthSlash = QStringLiteral("／");

// Blanks of either width become commas, so the comma-text split separates the parts of a name.
QStringList blankSeparatedParts(QString text)
{
    text.replace(FullWidthBlank, QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char(','));
    return platform::splitCommaText(text);
}

// family, given and a third part, absorbing one empty part before or between the first two.
// Empty when there is no part at all.
bool takeTwoParts(const QString& text, QString& first, QString& second)
{
    const QStringList p = blankSeparatedParts(text);
    if (p.isEmpty()) return false;
    first = p.value(0);
    second = p.value(1);
    const QString third = p.value(2);
    if (second.isEmpty()) second = third;
    if (first.isEmpty()) {
        first = second;
        second = third;
    }
    return true;
}

// The rows that spreadsheets write below their data (",,,,,,,," and ",0,0,0,0,0") hold nothing but
// blanks, empty fields and zeros; a line with any other character is data, also when its last
// columns are empty.
bool holdsNoData(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) {
        return c == u',' || c == u'0' || c == u'"' || c == FullWidthBlank || c.unicode() <= 0x20;
    });
}

// What a walk over a record, or over one line of it, finds.
struct CellWalk
{
    QStringList cells;
    qsizetype separators = 0; // the tabs or commas that ended a cell
    bool openQuote = false;   // the last cell is a quote that the text leaves open
    bool closedBadly = false; // the quote carried in from the line before closed before other text
};

// Every writer puts the separator or the line's end right after a cell's closing quote, at most
// after blanks. A quote followed by anything else closes no cell begun on an earlier line: it is a
// later cell's opening quote, or a quote typed into a cell.
bool closesCell(QStringView rest, char16_t separator)
{
    for (QChar c : rest) {
        if (c == separator) return true;
        if (c.unicode() > 0x20 && c != FullWidthBlank) return false;
    }
    return true;
}

// Tab-separated cells. After a quoted cell's closing quote, the text up to the next tab stays part of
// the cell; a quote that is never closed runs to the end. `inQuote`: the text goes on inside a quoted
// cell of the line before.
CellWalk tabCells(QStringView line, bool inQuote)
{
    CellWalk w;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString cell;
        if (inQuote || (i < n && line[i] == u'"')) {
            const bool carried = inQuote;
            if (!inQuote) ++i;
            inQuote = false;
            w.openQuote = true;
            for (; i < n; ++i) {
                if (line[i] != u'"') {
                    cell += line[i];
                } else if (i + 1 < n && line[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    ++i;
                    w.openQuote = false;
                    w.closedBadly = carried && !closesCell(line.mid(i), u'\t');
                    break;
                }
            }
        }
        const qsizetype tab = line.indexOf(u'\t', i);
        const qsizetype end = tab < 0 ? n : tab;
        cell += line.mid(i, end - i);
        w.cells << cell;
        if (tab < 0) return w;
        ++w.separators;
        i = tab + 1;
    }
}

// Comma-separated cells by the comma-text rule (platform/commatext), with one difference: a run of
// tabs and other control characters between two characters of an unquoted cell is part of the cell,
// as writers leave them unquoted, so that no later cell moves. `inQuote` as for tabCells.
CellWalk commaCells(QStringView text, bool inQuote)
{
    CellWalk w;
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) -> char16_t { return i < n ? text[i].unicode() : u'\0'; };
    auto isBreak = [](char16_t c) { return c >= 1 && c <= 0x20; };
    auto isControl = [](char16_t c) { return c >= 1 && c < 0x20; };
    auto endsPlainCell = [](char16_t c) { return c <= 0x20 || c == u','; };
    qsizetype p = 0;
    while (!inQuote && isBreak(at(p)))
        ++p;
    while (inQuote || at(p) != 0) {
        QString cell;
        if (inQuote || at(p) == u'"') {
            const bool carried = inQuote;
            if (!inQuote) ++p;
            inQuote = false;
            w.openQuote = true;
            while (at(p) != 0) {
                if (at(p) != u'"') {
                    cell += QChar(at(p++));
                } else if (at(p + 1) == u'"') {
                    cell += u'"';
                    p += 2;
                } else {
                    ++p;
                    w.openQuote = false;
                    w.closedBadly = carried && !closesCell(text.mid(p), u',');
                    break;
                }
            }
        } else {
            const qsizetype start = p;
            while (true) {
                while (!endsPlainCell(at(p)))
                    ++p;
                qsizetype q = p;
                while (isControl(at(q)))
                    ++q;
                if (q == p || endsPlainCell(at(q))) break;
                p = q;
            }
            cell = text.mid(start, p - start).toString();
        }
        w.cells << cell;
        if (at(p) == u',' && at(p + 1) > 0x20) {
            ++w.separators;
            ++p;
            continue;
        }
        while (isBreak(at(p)))
            ++p;
        if (at(p) == u',') {
            ++w.separators;
            if (at(p + 1) == 0) w.cells << QString();
            do {
                ++p;
            } while (isBreak(at(p)));
        }
    }
    return w;
}

CellWalk walkCells(QStringView text, ImportSeparator separator, bool inQuote = false)
{
    return separator == ImportSeparator::Tab ? tabCells(text, inQuote) : commaCells(text, inQuote);
}

// Takes the lines after `last`, a record's last line, into the record while its quote is open: up
// to the line that closes the quote, and on through each quote that such a line opens and a later
// line closes. A quote that stays open, or whose closing quote stands before other text than the
// separator (closesCell), stays within its own line; the record keeps the lines up to the last
// quote that closed as a cell's. False when the walk ran to the last line inside a quote.
bool joinSpan(const QStringList& lines, ImportSeparator separator, qsizetype& last)
{
    for (qsizetype next = last + 1; next < lines.size(); ++next) {
        const CellWalk w = walkCells(lines[next], separator, true);
        if (w.cells.size() == 1 && w.openQuote) continue; // the whole line is inside the quote
        if (w.closedBadly) return true;
        last = next;
        if (!w.openQuote) return true;
    }
    return false;
}

// The records of the lines read with the separator's cells and quotes, the lines of a record joined
// with one full-width blank for each line break.
QStringList joinRecords(const QStringList& lines, ImportSeparator separator)
{
    QStringList records;
    // Once a quote has run open to the end, every later line was walked inside it: no quote that
    // opens after it closes either.
    bool closerAhead = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        qsizetype last = i;
        if (closerAhead && walkCells(lines[i], separator).openQuote)
            closerAhead = joinSpan(lines, separator, last);
        records << lines.mid(i, last - i + 1).join(FullWidthBlank);
        i = last;
    }
    return records;
}

// How often a separator ends cells: in how many records, and how many cells in all.
std::pair<qsizetype, qsizetype> separatorUse(const QStringList& records, ImportSeparator separator)
{
    std::pair<qsizetype, qsizetype> use{0, 0};
    for (const QString& record : records)
        if (const qsizetype n = walkCells(record, separator).separators; n > 0) {
            ++use.first;
            use.second += n;
        }
    return use;
}

qsizetype slashPosition(const QString& text)
{
    const qsizetype full = text.indexOf(FullWidthSlash);
    return full >= 0 ? full : text.indexOf(QLatin1Char('/'));
}

} // namespace

void CleanImportLines(QStringList& lines)
{
    for (QString& line : lines) {
        if (holdsNoData(line)) {
            line = QStringLiteral("*");
        } else {
            const qsizetype pair = line.indexOf(QLatin1String("  "));
            if (pair >= 0 && pair <= 2) line.replace(pair, 2, FullWidthBlank);
            line.remove(QLatin1Char(' '));
        }
    }
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1Char('*')); });
}

ImportRecords ImportFileRecords(const QStringList& fileLines)
{
    // A spreadsheet writes its separator between every two cells of every row, while a tab or a
    // comma in a cell's text stands in a few rows: the file's separator is the one that ends cells in
    // a greater share of its records, read with that separator's quotes (a cell over several lines
    // makes one record with one separator and several lines with the other); with as great a share
    // each, the one that ends more cells. A tab wins a full tie, as a tab is hardly ever typed into a
    // cell (the key moves to the next one).
    ImportRecords tabs{joinRecords(fileLines, ImportSeparator::Tab), ImportSeparator::Tab};
    const auto tabUse = separatorUse(tabs.lines, ImportSeparator::Tab);
    if (tabUse.first > 0) {
        ImportRecords commas{joinRecords(fileLines, ImportSeparator::Comma), ImportSeparator::Comma};
        const auto commaUse = separatorUse(commas.lines, ImportSeparator::Comma);
        const qsizetype tabShare = tabUse.first * commas.lines.size();
        const qsizetype commaShare = commaUse.first * tabs.lines.size();
        if (std::pair(tabShare, tabUse.second) >= std::pair(commaShare, commaUse.second)) return tabs;
        return commas;
    }
    return {joinRecords(fileLines, ImportSeparator::Comma), ImportSeparator::Comma};
}

QStringList ImportLineFields(const QString& line, ImportSeparator separator)
{
    return walkCells(line, separator).cells;
}

QString TakeReadingFromName(const QString& text, QString& reading)
{
    reading.clear();
    const qsizetype slash = slashPosition(text);
    if (slash < 0) return text;
    reading = text.mid(slash + 1, MaxReadingLength);
    return text.left(slash);
}

QString NormaliseNameBlanks(const QString& text)
{
    QString out = text;
    out.replace(FullWidthBlank, QLatin1Char(' '));
    qsizetype end = out.size();
    while (end > 0 && out[end - 1].unicode() <= 32)
        --end;
    out.truncate(end);
    out.replace(QLatin1Char(' '), FullWidthBlank);
    return out;
}

int SplitPendingName(const QStringList& pendingLines, NameParts& parts)
{
    parts = {};
    QString text;
    for (const QString& line : pendingLines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2 || f[0] != QLatin1String("7")) continue;
        text = f[1];
        for (int i = 2; i <= 3 && i < f.size(); ++i)
            if (!f[i].isEmpty()) text += FullWidthBlank + f[i];
        break;
    }
    QString name = text;
    QString reading;
    const qsizetype slash = slashPosition(text);
    if (slash >= 0) {
        name = text.left(slash);
        reading = text.mid(slash + 1, MaxReadingLength);
    }
    if (!takeTwoParts(name, parts.family, parts.given)) return -2;
    if (!reading.isEmpty() && !takeTwoParts(reading, parts.familyReading, parts.givenReading)) return -2;
    return parts.family.isEmpty() && parts.given.isEmpty() ? -2 : 0;
}

void FirstTwoNameParts(const QString& name, QString& first, QString& second)
{
    const QStringList p = blankSeparatedParts(name);
    first = p.value(0);
    second = p.value(1);
    if (first.isEmpty()) {
        first = second;
        second.clear();
    }
    if (second.isEmpty()) second = p.value(2);
}

QString StoreNameSearchKey(const QString& name, const VariantDictionary& dictionary)
{
    QString first, second;
    FirstTwoNameParts(dictionary.ReplaceVariantCharacters(name), first, second);
    return first + second;
}

int ListFolderFiles(const QString& windowsFolder, QStringList& names)
{
    names.clear();
    const QString host = platform::resolvePath(windowsFolder);
    if (host.isEmpty()) return 0;
    for (const QString& name : platform::listDirectory(host, QStringLiteral("*"), platform::ListKind::Files))
        if (!name.startsWith(QLatin1Char('.'))) names << name;
    return int(names.size());
}

QString CutAtTripleBlank(const QString& text)
{
    const QString padded = text + QStringLiteral("   ");
    return padded.left(padded.indexOf(QLatin1String("   ")));
}

QString MarkFirstNameBlank(const QString& text)
{
    QString out = text;
    const qsizetype pair = out.indexOf(QLatin1String("  "));
    if (pair >= 0) return out.replace(pair, 2, FullWidthBlank);
    const qsizetype blank = out.indexOf(QLatin1Char(' '));
    if (blank >= 0) out[blank] = FullWidthBlank;
    return out;
}

} // namespace patrons
