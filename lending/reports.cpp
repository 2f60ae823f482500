/*
 * Builds the text of three lending reports as a list of lines and hands it to saveReportLines,
 * which replaces the target file and reports whether it is there. Each writer puts its heading
 * lines first, then walks the grid rows, skipping those the options exclude. Cell texts pass
 * through clean before they are joined, because a comma inside a cell would shift the fields after
 * it. The loan list and the reminder letters make an operation log entry before anything is
 * written; the per-patron list makes none.
 */
#include "lending/reports.h"

#include "foundation/log/operation_log.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QRegularExpression>

#include <tuple>

namespace lending {

namespace {

// Counted in UTF-16 units, as QString::left does, not in bytes of the output file.
constexpr int kPrintTitleLength = 16;
// These limits count grid rows examined, not lines written, so a ticked row beyond the limit is
// left out even when few rows are ticked.
constexpr int kLastListRow = 5001;
constexpr int kLastPatronRow = 1999;

// True for a drive letter or an asterisk before a colon, or a leading backslash: "C:\a.txt" and
// "\a.txt" match, "/tmp/a.txt" does not and is used as it stands.
bool isWindowsForm(const QString& path)
{
    static const QRegularExpression windows(QStringLiteral("^([A-Za-z*]:|\\\\)"));
    return windows.match(path).hasMatch();
}

QString hostPath(const QString& path)
{
    return isWindowsForm(path) ? platform::resolvePath(path) : path;
}

} // namespace

ReportWrite saveReportLines(const QString& path, const QStringList& lines)
{
    const QString host = hostPath(path);
    // An empty host path ends here, before anything is deleted.
    if (host.isEmpty()) return ReportWrite::NotWritten;
    // The file's presence afterwards is the result: a file that stays is written over.
    std::ignore = platform::removeFile(host);
    std::ignore = platform::writeTextLines(host, lines);
    return platform::fileExists(host) ? ReportWrite::Written : ReportWrite::NotWritten;
}

namespace {

QString clean(const QString& text)
{
    return CleanReportText(text, 0);
}

// Cleaning a cell that is already clean changes nothing, so callers may pass cells of either sort.
QString joined(const QStringList& cells)
{
    QStringList c;
    c.reserve(cells.size());
    for (const QString& s : cells)
        c << clean(s);
    return c.join(QLatin1Char(','));
}

} // namespace

// For "a,b,/c" mode 0 gives "ab/c" and mode 1 gives "a,b//c".
QString CleanReportText(const QString& text, int mode)
{
    if (mode == 0) return QString(text).remove(QLatin1Char(','));
    if (mode == 1) return QString(text).replace(QStringLiteral(",/"), QStringLiteral("//"));
    return text;
}

// Gives three fields in every case, padded with empty ones, so the columns after it stay aligned.
// "12/A/B/913" has its slashes at 2, 4 and 6 and gives "12", "A/B" and "913"; "12/A" gives "12",
// "A" and an empty field.
QStringList splitItemCell(const QString& cell)
{
    const qsizetype first = cell.indexOf(QLatin1Char('/'));
    const qsizetype last = cell.lastIndexOf(QLatin1Char('/'));
    if (first < 0) return {cell, QString(), QString()};
    if (first == last) return {cell.left(first), cell.mid(first + 1), QString()};
    return {cell.left(first), cell.mid(first + 1, last - first - 1), cell.mid(last + 1)};
}

// A set grid needs a set store as well, since both are dereferenced for each cell. Without a grid
// only the heading lines are written.
ReportWrite WriteListReport(int mode, const QString& path, const ListReportInput& in)
{
    foundation::WriteOperationLog(0, QStringLiteral("007"), QStringLiteral("006"),
                                  QStringLiteral("貸出遅延一覧出力"),
                                  QString::number(mode) + QLatin1Char('/') + path);
    QStringList lines;
    lines << (mode == 0 ? (in.preview ? QStringLiteral("0,1,") : QStringLiteral("0,0,"))
                        : QStringLiteral("貸出・遅延図書一覧"));
    lines << in.dateText << QStringLiteral("貸出累計：,年度内貸出累計：,貸出残：,予約数：")
          << QStringList{in.yearLoans, in.itemsLent, in.reservations}.join(QLatin1Char(','));
    lines << in.originText << in.patronText << in.materialText
          << in.sortText + (in.ascending ? QStringLiteral(" 昇順") : QStringLiteral(" 降順")) << QString();

    // This order is the column order of the output; the headings and the cells both follow it, so
    // they cannot drift apart.
    static const int columns[] = {ColNumber, ColRegistration, ColTitle, ColPatronId,      ColAffiliation,
                                  ColName,   ColLendingDate,  ColState, ColClassification};
    const QStringList headings = loanGridHeadings();
    QStringList heading;
    for (int c : columns)
        heading << headings[c];
    lines << joined(heading);
    const int rows = in.grid ? int(qMin<qsizetype>(in.grid->rows.size(), kLastListRow)) : 0;
    for (int r = 0; r < rows; ++r) {
        if (in.selectedOnly && !in.grid->rows[r].ticked) continue;
        QStringList cells;
        for (int c : columns) {
            // Commas go before the title is cut, so they do not use up any of its 16 characters.
            // The user file keeps the whole title.
            QString cell = clean(loanCell(*in.store, *in.grid, r, c));
            if (c == ColTitle && mode == 0) cell = cell.left(kPrintTitleLength);
            cells << cell;
        }
        lines << joined(cells);
    }
    return saveReportLines(path, lines);
}

// A line is six patron fields followed by three fields for each item, so its length varies: a
// patron with two items gets 12 fields.
ReportWrite WriteUserListReport(int mode, const QString& path, const UserListReportInput& in)
{
    QStringList lines;
    lines << (mode == 0 ? QStringLiteral("%1,%2,").arg(in.reminders ? 1 : 0).arg(in.preview ? 1 : 0)
                        : QStringLiteral("利用者別貸出遅延図書一覧"));
    lines << in.schoolName + QLatin1Char(',') + in.dateText << QString();
    // The heading row's overdue count is no number: the reminders leave it out.
    if (!in.reminders) lines << joined(patronGridHeadings().mid(1, 6));
    const int rows = in.rows ? int(qMin<qsizetype>(in.rows->size(), kLastPatronRow)) : 0;
    for (int r = 0; r < rows; ++r) {
        const PatronGridRow& row = (*in.rows)[r];
        if (in.selectedOnly && !row.ticked) continue;
        if (in.reminders && row.overdue < 1) continue;
        QStringList fields;
        for (int c = 1; c <= 6; ++c)
            fields << clean(row.cell(c));
        for (const QString& raw : row.cells) {
            // The first empty cell ends the patron's items; cells after it are not looked at.
            if (raw.isEmpty()) break;
            QString cell = clean(raw);
            if (in.reminders) {
                // In reminders a leading plus selects the item and is then removed: "+12/A/913"
                // gives "12", "A" and "913". In the plain list the plus stays in the number field.
                if (!cell.startsWith(QLatin1Char('+'))) continue;
                cell.remove(0, 1);
            }
            fields << splitItemCell(cell);
        }
        lines << fields.join(QLatin1Char(','));
    }
    return saveReportLines(path, lines);
}

// Collects the items of one patron in `open` and moves it to `lines` when the next ticked row has
// another patron. Ticked rows of patrons 7, 7, 9, 7 give three lines, so a caller wanting one line
// per patron must have the grid ordered by patron.
ReportWrite WriteReminderReport(const QString& path, const ReminderReportInput& in)
{
    foundation::WriteOperationLog(0, QStringLiteral("008"), QStringLiteral("006"),
                                  QStringLiteral("督促状個別印刷"), path);
    QStringList lines;
    lines << (in.preview ? QStringLiteral("1,1,") : QStringLiteral("1,0,"))
          << in.schoolName + QLatin1Char(',') + in.dateText << QString();
    QString open;
    QString openPatron;
    const int rows = in.grid ? int(in.grid->rows.size()) : 0;
    auto cell = [&](int r, int c) { return clean(loanCell(*in.store, *in.grid, r, c)); };
    for (int r = 0; r < rows; ++r) {
        // Skipped before the patron is compared, so an unticked row in between does not break a
        // run.
        if (!in.grid->rows[r].ticked) continue;
        const QString item = cell(r, ColRegistration) + QLatin1Char(',') + cell(r, ColTitle) +
                             QLatin1Char(',') + cell(r, ColClassification);
        const QString patron = cell(r, ColPatronId);
        if (!open.isEmpty() && patron == openPatron) {
            open += QLatin1Char(',') + item;
            continue;
        }
        if (!open.isEmpty()) lines << open;
        openPatron = patron;
        // The number, affiliation and name come from the first row of the run; later rows add only
        // their item.
        open =
            QStringList{
                cell(r, ColNumber),  patron, cell(r, ColAffiliation), cell(r, ColName), QStringLiteral("1"),
                QStringLiteral("1"), item}
                .join(QLatin1Char(','));
    }
    // The last run has no following row to push it out. With nothing ticked, `open` is still empty
    // and no line is added.
    if (!open.isEmpty()) lines << open;
    return saveReportLines(path, lines);
}

} // namespace lending
