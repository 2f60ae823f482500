#pragma once
// What the lending program works out once at start and keeps for the whole run: its dates, the
// file-name stems of its folders, the class display and class names, the material kinds and the
// limits of the collection. The main window's creation calls the steps in the program's order;
// every later routine reads the LendingContext.
#include "lending/class_display.h"
#include "lending/dates.h"

#include <QString>
#include <QStringList>

namespace lending {

struct CollectionLimits
{
    int lastNumber = 0;  // Llastznum
    int lastBlock = 999; // Llastsyosiblk
    // The last block the scan reads: 999 when the record gives 0 or less (or more than 999).
    int scanLastBlock() const { return lastBlock <= 0 || lastBlock > 999 ? 999 : lastBlock; }
};

struct LendingContext
{
    LendingDates dates;
    // Lkk0fnm, Lkk1fnm, Lkk2fnm: empty when the folder could not be made.
    QString historyLineStem;
    QString historyRecordStem;
    QString stateBlockStem;
    int classDisplayMode = ClassAsStored;
    ClassNames classes;
    CollectionLimits limits;

    QString historyLinePath() const;   // the stem and the month
    QString historyRecordPath() const; // likewise
};

// Creates the terminal and lending folders that are missing and sets the stems of `context`
// (needs its dates).
void PrepareLendingFolders(LendingContext& context);

// The patron group items of the loan and per-patron tabs: "全利用者", "生徒", then the school's
// grade items ("    1年生" ...) and "職員", "一般" (none of them without a school file).
QStringList patronGroupItems(const QStringList& schoolPatronKinds);

// The material kinds of SIRYOU.csv: "全資料", then "<field 0>:<field 1>" of each line with two
// fields or more.
enum class MaterialKindsRead { Read = 0, NoFile = -1, Empty = -2 };
[[nodiscard]] MaterialKindsRead LoadMaterialKinds(QStringList& items);

// The limits from \WDORVADAT\Ebase41 (the folder and a file of 128 zero bytes are made when
// missing; the last block is then 999).
void ReadCollectionLimits(CollectionLimits& limits);

} // namespace lending
