/*
 * Converts the fixed-size records of the lending files to structs and back, one field at a time at
 * the offsets the structs declare, so compiler padding never reaches the disk. Each decode mirrors
 * its encoder: a field whose offset or width changes in one must change in the other. No decode
 * checks a length, so the caller must hand over at least kSize readable bytes. A history event
 * goes two ways from the same values: historyLineText and historyLineBytes make the text line,
 * LendingHistoryRecord::of and encode the binary record.
 */
#include "lending/records.h"

#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QStringList>

#include <algorithm>

namespace lending {

using platform::loadI16;
using platform::loadI32;
using platform::loadU32;
using platform::storeI16;
using platform::storeI32;
using platform::storeU32;

// Checks that the last field ends exactly at the record size, here 27 + 5 = 32. Overlaps or gaps
// between earlier fields are not caught.
static_assert(LendingStateRecord::kReservedOffset + LendingStateRecord::kReservedSize ==
              LendingStateRecord::kSize);
// 8 + 2 * 400 = 808: the daily counters fill the rest of the record.
static_assert(LendingStatsRecord::kDailyOffset + 2 * LendingStatsRecord::kDays == LendingStatsRecord::kSize);
static_assert(LendingHistoryRecord::kFurtherOffset + 2 + 6 == LendingHistoryRecord::kSize);
static_assert(UserLoanCountRecord::kRestOffset + 6 == UserLoanCountRecord::kSize);

namespace {

// The low word comes first: the bytes 01 00 00 00 01 00 00 00 give 1 + 4294967296 = 4294967297. A
// ten-digit patron ID can exceed 32 bits, so it needs both words.
uint64_t loadU64(const char* p)
{
    return uint64_t(loadU32(p)) | (uint64_t(loadU32(p + 4)) << 32);
}

void storeU64(char* p, uint64_t v)
{
    storeU32(p, uint32_t(v & 0xFFFFFFFFu));
    storeU32(p + 4, uint32_t(v >> 32));
}

} // namespace

LendingStateRecord LendingStateRecord::decode(const char* p)
{
    LendingStateRecord r;
    r.patronId = loadU64(p + kPatronIdOffset);
    r.lendingDate = loadI32(p + kLendingDateOffset);
    r.dueDate = loadI32(p + kDueDateOffset);
    r.lastLendingDate = loadI32(p + kLastLendingDateOffset);
    r.group = loadI16(p + kGroupOffset);
    // Unsigned, unlike the flags below: a stored byte 200 is copy 200, not -56.
    r.copy = uint8_t(p[kCopyOffset]);
    r.lendingFlag = int8_t(p[kLendingFlagOffset]);
    r.reservationFlag = int8_t(p[kReservationFlagOffset]);
    r.groupReservationFlag = int8_t(p[kGroupReservationFlagOffset]);
    r.patronKind = int8_t(p[kPatronKindOffset]);
    std::copy_n(p + kReservedOffset, kReservedSize, r.reserved.begin());
    return r;
}

// The fields cover all 32 bytes, so nothing that was in the buffer before survives. To change one
// field of a stored record, decode it first; the reserved bytes then travel along.
void LendingStateRecord::encodeInto(char* p) const
{
    storeU64(p + kPatronIdOffset, patronId);
    storeI32(p + kLendingDateOffset, lendingDate);
    storeI32(p + kDueDateOffset, dueDate);
    storeI32(p + kLastLendingDateOffset, lastLendingDate);
    storeI16(p + kGroupOffset, group);
    p[kCopyOffset] = char(copy);
    p[kLendingFlagOffset] = char(lendingFlag);
    p[kReservationFlagOffset] = char(reservationFlag);
    p[kGroupReservationFlagOffset] = char(groupReservationFlag);
    p[kPatronKindOffset] = char(patronKind);
    std::copy(reserved.begin(), reserved.end(), p + kReservedOffset);
}

QByteArray LendingStateRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

// Changes only the struct; the caller still has to encode and write it. With dueDate at 0,
// isOverdue is false afterwards for any day.
void LendingStateRecord::clearLoan()
{
    lendingFlag = 0;
    groupReservationFlag = 0;
    patronId = 0;
    patronKind = 0;
    lendingDate = 0;
    dueDate = 0;
}

LendingStatsRecord LendingStatsRecord::decode(const char* p)
{
    LendingStatsRecord r;
    r.yearLoans = loadI16(p + kYearLoansOffset);
    std::copy_n(p + kUnusedOffset, 2, r.unused.begin());
    r.itemsLent = loadI16(p + kItemsLentOffset);
    r.reservations = loadI16(p + kReservationsOffset);
    // Two bytes per day: index 0 is at offset 8 and index 399 at 806, the last two bytes of the
    // record.
    for (int i = 0; i < kDays; ++i)
        r.daily[size_t(i)] = loadI16(p + kDailyOffset + 2 * i);
    return r;
}

void LendingStatsRecord::encodeInto(char* p) const
{
    storeI16(p + kYearLoansOffset, yearLoans);
    std::copy(unused.begin(), unused.end(), p + kUnusedOffset);
    storeI16(p + kItemsLentOffset, itemsLent);
    storeI16(p + kReservationsOffset, reservations);
    for (int i = 0; i < kDays; ++i)
        storeI16(p + kDailyOffset + 2 * i, daily[size_t(i)]);
}

QByteArray LendingStatsRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

// Summed in 32 bits because the 16-bit counters together can pass 32767; even 400 times 32767 is
// 13106800 and fits.
int32_t LendingStatsRecord::dailySum() const
{
    int32_t sum = 0;
    for (int16_t d : daily)
        sum += d;
    return sum;
}

// The patron ID goes in as text, exactly as given, while the other fields are formatted from
// numbers. The field order is part of the file format.
QString historyLineText(const LendingHistoryEvent& e)
{
    return QStringList{QString::number(e.event),
                       holdings::sixDigits(e.registrationNumber),
                       QString::number(e.date),
                       QString::number(e.dayIndex),
                       e.patronIdText,
                       QString::number(e.grade),
                       QString::number(e.classNumber),
                       QString::number(e.further)}
        .join(QLatin1Char(','));
}

QByteArray historyLineBytes(const LendingHistoryEvent& e)
{
    return platform::encodeUtf16LE(QString(historyLineText(e) + QStringLiteral("\r\n")));
}

// The int fields are narrowed to 16 bits here, so values outside -32768 to 32767 do not survive in
// the binary record, though the text line shows them whole.
LendingHistoryRecord LendingHistoryRecord::of(const LendingHistoryEvent& e)
{
    LendingHistoryRecord r;
    r.registrationNumber = e.registrationNumber;
    r.date = e.date;
    r.patronId = platform::cAtoll(e.patronIdText);
    r.event = int16_t(e.event);
    r.dayIndex = int16_t(e.dayIndex);
    r.grade = int16_t(e.grade);
    r.classNumber = int16_t(e.classNumber);
    r.further = int16_t(e.further);
    return r;
}

// The six bytes after the last field are not read, so decoding and encoding again yields zeros
// there whatever they held.
LendingHistoryRecord LendingHistoryRecord::decode(const char* p)
{
    LendingHistoryRecord r;
    r.registrationNumber = loadI32(p + kNumberOffset);
    r.date = loadI32(p + kDateOffset);
    r.patronId = int64_t(loadU64(p + kPatronIdOffset));
    r.event = loadI16(p + kEventOffset);
    r.dayIndex = loadI16(p + kDayIndexOffset);
    r.grade = loadI16(p + kGradeOffset);
    r.classNumber = loadI16(p + kClassOffset);
    r.further = loadI16(p + kFurtherOffset);
    return r;
}

QByteArray LendingHistoryRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    char* p = bytes.data();
    storeI32(p + kNumberOffset, registrationNumber);
    storeI32(p + kDateOffset, date);
    // The cast keeps the bit pattern, so a negative ID comes back unchanged through decode.
    storeU64(p + kPatronIdOffset, uint64_t(patronId));
    storeI16(p + kEventOffset, event);
    storeI16(p + kDayIndexOffset, dayIndex);
    storeI16(p + kGradeOffset, grade);
    storeI16(p + kClassOffset, classNumber);
    storeI16(p + kFurtherOffset, further);
    return bytes;
}

// The six bytes after the count are carried along uninterpreted, and encodeInto puts them back.
UserLoanCountRecord UserLoanCountRecord::decode(const char* p)
{
    UserLoanCountRecord r;
    r.count = loadI16(p + kCountOffset);
    std::copy_n(p + kRestOffset, 6, r.rest.begin());
    return r;
}

void UserLoanCountRecord::encodeInto(char* p) const
{
    storeI16(p + kCountOffset, count);
    std::copy(rest.begin(), rest.end(), p + kRestOffset);
}

QByteArray UserLoanCountRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

} // namespace lending
