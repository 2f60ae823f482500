/*
 * Turns one statistics tab into comma lines and writes them to a file. exportGrid calls
 * exportLines, which puts a head and a subtitle in front of the rows chosen by the tab's own row
 * function. Each of the three row functions has its own rule for leaving out empty or zero rows.
 * The page and its grid are only read, and the grid must outlive the call because the page holds a
 * bare pointer.
 */
#include "statistics/export.h"

#include "platform/text.h"

namespace statistics {

namespace {

const QString kAllYears = QStringLiteral("通算年度");
const QChar kComma = QLatin1Char(',');

// The comma follows the last cell too, so lastColumn 12 gives 13 cells and 13 commas.
QString rowLine(const TextGrid& grid, int row, int lastColumn)
{
    QString line;
    for (int c = 0; c <= lastColumn; ++c)
        line += grid.cell(c, row) + kComma;
    return line;
}

void classRows(const ExportPage& page, QStringList& lines)
{
    const TextGrid& g = *page.grid;
    for (int row = 0; row <= 104 && row < g.rows(); ++row) {
        bool empty = true;
        // Looks at columns 0 to 11 only; a row with text in nothing but column 12 is left out.
        for (int c = 0; c < 12 && empty; ++c)
            empty = g.cell(c, row).isEmpty();
        if (empty) continue;
        // In the cumulative view a row whose first cell has five characters, as "2019年" has, is
        // dropped when columns 1 to 12 all read "0". A single empty cell among them keeps the row.
        if (page.cumulativeView && g.cell(0, row).size() == 5) {
            bool zeros = true;
            for (int c = 1; c <= 12 && zeros; ++c)
                zeros = g.cell(c, row) == QLatin1String("0");
            if (zeros) continue;
        }
        lines << rowLine(g, row, 12);
    }
}

void expenseRows(const ExportPage& page, QStringList& lines)
{
    const TextGrid& g = *page.grid;
    // Without a head in column 1 this is 0, and each line then holds column 0 alone.
    const int last = expenseLastColumn(g);
    for (int row = 0; row <= 104 && row < g.rows(); ++row) {
        // The view of one year ends after row 13, giving at most 14 lines.
        if (!page.cumulativeView && row > 13) break;
        // Rows 0 and 1 are kept in any case; from row 2 on, the total in column 1 decides.
        if (page.cumulativeView && row >= 2) {
            const QString total = g.cell(1, row);
            if (total.isEmpty() || total == QLatin1String("0")) continue;
        }
        lines << rowLine(g, row, last);
    }
}

void itemRows(const ExportPage& page, QStringList& lines)
{
    const TextGrid& g = *page.grid;
    if (g.rows() == 0) return;
    lines << rowLine(g, 0, g.columns() - 1);
    // The first row with an empty column 0 ends the table, even if later rows are filled.
    for (int row = 1; row < g.rows() && !g.cell(0, row).isEmpty(); ++row) {
        QString line;
        // A line ends at its first empty cell, so it can be shorter than the head line: "a", "",
        // "b" gives "a,".
        for (int c = 0; c < g.columns() && !g.cell(c, row).isEmpty(); ++c)
            line += g.cell(c, row) + kComma;
        lines << line;
    }
}

QString subtitle(const ExportPage& page)
{
    if (page.tab != kTabItems)
        return page.materialText + (page.withdrawn ? QStringLiteral("(除籍･不明も抽出)") : QString());
    if (page.numberRangeOn) return page.firstNumberText + QStringLiteral("～") + page.lastNumberText;
    const DateRangeEdits& d = page.dates;
    const QChar slash = QLatin1Char('/');
    // The date parts are joined as typed, without padding, as in 2019/4/1～2020/3/31.
    return d.start.year + slash + d.start.month + slash + d.start.day + QStringLiteral("～") + d.end.year +
           slash + d.end.month + slash + d.end.day;
}

} // namespace

int expenseLastColumn(const TextGrid& grid)
{
    int last = 0;
    // Heads must be filled without a gap: codes 1, 2 and 4 stand in columns 3, 4 and 6, so the
    // result is 4 and column 6 is not exported.
    for (int c = 1; c <= 54 && c < grid.columns() && !grid.cell(c, 0).isEmpty(); ++c)
        last = c;
    return last;
}

// Each title ends with a comma, so the date that exportLines appends becomes a field of its own.
QString exportTitle(const ExportPage& page)
{
    const bool all = page.yearText == kAllYears;
    switch (page.tab) {
    case kTabByClass:
        return all ? kAllYears + QStringLiteral("･年度別分類別蔵書統計,")
                   : page.yearText + QStringLiteral("年の月別分類別蔵書統計,");
    case kTabByExpense:
        return all ? kAllYears + QStringLiteral("･年度別費目別蔵書統計,")
                   : page.yearText + QStringLiteral("年の月別費目別蔵書統計,");
    default:
        if (page.byPrice)
            return all ? QStringLiteral("通算年度詳細") + page.priceKindText + QStringLiteral("統計,")
                       : page.yearText + QStringLiteral("年の詳細") + page.priceKindText +
                             QStringLiteral("統計,");
        return all ? QStringLiteral("通算年度詳細蔵書統計,")
                   : page.yearText + QStringLiteral("年の詳細蔵書統計,");
    }
}

QStringList exportLines(const ExportPage& page, bool forPrint)
{
    QStringList lines;
    if (!page.grid) return lines;
    QString head = exportTitle(page) + page.todayText;
    if (forPrint) {
        // Print data starts with the tab number and the preview flag; for tab 0 without preview
        // the line begins "0,0,".
        head = QString::number(page.tab) + kComma + QLatin1Char(page.preview ? '1' : '0') + kComma + head;
        if (page.tab == kTabByExpense) {
            const int last = expenseLastColumn(*page.grid);
            // Takes off the total and unknown columns to give the number of item columns: last
            // column 7 gives 5. The test keeps a grid without heads at 0 instead of -2.
            head += kComma + QString::number(last == 0 ? 0 : last - 2);
        }
    }
    lines << head << subtitle(page);
    switch (page.tab) {
    case kTabByClass:
        classRows(page, lines);
        break;
    case kTabByExpense:
        expenseRows(page, lines);
        break;
    default:
        itemRows(page, lines);
        break;
    }
    return lines;
}

ExportResult exportGrid(const ExportPage& page, const QString& hostPath, bool forPrint)
{
    const QStringList lines = exportLines(page, forPrint);
    // Head and subtitle make two lines by themselves and a null grid makes none, so both cases end
    // here before the file is touched. A grid with only its head row gives three lines and is
    // written.
    if (lines.size() <= 2) return ExportResult::Empty;
    return platform::writeTextLines(hostPath, lines) == platform::TextStatus::Ok ? ExportResult::Written
                                                                                 : ExportResult::NotWritten;
}

} // namespace statistics
