/*
 * Turns the raw data of one holding, a tagged record text and a lending block, into a
 * StocktakeRecord. The LoanState from loanStateAt goes with the record text into
 * DeriveStocktakeRecord, which starts from a blank record, lets FillStocktakeRecord parse the
 * fields and then derives the provisional code from the result. Text that does not parse ends as a
 * default value, not as an error.
 */
#include "stocktaking/derivation.h"

#include "platform/atoi.h"
#include "platform/commatext.h"

namespace stocktaking {

namespace {

constexpr int kLendingRecordSize = 32;
constexpr int kLendingFlagOffset = 23;
constexpr int kReservationFlagOffset = 24;

// A slash anywhere wins over a dot, even an earlier one; -1 when the text has neither.
int separatorAt(QStringView text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) return int(slash);
    return int(text.indexOf(QLatin1Char('.')));
}

// The leading integer stored by its low 16 bits.
int16_t low16(QStringView text)
{
    return int16_t(uint16_t(uint32_t(platform::cAtoi(text))));
}

} // namespace

LoanState loanStateAt(LendingBlockRead status, const QByteArray& bytes, int records, int slot)
{
    LoanState loan;
    if (status == LendingBlockRead::Missing) return loan;
    if (status != LendingBlockRead::Read) {
        loan.flag = kLoanBlockUnopened;
        return loan;
    }
    // The whole 32-byte record must be present: slot 999 needs at least 32000 bytes. The sum is
    // done in 64 bits so that a large slot cannot overflow it.
    if (slot >= records || (qint64(slot) + 1) * kLendingRecordSize > bytes.size()) {
        loan.flag = kLoanRecordShort;
        return loan;
    }
    const char* p = bytes.constData() + slot * kLendingRecordSize;
    loan.flag = uint8_t(p[kLendingFlagOffset]);
    loan.reservation = uint8_t(p[kReservationFlagOffset]);
    return loan;
}

// The record changes only when both parts are accepted, so a bad date keeps the earlier values.
// "2005/04/12" gives at = 4, year 2005, rest "04/12" and month 4. A second separator is required:
// "2005/4" sets nothing.
void ParseReceiptDate(QStringView value, StocktakeRecord& record)
{
    const int at = separatorAt(value);
    if (at < 0) return;
    const int year = platform::cAtoi(value.left(at));
    if (year < 1950 || year > 2050) return;
    const QStringView rest = value.mid(at + 1, 6);
    const int monthAt = separatorAt(rest);
    if (monthAt < 0) return;
    const int month = platform::cAtoi(rest.left(monthAt));
    if (month < 0 || month > 12) return;
    record.receiptYear = int16_t(year);
    record.receiptMonth = uint8_t(month);
}

int classDivisionOf(QStringView value)
{
    // 10 stands for an unknown division and later makes the record provisional.
    if (value.isEmpty()) return 10;
    const QChar first = value.front();
    if (first == QLatin1Char('E') || first == QLatin1Char('C')) return 7;
    if (first == QLatin1Char('K')) {
        // The leading 0 lets a bare "K" parse as 0, which gives 10. "K913" becomes "0913", so 913
        // / 100 = 9.
        const int n = platform::cAtoi(QLatin1Char('0') + value.mid(1).toString());
        return n == 0 ? 10 : n / 100;
    }
    return platform::cAtoi(value) / 100;
}

// The result is an index into the location list, whose first two entries are "0a" and "0b".
// Numbers therefore move up by one: "1" gives 2, the first entry after those two. Results above
// 100 fall back to 0.
int locationOf(QStringView value)
{
    int location;
    if (value.size() < 2)
        location = platform::cAtoi(value) + 1;
    else if (value.startsWith(u"0a"))
        location = 0;
    else if (value.startsWith(u"0b"))
        location = 1;
    else
        location = platform::cAtoi(value) + 1;
    return location > 100 ? 0 : location;
}

void FillStocktakeRecord(StocktakeRecord& r, QStringView text)
{
    // Defaults go in first because a tag may be absent. When a tag occurs twice, the later field
    // overwrites the earlier one.
    r.publicationYear = r.receiptYear = r.expenseItem = r.materialType = 0;
    r.acquisitionKind = r.separatePlacement = r.duplicateGroup = r.copyNumber = 0;
    r.classDivision = 10;
    r.location = r.receiptMonth = r.itemState = 0;
    platform::forEachCommaField(text, [&r](QStringView e) {
        if (e.size() < 2 || e[0] != QLatin1Char('$')) return;
        const QStringView value = e.mid(2);
        switch (e[1].unicode()) {
        case 'U': {
            const QStringView v = value.left(1);
            r.itemState = v == u"1" ? 1 : v == u"2" ? 2 : 0;
            break;
        }
        case 'b':
            r.classDivision = uint8_t(classDivisionOf(value.left(6)));
            break;
        case 'Y':
            r.expenseItem = low16(value.left(3));
            break;
        case 'y':
            r.acquisitionKind = low16(value.left(3));
            break;
        case 'u':
            ParseReceiptDate(value.left(10), r);
            break;
        case 'B':
            r.separatePlacement = low16(value.left(3));
            break;
        case 'Z':
            r.location = uint8_t(locationOf(value.left(10)));
            break;
        case 'R':
            r.duplicateGroup = low16(value.left(4));
            break;
        case 'r':
            r.copyNumber = low16(value.left(4));
            break;
        case 'q':
            r.materialType = low16(value.left(3));
            break;
        case 'p':
            r.publicationYear = low16(value.left(4));
            break;
        default:
            break;
        }
    });
}

StocktakeRecord DeriveStocktakeRecord(int block, int slot, int8_t publicationLevel, int8_t sent,
                                      BiblioRead biblioResult, QStringView recordText, const LoanState& loan)
{
    // The blank values stay in the bibliographic fields when the record was not read, and the
    // provisional tests below then work on them.
    StocktakeRecord r = StocktakeRecord::blank();
    // A failure result, or a stored flag of 128 or more, read as a signed byte is below 0.
    const int8_t lending = int8_t(uint8_t(loan.flag));
    r.block = int16_t(block);
    r.slotMinusOne = int16_t(slot - 1);
    r.publicationLevel = uint8_t(publicationLevel);
    r.sentFlag = uint8_t(sent);
    if (biblioResult == BiblioRead::Read) FillStocktakeRecord(r, recordText);
    r.biblioRead = int8_t(biblioResult);
    r.lendingFlag = lending < 0 ? 0 : uint8_t(lending);
    r.reservationFlag = uint8_t(loan.reservation);
    uint8_t provisional = 0;
    // The order of these tests is the priority, as a later match overwrites an earlier one. A
    // record with receipt year 0 and class division 10 first gets 1 and ends with 3.
    if (r.receiptYear == 0) provisional = 1;
    if (r.receiptMonth == 0) provisional = 1;
    if (r.expenseItem == 0) provisional = 2;
    if (r.classDivision == 10) provisional = 3;
    r.provisional = provisional;
    r.checked = 0;
    return r;
}

} // namespace stocktaking
