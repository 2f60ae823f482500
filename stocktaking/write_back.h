#pragma once
// Recording the outcome of a comparison in the holdings: the items of a shown list marked missing
// or found again in the state field "$U" of their long and short bibliographic records and in the
// registration state of their flag record, after the bibliographic blocks of the list were backed
// up under \WDORVADAT\BKup.
//
// Nothing may be lost here, since this is the one place stocktaking writes the shared holdings:
//  - a backup keeps its name; an existing copy of that name is never replaced, and a backup of an
//    existing block that fails stops the pass before anything is written;
//  - a list line is taken only when its number is a registration number and its block and slot
//    fields agree with it; the backup block is the number's own; no holdings block file is made;
//  - each record is one checked positioned write, under its lock when the exclusive level is
//    above 2; a record too long for its slot is refused, never cut, and then nothing more of that
//    item is written;
//  - the flag byte is set whenever every existing record of the item holds the new state, written
//    in this pass or before it, and in found mode only over a missing item (or a withdrawn one the
//    option lets through); an item counts as written when a record or its flag byte changed;
//  - every item that could not be written is counted and logged.
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace stocktaking {

enum WriteBackMode { RecordFound = 0, RecordMissing = 1 };

// The state rewrite of a record text, first ",$U" occurrence.
enum class StateRewrite {
    Changed = 0,
    WithdrawnExcluded = -1,
    AlreadyMissing = -2,  // mode missing
    AlreadyNormal = -3,   // mode found
    NoStateField = -4,    // mode found
    NoPlaceForState = -5, // mode missing: no place for a new state field
};
[[nodiscard]] StateRewrite RewriteBsyosiState(QString& text, int mode, bool excludeWithdrawn);
[[nodiscard]] StateRewrite RewriteLsyosiState(QString& text, int mode, bool excludeWithdrawn);

// The record writers and the flag write.
enum class WriteResult {
    Written = 0,
    NotAnItem = -1,     // the number is outside 1..999999 (refused)
    NoBlockFile = -2,   // the block file does not exist; the write-back creates none
    CannotOpen = -3,    // cannot be opened for update, or the flag record cannot be read
    NotWritten = -4,    // the lock was not obtained, or the record was not written whole
    NotRead = -5,       // the bibliographic record cannot be read
    TextTooLong = -6,   // the text does not fit the record (refused, nothing written)
    FlagWithdrawn = -7, // the flag says withdrawn and withdrawn items are excluded
    FlagKept = -8,      // found mode: the flag is neither missing nor a withdrawn item let through
};
// The text of a record to be written: the read text without the CR, LF and blanks that end it.
QString TrimmedRecordText(const QString& text);
[[nodiscard]] WriteResult WriteBsyosiRecord(int number, const QString& text);
[[nodiscard]] WriteResult WriteLsyosiRecord(int number, const QString& text);
// `changed`, when given, says whether the flag byte was rewritten with another value.
[[nodiscard]] WriteResult WriteRegistrationState(int number, int mode, bool excludeWithdrawn,
                                                 bool* changed = nullptr);

// The items of a shown list: the entries that split into exactly three comma-text elements.
struct ListedItem
{
    int number = 0;
    bool valid = false; // a registration number whose block and slot fields agree with it
    QString line;
};
QList<ListedItem> ListedItems(const QStringList& shown);

// The backup of the listed blocks (each valid item's own block once, in list order). A block
// file that does not exist is passed over; an existing copy is kept. Before the copies, the
// temporaries that cut-off copies of the same block files left over a minute ago go.
enum class BackupResult {
    Done = 0,
    NoBlock = -1, // the list names no block
    Failed = -2,  // a backup of an existing block failed (`failed` names the files)
};
[[nodiscard]] BackupResult BackupBiblioBlocks(const QStringList& shown, QStringList* failed = nullptr);

// Why an item was not written: a record or flag write, or the rewrite that refused its record.
using ItemFailureResult = std::variant<WriteResult, StateRewrite>;
// The number that the log shows for it.
int failureCode(const ItemFailureResult& result);

struct ItemFailure
{
    int number = 0;
    ItemFailureResult result; // the first failing step's result
};
struct WriteBackOutcome
{
    int written = 0;   // items of which a record or the flag byte was changed into the state
    int unchanged = 0; // items already in the state, withdrawn and excluded, or whose flag is kept
    QList<ItemFailure> failures;
};
// One pass over the listed items in list order; each failure is logged.
[[nodiscard]] WriteBackOutcome WriteBackItemStates(const QStringList& shown, int mode, bool excludeWithdrawn);

// The backup and then the pass, unless a backup of an existing block failed: the backup's result;
// on Failed nothing is written and `backupFailures` names the copies.
[[nodiscard]] BackupResult RecordItemStates(const QStringList& shown, int mode, bool excludeWithdrawn,
                                            WriteBackOutcome& outcome, QStringList& backupFailures);

// The closing message of a pass.
QString writeBackMessage(const WriteBackOutcome& outcome);

} // namespace stocktaking
