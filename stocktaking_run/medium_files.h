#pragma once
// The files of a stocktaking work medium, all in the root of one drive letter:
//   tenkenbase.txt      StocktakeHeader: keyed comma-text lines, each applied only with its field count
//   tenkenentory.txt    StocktakeBlockList: one block number per line
//   TENKEN4.<k>         StocktakeRecord blocks: 1000 records of 32 bytes
//   tenkenenv.txt       KeyLockSettings: eight lines "k,v"
//   tenkenrireki.txt    RunHistory: "<n>::<YYYYMMDD-HHMM>" per reload
//   <YYYYMMDD-HHMM>.txt ScanRunList of one run
//   tlog-<YYYYMMDD>.txt ScanLog, appended
// Paths are written "*:\name" and resolved on the drive letter in use; text files are code page
// 932 with CR LF. A run stamp read from the medium is used only in its stamp form.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace stocktaking_run {

inline const QString kHeaderFile = QStringLiteral("*:\\tenkenbase.txt");
inline const QString kBlockListFile = QStringLiteral("*:\\tenkenentory.txt");
inline const QString kKeyLockFile = QStringLiteral("*:\\tenkenenv.txt");
inline const QString kHistoryFile = QStringLiteral("*:\\tenkenrireki.txt");
inline const QString kRunProgramFile = QStringLiteral("*:\\ztenkenrun.exe");

QString blockFilePath(int block);             // "*:\TENKEN4.<k>"
QString blockFileName(int block);             // "TENKEN4.<k>"
QString runListPath(const QString& stamp);    // "*:\<stamp>.txt"
QString scanLogPath(const QString& dateText); // "*:\tlog-<date>.txt"
bool isRunStamp(QStringView text);            // eight digits, "-", four digits
// The host path of a medium path on `drive`; empty when the drive is not a mapped letter A to Z.
QString mediumHostPath(QChar drive, const QString& mediumPath);
// The medium's root folder is there and may be written (false once the stick is pulled).
bool mediumWritable(QChar drive);

constexpr int kRecordsPerBlock = 1000;

struct StocktakeRecord
{
    static constexpr int kSize = 32;
    static constexpr int kBlockOffset = 0;              // int16, negative in a blank record
    static constexpr int kSlotMinusOneOffset = 2;       // int16
    static constexpr int kPublicationYearOffset = 4;    // int16
    static constexpr int kReceiptYearOffset = 6;        // int16
    static constexpr int kExpenseItemOffset = 8;        // int16, HIMOKU
    static constexpr int kMaterialTypeOffset = 10;      // int16, SIRYOU
    static constexpr int kAcquisitionKindOffset = 12;   // int16, SYUBETU
    static constexpr int kSeparatePlacementOffset = 14; // int16, BETU
    static constexpr int kDuplicateGroupOffset = 16;    // int16
    static constexpr int kCopyNumberOffset = 18;        // int16
    static constexpr int kBiblioReadOffset = 20;        // int8
    static constexpr int kProvisionalOffset = 21;       // uint8
    static constexpr int kPublicationLevelOffset = 22;  // uint8
    static constexpr int kSentFlagOffset = 23;          // uint8
    static constexpr int kClassDivisionOffset = 24;     // uint8, 10 none
    static constexpr int kLocationOffset = 25;          // uint8
    static constexpr int kReceiptMonthOffset = 26;      // uint8
    static constexpr int kItemStateOffset = 27;         // uint8
    static constexpr int kLendingFlagOffset = 28;       // uint8
    static constexpr int kReservationFlagOffset = 29;   // uint8
    static constexpr int kCheckedOffset = 30;           // 0 not scanned, 1 scanned, other anomaly
    static constexpr int kReservedOffset = 31;

