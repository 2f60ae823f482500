#pragma once
// The library's code lists in \WDORVAGYO\LVI (HIMOKU.csv expense items, SIRYOU.csv material
// classes, SYUBETU.csv acceptance kinds, BETU.csv separate shelving, MISE.csv bookshops,
// KYOUKA.csv subjects, TANA.csv shelves): one line per code, "code,name". A line is used when its
// comma-text split gives more than one field. The line count is the number of values the item
// tables show for the list.
#include "statistics/text_grid.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace statistics {

struct CodeEntry
{
    QString code;
    QString name;
};

struct CodeList
{
    QStringList lines;        // the file's lines
    QList<CodeEntry> entries; // the used lines, in file order
    int count() const { return int(lines.size()); }
};

// Loads \WDORVAGYO\LVI\<fileName>; `out` is emptied first. The number is what the log shows.
enum class CodeListRead { Read = 0, Missing = -1, Empty = -2 };
[[nodiscard]] CodeListRead loadCodeList(const QString& fileName, CodeList& out);

// The grid heads of the class tab, row 0 columns 1 to 12.
const QStringList& classHeads();
void writeClassHeads(TextGrid& grid);

// HIMOKU.csv: names and codes of the used lines, and the heads of the expense grid: column 1
// "合計", column 2 "不明", column code+2 "code:name" in row 0 and the name alone in row 104.
struct ExpenseItems
{
    CodeList list;
    QStringList names;
    QStringList codes;
    int lookupCode(const QString& name) const; // code of the first equal non-empty name, or 0
};
[[nodiscard]] CodeListRead loadExpenseItems(ExpenseItems& out);
void writeExpenseHeads(const ExpenseItems& items, TextGrid& grid);

// SIRYOU.csv: the material combo items, "全資料" then "code,name" per used line; the position of an
// item is the material filter value.
[[nodiscard]] CodeListRead loadMaterialClasses(CodeList& list, QStringList& comboItems);

} // namespace statistics
