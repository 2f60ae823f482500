#pragma once
// The block files of the collection under \WDORVADAT and their readers. A block file holds up to
// 1000 records; a shorter file holds the first slots, and readers use the whole records there are.
// A block that is missing is told apart from one that exists but cannot be read: scans skip the
// first and the caller decides about the second.
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/records.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace holdings {

enum class BlockKind { Flags, Short, Long };

int recordSizeOf(BlockKind kind);
QString blockFolderWindowsPath(BlockKind kind); // "\WDORVADAT\WZFLAG41" ...
// "\WDORVADAT\WZFLAG41\WZFLAGn<k>"; empty when k is not a block number.
QString blockWindowsPath(BlockKind kind, int block);
// The host path through the drive map; empty when k is not a block number.
QString blockHostPath(BlockKind kind, int block);

// The lock a program takes to rewrite a record of block k when the exclusive level is above 2:
// "wzflag41<k>", "lsyosi41<k>" or "bsyosi41<k>"; empty when k is not a block number.
QString blockLockName(BlockKind kind, int block);

// What a read of a whole block gave.
enum class BlockStatus {
    Ok = 0,
    Missing = -1,    // no such block
    Unreadable = -2, // it exists but cannot be opened or read
};

// One folder of blocks for passes over all blocks. A block is opened by its exact name first; the
// folder is listed (once) only when a name is not there as spelt, to match it ignoring case.
class BlockFolder
{
public:
    explicit BlockFolder(BlockKind kind);
    BlockKind kind() const { return m_kind; }
    // Host path of block k, or empty when there is no such file.
    QString existingPath(int block) const;
    // Opens block k read-only (platform::RecordStatus::Ok, RecordMissing or RecordOpenFailed): the exact
    // name straight away, so a block that is there costs no look-up before its open.
    [[nodiscard]] platform::RecordStatus open(int block, platform::RecordFile& file) const;
    // Reads block k whole (see readBlock).
    [[nodiscard]] BlockStatus read(int block, QByteArray& buffer, int& records) const;

private:
    QString exactPath(int block) const;
    QString foldedPath(int block) const;
    BlockKind m_kind;
    QString m_hostFolder;
    QByteArray m_prefix; // encoded host path of the folder and the file stem
    mutable bool m_listed = false;
    mutable QHash<QString, QString> m_folded; // lower case -> first name in sorted order
};

// The flag records of one block in memory, for a pass over the text records of the same block
// number: a text record whose flag slot holds no holding or a discarded one is no holding. A slot
// beyond a short flag block, and every slot without a flag block, says nothing of its record.
// A state outside 0 to 4 is where this and the class tab differ: the class tab holds 1 to 3 only
// (isCountedState) and leaves such a slot out, while its text record is not passed over here and
// counts as it stands.
struct FlagSlots
{
    const char* records = nullptr;
    int count = 0; // whole flag records at `records`

    bool passesOver(int slot) const
    {
        if (slot < 0 || slot >= count) return false;
        const int8_t state = flagStateAt(records, slot);
        return state == NoHolding || state == Discarded;
    }
};

// Reads the flag block of each text block a pass reads, into one buffer of its own.
class FlagSlotReader
{
public:
    FlagSlotReader() : m_folder(BlockKind::Flags) {}
    // The slots of flag block k, valid until the next read; none when the block is missing or
    // cannot be read, so its text records count as they stand.
    FlagSlots read(int block);

private:
    BlockFolder m_folder;
    QByteArray m_buffer;
};

// Reads the whole block at `hostPath` with one read into `buffer` (grown to 1000 records once and
// reused). `records` is the number of whole records read.
[[nodiscard]] BlockStatus readBlock(const QString& hostPath, int recordSize, QByteArray& buffer,
                                    int& records);

// One record of holding n: platform::RecordStatus::Ok, RecordMissing (also for an invalid number),
// RecordOpenFailed or RecordShort.
[[nodiscard]] platform::RecordStatus readHoldingRecord(BlockKind kind, int registrationNumber,
                                                       QByteArray& out);

// The classification number of holding n from its long record. `status` is Ok when the block was
// read, Missing when it does not exist and Unreadable when it cannot be opened; `text` is the four
// units after ",$b" with the letter rule applied, empty when the record was short, has no ",$b" or
// an empty value.
struct ClassLookup
{
    BlockStatus status = BlockStatus::Ok;
    QString text;
};
ClassLookup classNumberFromBsyosi(int registrationNumber);

// The highest registration number held in the flag blocks: the slot position of every record
// whose state is registered, withdrawn or missing. A block that exists but cannot be read makes
// the whole search fail, since a number below a real holding must never be taken as the last one.
struct LastNumberSearch
{
    BlockStatus status = BlockStatus::Ok; // Ok or Unreadable
    int number = 0;
    int failedBlock = -1;
};
LastNumberSearch findLastRegistrationNumber();

} // namespace holdings
