#pragma once
// A small work medium on drive E of a fresh tree, for the run core, the scanning dialog and the
// crash test. Barcode layout: 10 digits, mode 0, library number at 2 (3 digits), registration
// number at 5 (6 digits); school 123.
//   block 0: 1 registered; 2 on loan; 3 withdrawn; 4 without bibliographic record; 5 closed stacks
//            and duplicate group 256; 6 provisional, subject materials; 7 already checked;
//            8 checked byte 2 (an anomaly); 9 registered; the other slots blank
//   block 1: 1001 registered, 1002 registered on loan
// Key lock on: on loan, withdrawn, unregistered.
#include "stocktaking_run/medium_files.h"
#include "tests/support/temp_tree.h"

#include <QStringList>

namespace stocktaking_fixture {

using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

inline StocktakeRecord item(int n)
{
    StocktakeRecord r;
    r.block = int16_t((n - 1) / 1000);
    r.slotMinusOne = int16_t((n - 1) % 1000 - 1);
    r.publicationYear = 2010;
    r.receiptYear = 2015;
    r.receiptMonth = 6;
    r.expenseItem = 1;
    r.biblioRead = 1;
    r.classDivision = 9;
    r.publicationLevel = 30;
    return r;
}

inline StocktakeBlock block0()
{
    StocktakeBlock b;
    b.fill(StocktakeRecord::blank());
    for (int n = 1; n <= 9; ++n)
        b[size_t(n - 1)] = item(n);
    b[1].lendingFlag = 1;
    b[2].itemState = 1;
    b[3].biblioRead = 0;
    b[3].classDivision = 10;
    b[3].provisional = 3;
    b[4].location = 1;
    b[4].duplicateGroup = 256;
    b[5].provisional = 2;
    b[5].location = 3;
    b[6].checked = 1;
    b[7].checked = 2;
    return b;
}

inline StocktakeBlock block1()
{
    StocktakeBlock b;
    b.fill(StocktakeRecord::blank());
    b[0] = item(1001);
    b[1] = item(1002);
    b[1].lendingFlag = 2;
    return b;
}

inline QStringList headerLines()
{
    return {"0,2024/04/20", "1,123,さくら小学校", "2,0,10,1,1,2,3,5,6", "3,1,2000", "4,1002,11",
            "5,10,2",       "8,未使用の行"};
}

inline QStringList keyLockLines()
{
    return {"0,1", "1,0", "2,0", "3,1", "4,1", "5,0", "6,0", "7,0"};
}

// Writes the whole medium on drive E.
inline void writeMedium(const testsupport::TempTree& tree)
{
    tree.writeCp932("E:\\tenkenbase.txt", headerLines());
    tree.writeCp932("E:\\tenkenentory.txt", {"0", "1"});
    tree.writeBytes("E:\\TENKEN4.0", stocktaking_run::encodeBlock(block0()));
    tree.writeBytes("E:\\TENKEN4.1", stocktaking_run::encodeBlock(block1()));
    tree.writeCp932("E:\\tenkenenv.txt", keyLockLines());
}

// The barcode of number n in the medium's layout, of school 123 unless told.
inline QString barcode(int n, int school = 123)
{
    return QStringLiteral("0%1%2").arg(school, 3, 10, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0'));
}

} // namespace stocktaking_fixture
