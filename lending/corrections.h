#pragma once
// The reservation data of the lending records set right against the reservation files: releasing
// the reservation of records that no file covers, recording the reservation of files whose record
// shows none, the check that every reservation file belongs to a listed loan, and the deletion of
// one reservation file.
#include "lending/loan_scan.h"
#include "lending/reservations.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace lending {

// The number a reservation file name carries: characters 2 to 7 as a decimal number.
int reservationFileNumber(const QString& name);
bool isGroupReservationFile(const QString& name); // "H..." (else an item file "Y...")

// What a reservation file says for its item: 0 nothing, 1 reserved (a "9" line), 2 allocated (a
// "2" line naming a reserver, which ends the reading); the reserver and the kind from the ID's
// first digit (1 when it is not 1 to 3).
struct ReservationState
{
    int state = 0;
    uint64_t patronId = 0;
    int kind = 1;
};
ReservationState reservationStateOf(const QStringList& lines);

// RepairReservationFromFile of the item `number` from its file.
enum class ReservationRepair {
    Written = 1,
    NotWritten = 0, // the record already shows a reservation, the file names no reserver, the write failed
    NoFile = -1,
};
[[nodiscard]] ReservationRepair RepairReservationFromFile(const QString& fileName, int number);

// The first correction: releases the reservation of every number of `reservedNumbers` that no item
// file covers, nor, for a copy of a duplicate group, its group's file (an allocation also named by
// the group file's key 8). Counts only records that changed.
[[nodiscard]] int ReleaseUncoveredReservations(const QStringList& reservedNumbers,
                                               const ReservationFiles& files);
// The second correction: records the reservation of each item file whose number is not among
// `reservedNumbers`. Counts the records written.
[[nodiscard]] int RecordFiledReservations(const QStringList& reservedNumbers, const ReservationFiles& files);

// "予約数の検査": the index in files.all of the first file without a listed loan (an item file
// by its number, a group file by the group of a listed copy); -1 when every file has one.
int FirstUnmatchedReservationFile(const ReservationFiles& files, const LoanStore& store);

// Deletes \WDORVAGYO\YOYAKU\<name>: true when no such file is there afterwards.
[[nodiscard]] bool DeleteReservationFile(const QString& name);

} // namespace lending
