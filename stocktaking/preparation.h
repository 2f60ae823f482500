#pragma once
// Preparing a work medium: the survey of the collection (registered holdings, state 1 to 3, by the
// flag blocks; items on loan by the lending blocks), the range of registration numbers, and the
// creation of the medium on one drive letter: header lines 0 to 5, the block list, and one record
// block per listed block in two passes (pass 1 creates or empties every listed block, pass 2
// rewrites each with its derived records and never creates a file), then the run program's copy.
//
// Each block's records are built in memory from one read of its flag, short bibliographic and
// lending blocks; every per-record result is what a read of that one record would give. Every
// medium file is flushed to disk; a block written short or not at all stops the creation and is
// reported with its block and result.
#include "stocktaking/derivation.h"
#include "stocktaking_run/medium_files.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace stocktaking {

using stocktaking_run::StocktakeBlock;

// A range of registration numbers; 0 (or below 1) is an open end.
struct NumberRange
{
    int start = 0;
    int end = 0;
    bool contains(int n) const { return (start < 1 || n >= start) && (end < 1 || n <= end); }
    int firstBlock() const { return start < 1 ? 0 : (start - 1) / 1000; }
    int lastBlock() const { return end < 1 ? 999 : std::min((end - 1) / 1000, 999); }
};

struct RegisteredCount
{
    int count = 0;
    QList<int> blocks; // ascending, each holding a registered item of the range
    int highestNumber = 0;
};
// CountRegisteredItems over the flag blocks of the range.
RegisteredCount CountRegisteredItems(const NumberRange& range);
// CountItemsOnLoan: lending records of the range whose flag (byte 23) is not 0.
int CountItemsOnLoan(const NumberRange& range);

// The last n characters of text, or text itself when it is not longer.
QString RightChars(const QString& text, int n);
// What leaving a range edit makes of its text: the integer of its last six characters.
QString NormalizedRangeText(const QString& text);
// Block count × 32 KB, and 1300 KB more for the run program's copy.
int RequiredSpaceKb(int blocks, bool copyRunProgram);

// The short (long) bibliographic record n; the text, unchanged unless it was read, runs to the
// first NUL.
[[nodiscard]] BiblioRead ReadLsyosiRecord(int number, QString& text);
[[nodiscard]] BiblioRead ReadBsyosiRecord(int number, QString& text);

// A block file of the medium written: the message of a failed creation shows the number.
enum class BlockWrite {
    Written = stocktaking_run::kRecordsPerBlock,
    NoFile = -1, // never created by the rewrite
    CannotOpen = -2,
    WrittenShort = -3, // or not flushed
};
// Rewrites the existing block file k on `drive` with `records` and flushes it.
[[nodiscard]] BlockWrite WriteStocktakeBlock(QChar drive, int block, const StocktakeBlock& records);

// The six header lines of a new medium.
struct HeaderFigures
{
    QString creationDate;
    QString schoolNumber;
    QString schoolName;
    QString bookFormatText; // the eight values joined by ",", or "Lbkbar"
    QString startText;
    QString endText;
    int lastNumber = 0;
    int registeredTotal = 0;
    int itemsToCheck = 0;
    int itemsOnLoan = 0;
};
QStringList headerLines(const HeaderFigures& f);
using stocktaking_run::MediumWrite;
[[nodiscard]] MediumWrite WriteStocktakeHeader(QChar drive, const HeaderFigures& f);
// No blocks: nothing is written.
[[nodiscard]] MediumWrite WriteStocktakeBlockList(QChar drive, const QList<int>& blocks);
// Copies \LV41\Bin\ztenkenrun(.exe) of the system drive to "*:\ztenkenrun.exe": true when copied.
[[nodiscard]] bool CopyRunProgram(QChar drive);
// True when the drive holds a header or any record block of a medium.
bool MediumHasFiles(QChar drive);

// Progress of the creation: one step per block of each pass.
using ProgressStep = std::function<void()>;

struct CreationFailure
{
    BlockWrite result = BlockWrite::Written; // the failing block's result
    int block = -1;                          // the failing block
    int pass = 0;                            // 1 or 2
};
struct BlocksCreated
{
    int filled = 0;                         // records filled; 0 when a block stopped the creation
    std::optional<CreationFailure> failure; // that block
};
// Both passes over `blocks` on `drive`.
[[nodiscard]] BlocksCreated CreateStocktakeBlocks(QChar drive, const NumberRange& range,
                                                  const QList<int>& blocks, const ProgressStep& step);
// The records of one block, from one read of each of its source blocks.
void DeriveBlock(int block, const NumberRange& range, StocktakeBlock& records, int* filled = nullptr);

} // namespace stocktaking
