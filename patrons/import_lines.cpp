#include "patrons/import_lines.h"

#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>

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

bool holdsTabOutsideQuotes(QStringView line)
{
    bool quoted = false;
    for (QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\t' && !quoted)
            return true;
    }
    return false;
}

// Cells of a tab-separated line. After a quoted cell's closing quote, the text up to the next tab
// stays part of the cell; a quote that is never closed runs to the end of the line.
QStringList tabCells(QStringView line)
{
    QStringList cells;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString cell;
        if (i < n && line[i] == u'"') {
            for (++i; i < n; ++i) {
                if (line[i] != u'"') {
                    cell += line[i];
                } else if (i + 1 < n && line[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        const qsizetype tab = line.indexOf(u'\t', i);
        const qsizetype end = tab < 0 ? n : tab;
        cell += line.mid(i, end - i);
        cells << cell;
        if (tab < 0) return cells;
        i = tab + 1;
    }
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

QStringList ImportLineFields(const QString& line)
{
    return holdsTabOutsideQuotes(line) ? tabCells(line) : platform::splitCommaText(line);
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
