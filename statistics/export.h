#pragma once
// The grid of one statistics tab as comma lines: the table file the user saves and the print data
// file that the print template's macro reads (C:\LV4FPTMP\lv4fpztoukeidata.$$$). The layout is
// fixed because the macro reads it: a head line, a subtitle, then one line per grid row with every
// cell followed by a comma. Written in code page 932 with CR LF, replacing any earlier file.
//
//   ExportPage page;  page.tab = 0;  page.grid = &classGrid;  page.yearText = "2019"; ...
//   exportGrid(page, hostPath, false);  // 0 written, -1 nothing to write, -2 not written
#include "statistics/settings.h"
#include "statistics/text_grid.h"

#include <QString>
#include <QStringList>

namespace statistics {

enum ExportTab { kTabByClass = 0, kTabByExpense = 1, kTabItems = 2 };

// What the head and subtitle lines are made of: the controls of the tab as they stand.
struct ExportPage
{
    int tab = kTabByClass;
    const TextGrid* grid = nullptr;
    QString yearText;            // the text of the tab's year combo
    bool cumulativeView = false; // tabs 0 and 1: the grid shows every year
    QString todayText;           // "2020/3/15"
    bool preview = false;        // print data: "プレビューを表示"

    // Tabs 0 and 1.
    QString materialText;   // the tab's material combo
    bool withdrawn = false; // its withdrawn box

    // Tab 2.
    bool byPrice = false;  // "価格で集計" chosen
    QString priceKindText; // "税込購入価格"
    bool numberRangeOn = false;
    QString firstNumberText;
    QString lastNumberText;
    DateRangeEdits dates; // the six date edits as typed
};

// The last column of the expense heads (row 0) before the first empty one, from column 1 on; 0 when
// column 1 has no head.
int expenseLastColumn(const TextGrid& grid);

QString exportTitle(const ExportPage& page);
QStringList exportLines(const ExportPage& page, bool forPrint);

// The number is the code the print route logs.
enum class ExportResult { Written = 0, Empty = -1, NotWritten = -2 };
// Writes the lines to the host path when there are more than two; an earlier file stays when
// nothing is written.
[[nodiscard]] ExportResult exportGrid(const ExportPage& page, const QString& hostPath, bool forPrint);

} // namespace statistics
