/*
 * Reads the library's code lists and turns them into grid heads and combo items. The expense and
 * material loaders both go through loadCodeList, which keeps the lines for the count and the split
 * fields as entries. The write functions fill head cells of a grid the caller owns. Expense items
 * have to be loaded before their heads are written, since an empty list leaves the grid untouched.
 */
#include "statistics/code_lists.h"

#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace statistics {

CodeListRead loadCodeList(const QString& fileName, CodeList& out)
{
    out = CodeList();
    foundation::KeyedSettingsFile file;
    // The name is checked before it becomes part of a path. A rejected name and any load result
    // other than Read all come back as Missing.
    if (!platform::isSafeComponent(fileName) ||
        file.load(QStringLiteral("\\WDORVAGYO\\LVI\\") + fileName) != foundation::SettingsRead::Read)
        return CodeListRead::Missing;
    for (const foundation::KeyedSettingsFile::Line& line : file.lines()) {
        out.lines << line.text;
        // A line "5" counts in lines but gives no entry; "5,abc,x" gives code 5 and name abc, and
        // further fields are ignored.
        if (line.fields.size() > 1) out.entries.append({line.fields[0], line.fields[1]});
    }
    // Tests lines, not entries, so a file with only one-field lines is still Read.
    return out.lines.isEmpty() ? CodeListRead::Empty : CodeListRead::Read;
}

const QStringList& classHeads()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList heads{
        QStringLiteral("0:総記"), QStringLiteral("1:哲学"), QStringLiteral("2:歴史"),
        QStringLiteral("3:社会"), QStringLiteral("4:自然"), QStringLiteral("5:工学"),
        QStringLiteral("6:産業"), QStringLiteral("7:芸術"), QStringLiteral("8:言語"),
        QStringLiteral("9:文学"), QStringLiteral("不明"),   QStringLiteral("\u3000合計")};
    return heads;
}

void writeClassHeads(TextGrid& grid)
{
    for (int i = 0; i < classHeads().size(); ++i)
        grid.set(i + 1, 0, classHeads()[i]);
}

int ExpenseItems::lookupCode(const QString& name) const
{
    // names and codes run in parallel, so index i belongs to the same line in both. The result 0
    // can mean no match or a matching item whose code is 0.
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty() && names[i] == name) return platform::cAtoi(codes[i]);
    return 0;
}

CodeListRead loadExpenseItems(ExpenseItems& out)
{
    out = ExpenseItems();
    const CodeListRead r = loadCodeList(QStringLiteral("HIMOKU.csv"), out.list);
    for (const CodeEntry& e : out.list.entries) {
        out.codes << e.code;
        out.names << e.name;
    }
    return r;
}

void writeExpenseHeads(const ExpenseItems& items, TextGrid& grid)
{
    if (items.list.count() == 0) return;
    grid.set(1, 0, QStringLiteral("合計"));
    grid.set(2, 0, QStringLiteral("不明"));
    for (const CodeEntry& e : items.list.entries) {
        const int code = platform::cAtoi(e.code);
        // Columns 1 and 2 hold the total and the unknown items, so code 3 goes to column 5. Codes
        // that fall outside the grid are skipped, and of two equal codes the later line wins.
        const int column = code + 2;
        if (column < 0 || column >= grid.columns()) continue;
        grid.set(column, 0, QStringLiteral("%1:%2").arg(code).arg(e.name));
        grid.set(column, 104, e.name);
    }
}

CodeListRead loadMaterialClasses(CodeList& list, QStringList& comboItems)
{
    comboItems.clear();
    const CodeListRead r = loadCodeList(QStringLiteral("SIRYOU.csv"), list);
    // On failure the combo list stays empty, without even the "all materials" item. On success
    // that item takes position 0, so the first entry is at 1 whatever its code.
    if (r != CodeListRead::Read) return r;
    comboItems << QStringLiteral("全資料");
    for (const CodeEntry& e : list.entries)
        comboItems << e.code + QLatin1Char(',') + e.name;
    return CodeListRead::Read;
}

} // namespace statistics
