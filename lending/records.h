#pragma once
// The record formats of the lending files, shared by every program that reads or writes them:
//   \WDORVAGYO\KASIKIROKU41\Kbook_<k>           1000 LendingStateRecord (32 bytes)
//   \WDORVAGYO\KASITOUKEI41\kasi_info.<FY>      one LendingStatsRecord (808 bytes)
//   \WDORVAGYO\KASIKIROKU_A\kasikirokuA.<m>     LendingHistoryLine, UTF-16LE text lines
//   \WDORVAGYO\KASIKIROKU_B\kasikirokuB.<m>     LendingHistoryRecord (32 bytes) per event
//   \WDORVAGYO\KASIKOZIN41\...\<yynnnn>_zan     one UserLoanCountRecord (8 bytes)
// All numbers are little-endian and loaded and stored field by field at their offsets. Bytes this
// system does not interpret are kept as read, so a record written back leaves them unchanged.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace lending {

struct LendingStateRecord
{
    static constexpr int kSize = 32;
    static constexpr int kPatronIdOffset = 0;
    static constexpr int kLendingDateOffset = 8;
    static constexpr int kDueDateOffset = 12;
    static constexpr int kLastLendingDateOffset = 16;
    static constexpr int kGroupOffset = 20;
    static constexpr int kCopyOffset = 22;
    static constexpr int kLendingFlagOffset = 23;
    static constexpr int kReservationFlagOffset = 24;
    static constexpr int kGroupReservationFlagOffset = 25;
    static constexpr int kPatronKindOffset = 26;
    static constexpr int kReservedOffset = 27;
    static constexpr int kReservedSize = 5;

    uint64_t patronId = 0;       // the ten-digit patron ID as a number; 0 none
    int32_t lendingDate = 0;     // DateNumber; for an allocation the allocation date
    int32_t dueDate = 0;         // DateNumber; for an allocation the end of the hold
    int32_t lastLendingDate = 0; // DateNumber of the latest loan
    int16_t group = 0;           // duplicate group; 0 not in a group
    uint8_t copy = 0;            // copy number in the group
    int8_t lendingFlag = 0;      // 0 not lent, 1 lent (2 and 3 have texts of their own)
    int8_t reservationFlag = 0;  // 0 none, 1 reserved, 2 allocated to a reserver
    int8_t groupReservationFlag = 0;
    int8_t patronKind = 0; // 0 unset, 1 pupil, 2 staff, 3 general user
    std::array<char, kReservedSize> reserved{};

    static LendingStateRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const;

    bool isGroupCopy() const { return group > 0 && copy != 0; }
    // Due date set and before today, compared as unsigned 32-bit numbers.
    bool isOverdue(int32_t today) const { return dueDate != 0 && uint32_t(dueDate) < uint32_t(today); }
    // What a return clears; the reservation flag, last lending date, group, copy and the reserved
    // bytes stay.
    void clearLoan();
};

struct LendingStatsRecord
{
    static constexpr int kSize = 808;
    static constexpr int kYearLoansOffset = 0;
    static constexpr int kUnusedOffset = 2;
    static constexpr int kItemsLentOffset = 4;
    static constexpr int kReservationsOffset = 6;
    static constexpr int kDailyOffset = 8;
    static constexpr int kDays = 400;

    int16_t yearLoans = 0; // 年度内貸出累計
    std::array<char, 2> unused{};
    int16_t itemsLent = 0;    // 貸出残
    int16_t reservations = 0; // 現在の予約/引当数, allocations included
    std::array<int16_t, kDays> daily{};

    static LendingStatsRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const;
    int32_t dailySum() const;
};

// Event 9, a return, is the only event this system writes.
constexpr int kReturnEvent = 9;

// One history event; the same values make the text line and the binary record.
struct LendingHistoryEvent
{
    int event = kReturnEvent;
    int registrationNumber = 0;
    int32_t date = 0; // DateNumber
    int dayIndex = 0;
    QString patronIdText; // as the loan grid writes it
    int grade = 0;
    int classNumber = 0;
    int further = 0;
};

// "9,000123,20190703,93,1007190001,3,2,0" without the line end.
QString historyLineText(const LendingHistoryEvent& e);
// The line and its CR LF as UTF-16LE, without a byte-order mark.
QByteArray historyLineBytes(const LendingHistoryEvent& e);

struct LendingHistoryRecord
{
    static constexpr int kSize = 32;
    static constexpr int kNumberOffset = 0;
    static constexpr int kDateOffset = 4;
    static constexpr int kPatronIdOffset = 8;
    static constexpr int kEventOffset = 16;
    static constexpr int kDayIndexOffset = 18;
    static constexpr int kGradeOffset = 20;
    static constexpr int kClassOffset = 22;
    static constexpr int kFurtherOffset = 24;

    int32_t registrationNumber = 0;
    int32_t date = 0;
    int64_t patronId = 0;
    int16_t event = 0;
    int16_t dayIndex = 0;
    int16_t grade = 0;
    int16_t classNumber = 0;
    int16_t further = 0;

    static LendingHistoryRecord of(const LendingHistoryEvent& e); // ID: the text as a 64-bit integer
    static LendingHistoryRecord decode(const char* p);
    QByteArray encode() const; // the last six bytes zero
};

struct UserLoanCountRecord
{
    static constexpr int kSize = 8;
    static constexpr int kCountOffset = 0;
    static constexpr int kRestOffset = 2;

    int16_t count = 0;
    std::array<char, 6> rest{};

    static UserLoanCountRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const;
};

} // namespace lending
