#pragma once
// One item's lending-state record as the two record panels show and store it (the reservation
// tab's and the inspection tab's), the reservation writes of the correction panel, and the check
// for a discarded item. Single-record writes take no lock; each is one checked positioned write of
// the 32-byte record into an existing block file.
//
// A panel is stored only over the record it showed: the view keeps the 32 bytes as read (before
// the display clamp), and a store that finds the record changed since (the circulation desk wrote
// it) writes nothing. A box showing "データ不正" is no value and is never stored.
#include "lending/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace lending {

// The items of the four boxes; item index i stands for the stored value i, the last item
// ("データ不正") for a value the box cannot show.
QStringList lendingFlagItems(); // "0:未貸出", "1:貸出中", "データ不正"
QStringList reservationFlagItems(); // "0:予約なし", "1:予約中", "2:予約引き当て中", "データ不正"
QStringList groupFlagItems();       // "0:予約なし", "1:予約あり", "データ不正"
QStringList patronKindItems(); // "0:未設定", "1:生徒", "2:職員", "3:一般", "データ不正"

// What ShowLendingState gives of record n.
struct RecordView
{
    int number = 0;
    QByteArray raw;  // the 32 bytes as read
    int lending = 0; // the flags after the display clamp (item indexes)
    int reservation = 0;
    int group = 0;
    int kind = 0;
    QString patronId; // unsigned decimal
    QString lendingDate;
    QString dueDate;
    QString lastLendingDate;
    bool overdue = false; // due date above 0 and before today
};

// What ShowLendingState read of record n: the flags after the display clamp when it was read.
enum class StateRead {
    Read = 0,
    NoBlock = -1,  // block missing or not opened
    NotWhole = -2, // record not read whole
};
struct ShownState
{
    StateRead read = StateRead::Read;
    int lending = 0;
    int reservation = 0;
};
// ShowLendingState: with a mode other than 8, `view` is filled too.
[[nodiscard]] ShownState ShowLendingState(int number, int mode, RecordView* view, int32_t today = 0);

// The values of one panel; -1 for a box with no item chosen (empty text).
struct RecordPanelValues
{
    int lending = -1;
    int reservation = -1;
    int group = -1;
    int kind = -1;
    QString patronId;
    QString lendingDate;
    QString dueDate;
    QString lastLendingDate;
};

enum class RecordWrite {
    Written = 0,
    NotWritable = -1, // block missing, not opened for update, a bad number, mode 8 without state
    NotRead = -2,
    NotStored = -3,     // the write failed or was short
    ChangedSince = -4,  // the record is no longer the one the panel showed
    InvalidChoice = -5, // a box shows "データ不正"
    Unchanged = 1,      // the change left every byte as it was: nothing written
};

// The panel stores (mode 0: reservation tab, mode 1: inspection panel, which keeps the stored last
// lending date). `shown` is the view the panel was filled from; it must be of the same number.
[[nodiscard]] RecordWrite WriteLendingState(int number, int mode, const RecordPanelValues& panel,
                                            const RecordView& shown);
// Mode 8 (record a reservation: state 1 reserved or 2 allocated, with the reserver) and mode 9
// (release the reservation), as the corrections write them.
// Both give RecordWrite::Unchanged, writing nothing, when the record already is as they would make it.
[[nodiscard]] RecordWrite WriteReservation(int number, int state, uint64_t reserverId, int reserverKind);
[[nodiscard]] RecordWrite ReleaseReservation(int number);

enum class Discard {
    Kept = 1,
    NoBlock = -1,   // no holdings flag block
    Discarded = -4, // registration state 4
};
[[nodiscard]] Discard CheckDiscarded(int number);

// The item's BookStatsRecord (28 bytes) of the fiscal year, read after an inspection save and left
// as it is.
enum class BookStatsRead { Read = 0, NoBlock = -1, NotWhole = -2 };
[[nodiscard]] BookStatsRead ReadBookStatsRecord(int number, int fiscalYear);

} // namespace lending