    int16_t block = -1;
    int16_t slotMinusOne = -1;
    int16_t publicationYear = 0;
    int16_t receiptYear = 0;
    int16_t expenseItem = 0;
    int16_t materialType = 0;
    int16_t acquisitionKind = 0;
    int16_t separatePlacement = 0;
    int16_t duplicateGroup = 0;
    int16_t copyNumber = 0;
    int8_t biblioRead = 0; // 1 read, 0 no record file, negative read failure, 2 registered and withdrawn
    uint8_t provisional = 0;
    uint8_t publicationLevel = 0;
    uint8_t sentFlag = 0;
    uint8_t classDivision = 10;
    uint8_t location = 0; // 0 open shelves, 1 closed stacks, n + 1 materials of subject n
    uint8_t receiptMonth = 0;
    uint8_t itemState = 0; // 0 normal, 1 withdrawn, 2 missing
    uint8_t lendingFlag = 0;
    uint8_t reservationFlag = 0;
    uint8_t checked = 0;
    uint8_t reserved = 0;

    static StocktakeRecord blank() { return StocktakeRecord(); }
    static StocktakeRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const;

    bool isBlank() const { return block < 0; }
    // The tally's predicates.
    bool registered() const { return biblioRead == 1 || biblioRead == 2; }
    bool withdrawn() const { return biblioRead == 2 || itemState > 0; }
    // The checked byte compared as a signed value when a scan marks it.
    int8_t checkedSigned() const { return int8_t(checked); }
};
static_assert(StocktakeRecord::kReservedOffset + 1 == StocktakeRecord::kSize);

// One block of 1000 records, as read whole.
using StocktakeBlock = std::array<StocktakeRecord, kRecordsPerBlock>;
QByteArray encodeBlock(const StocktakeBlock& block);
void decodeBlock(const QByteArray& bytes, StocktakeBlock& block); // 32000 bytes
QByteArray blankBlockBytes();

// Lines of a text file of the medium as read: the decoded text for reading and the bytes as they
// stood, so that a rewrite keeps every line it does not change byte for byte.
struct MediumLines
{
    QStringList text;
    QList<QByteArray> raw;
};
enum class LinesRead { Read = 0, NoFile = -1, Unreadable = -2 };
[[nodiscard]] LinesRead readMediumLines(const QString& hostPath, MediumLines& lines);
// The whole file from raw lines, each followed by CR LF.
QByteArray joinRawLines(const QList<QByteArray>& raw);
// A text file of the medium written whole, or not (a message shows the number).
enum class MediumWrite { Written = 0, NotWritten = -3 };
// The block list read: with entries, no such file, or none in it.
enum class BlockListRead { Read = 0, NoFile = -1, Empty = -2 };

// Header values of a medium (line keys of tenkenbase.txt).
struct BarcodeLayout
{
    int mode = 0;
    int totalDigits = 0;
    int kindStart = 0;
    int kindLength = 0;
    int libraryStart = 0;
    int libraryLength = 0;
    int numberStart = 0;
    int numberLength = 0;
    QString text() const; // the eight values joined by ","
};

// The eight key-lock categories (tenkenenv.txt keys 0 to 7).
enum KeyLockCategory {
    LockOnLoan = 0,       // 貸出中資料
    LockClosedStacks = 1, // 閉架資料
    LockSubject = 2,      // 教科資料
    LockWithdrawn = 3,    // 除籍資料
    LockUnregistered = 4, // 未登録資料
    LockProvisional = 5,  // 仮登録資料
    LockDuplicate = 6,    // 複本資料
    LockOther = 7,        // その他の問題
};
using KeyLockSwitches = std::array<bool, 8>;
// Applies only lines of exactly two fields whose key is 0 to 7 and whose value is exactly "1".
KeyLockSwitches parseKeyLockLines(const QStringList& lines);
QStringList keyLockLines(const KeyLockSwitches& on);

// The run list entry text of number n: "n" or "n::<warning>".
QString runListEntry(int number, const QString& lockWarning);

} // namespace stocktaking_run
