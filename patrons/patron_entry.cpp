/*
 * Turns panel values and the patron list into text lines, and closes the gaps in the list. A save
 * goes through panelKeys, which cleans the values for the patron's kind, to updatedPatronLines,
 * which lays them over the lines of the existing file; reading and writing that file is left to
 * the caller. The list output goes through WritePatronListReport to patronListReportLines, which
 * stops at the first row without a number and so counts on the numbering CompactPatronRows leaves.
 */
#include "patrons/patron_entry.h"

#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QMap>

namespace patrons {

namespace {

QString keyLine(int key, const QString& value)
{
    return QString::number(key) + QLatin1Char(',') + value;
}

// The cleaned value of each key the kind's panel writes, in the order missing ones are appended.
QList<QPair<int, QString>> panelKeys(const EntryValues& v)
{
    // Names go through cleanNameValue, which keeps only their first half-width blank, as a
    // full-width one; in the other values every half-width blank becomes full-width.
    const QString name = cleanNameValue(v.name);
    const QString entered = cleanNameValue(v.enteredName);
    switch (v.kind) {
    case PatronKind::Staff:
        return {{KeyGrade, cleanKeyValue(v.affiliation)}, {KeyName, name}, {KeyEnteredName, entered}};
    case PatronKind::General:
        return {{KeyName, name},
                {KeyAddress, cleanKeyValue(v.address)},
                {KeyContact, cleanKeyValue(v.contact)},
                {KeyEnteredName, entered}};
    case PatronKind::Pupil:
        break;
    }
    return {{KeyGrade, cleanKeyValue(v.grade)},
            {KeyClass, cleanKeyValue(v.classText)},
            {KeySeat, cleanKeyValue(v.seat)},
            {KeyName, name},
            {KeyEnteredName, entered}};
}

// The text before and after the first `mark`; both the whole text without it.
QString partOf(const QString& text, QChar mark, int part)
{
    // With ':' the cell "3:さくら" gives "3" for part 0 and "さくら" for part 1. Only the first mark
    // splits, so a second one stays in part 1.
    const qsizetype at = text.indexOf(mark);
    if (at < 0) return text;
    return part == 0 ? text.left(at) : text.mid(at + 1);
}

} // namespace

QString gradeHistoryText(const EntryValues& v)
{
    const int g = platform::cAtoi(v.grade);
    return QStringLiteral("%1,%2,%3")
        .arg(g + 10)
        .arg(platform::cAtoi(v.classText))
        .arg(platform::cAtoi(v.seat));
}

QStringList updatedPatronLines(const QStringList& lines, const EntryValues& values)
{
    const QList<QPair<int, QString>> keys = panelKeys(values);
    const bool pupil = values.kind == PatronKind::Pupil;
    // Grade 3 gives key 13. For a pupil, grade 0 would give 10, and as the history test comes
    // before the panel keys, the entered-name line would be overwritten; hence the range the
    // caller must keep to.
    const int historyKey = platform::cAtoi(values.grade) + 10;
    QMap<int, bool> seen;
    bool historySeen = false;
    QStringList out;
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) {
            out << line;
            continue;
        }
        const int key = platform::cAtoi(f[0]);
        // Only the first history line is replaced; a repeated one falls through and stays, because
        // no panel key is above 10.
        if (pupil && key == historyKey && !historySeen) {
            historySeen = true;
            out << gradeHistoryText(values);
            continue;
        }
        // A value the save leaves as the list read it keeps its line as typed ("8,港区,1-2-3").
        const QString read = platform::splitCommaText(RemoveHalfWidthBlanks(line)).value(1);
        QString replaced = line;
        for (const auto& [k, value] : keys)
            if (k == key) {
                // The line "7,山田 太郎" reads as "山田太郎", so saving that same value keeps the typed
                // blank. A different value rebuilds the line with one field and drops any further
                // ones.
                if (value != read) replaced = keyLine(k, value);
                // Marked even when the line is kept, otherwise a pupil's key would be appended a
                // second time below.
                seen[k] = true;
            }
        out << replaced;
    }
    if (pupil) {
        for (const auto& [k, value] : keys)
            if (!seen.value(k)) out << keyLine(k, value);
        if (!historySeen) out << gradeHistoryText(values);
    }
    return out;
}

void CompactPatronRows(PatronList& list)
{
    constexpr int Rows = 2010;
    // w is the next row to fill and never passes row, so a move cannot overwrite a patron not yet
    // moved. With IDs in rows 0, 2 and 3, row 2 goes to 1 and row 3 to 2, and the emptying starts
    // at row 3.
    int w = 0;
    for (int row = 0; row < Rows; ++row) {
        if (list.rowFree(row)) continue;
        if (row != w)
            for (int c = 0; c < PatronListColumns; ++c)
                list.setCell(w, c, list.cell(row, c));
        ++w;
    }
    // Every row below the moved ones is free now; empty them whole, so that no cell of a moved
    // patron stays behind.
    for (int row = w; row < Rows; ++row)
        for (int c = 0; c < PatronListColumns; ++c)
            if (!list.cell(row, c).isEmpty()) list.setCell(row, c, QString());
    for (int row = 0; row < Rows && !list.rowFree(row); ++row)
        list.setCell(row, ColNumber, QString::number(row + 1));
}

QString NameForOutput(const QString& nameCell, NameOutput option)
{
    constexpr QChar Slash(0xFF0F); // "／"
    switch (option) {
    case NameOutput::Kanji:
        return partOf(nameCell, Slash, 0);
    case NameOutput::Reading:
        return partOf(nameCell, Slash, 1);
    case NameOutput::Both:
        break;
    }
    return nameCell;
}

QString ClassForOutput(const QString& classCell, ClassOutput option)
{
    switch (option) {
    case ClassOutput::Name:
        return partOf(classCell, QLatin1Char(':'), 1);
    case ClassOutput::Number:
        return partOf(classCell, QLatin1Char(':'), 0);
    case ClassOutput::Both:
        break;
    }
    return classCell;
}

QStringList patronListReportLines(const PatronList& list, int mode, const ListOutput& o)
{
    QStringList lines;
    static const char* const heads[] = {"0,0,", "0,1,", "1,0,", "1,1,"};
    if (mode >= 1 && mode <= 4) {
        // Any kind but 2 or 3 goes out as 1. Mode 3 with kind 2 and the date 2019/8/28 gives
        // "1,0,2,2019/8/28".
        const int kind = o.kind == 2 || o.kind == 3 ? o.kind : 1;
        lines << QString::fromLatin1(heads[mode - 1]) + QString::number(kind) + QLatin1Char(',') +
                     o.startDate;
    } else {
        lines << QStringLiteral("利用者一覧,") + o.startDate;
    }
    // at(0) needs a folder name that is not empty. WritePatronListReport refuses names under three
    // characters first; a direct caller has to do the same.
    const QChar letter = o.folderName.at(0);
    const QString folder = o.folderName;
    if (letter == QLatin1Char('T')) {
        lines << QStringLiteral("職員の一覧,") + folder + QStringLiteral(",3")
              << QStringLiteral("番号,ID,氏名,所属");
    } else if (letter == QLatin1Char('E')) {
        lines << QStringLiteral("一般利用者の一覧,") + folder + QStringLiteral(",2")
              << QStringLiteral("番号,ID,氏名,住所,連絡先");
    } else {
        lines << folder.mid(1, 2) + QStringLiteral("年度入学生の生徒の一覧,") + folder + QStringLiteral(",1")
              << QStringLiteral("番号,ID,氏名,年,組,席,アカウント");
    }
    for (int row = 0; row < PatronRowLimit && !list.cell(row, ColNumber).isEmpty(); ++row) {
        QStringList f{list.cell(row, ColNumber), list.cell(row, ColId),
                      NameForOutput(list.cell(row, ColName), o.name)};
        // The cells follow the column header chosen above: the grade column goes out as 所属 for
        // staff, and the state column as 住所 for general users.
        if (letter == QLatin1Char('T'))
            f << list.cell(row, ColGrade);
        else if (letter == QLatin1Char('E'))
            f << list.cell(row, ColState) << list.cell(row, ColContact);
        else // the my-page account is the column the load fills from key 81
            f << list.cell(row, ColGrade) << ClassForOutput(list.cell(row, ColClass), o.classes)
              << list.cell(row, ColSeat) << list.cell(row, ColAccount);
        lines << f.join(QLatin1Char(','));
    }
    return lines;
}

ListReport WritePatronListReport(const PatronList& list, int mode, const QString& host,
                                 const ListOutput& output)
{
    if (output.folderName.size() < 3) return ListReport::NoFolder;
    if (host.isEmpty()) return ListReport::NotWritten;
    // Written whole or not at all: a failed write keeps the previous file.
    return platform::writeTextLines(host, patronListReportLines(list, mode, output)) ==
                   platform::TextStatus::Ok
               ? ListReport::Written
               : ListReport::NotWritten;
}

int postcodeDigits(const QString& typed, QString& digits)
{
    digits.clear();
    if (typed.isEmpty()) return -1;
    QString text = typed;
    const qsizetype hyphen = text.indexOf(QLatin1Char('-'));
    if (hyphen >= 0) text.remove(hyphen, 1);
    if (text.size() != 7) return -2;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -2;
    const int n = platform::cAtoi(text);
    // Seven digits cannot exceed 9999999, so what this refuses is 0000000. The text is handed back
    // instead of n, which keeps leading zeros.
    if (n < 1 || n > 9999999) return -2;
    digits = text;
    return 0;
}

} // namespace patrons
