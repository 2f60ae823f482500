#pragma once
// The StocktakeRecord of a registered holding, derived from its flag record, its short
// bibliographic record (the tagged fields $p $u $Y $q $y $B $R $r $b $Z $U, split as comma text and
// cut to fixed lengths) and its lending state record. The creation of a medium reads each source
// block once and hands the per-record results here: the bibliographic read result and the loan
// state.
#include "stocktaking_run/medium_files.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace stocktaking {

using stocktaking_run::StocktakeRecord;

// The read of a short or long bibliographic record; the record keeps the number (byte 20).
enum class BiblioRead {
    Read = 1,
    NoBlockFile = 0,
    CannotOpen = -1,
    BeyondEnd = -2, // the slot lies beyond the end of its block file
};

// The read of a lending block.
enum class LendingBlockRead { Read = 0, Missing = -1, Unopened = -2 };

// ReadLoanState's results beside a flag: -1 no lending block, 254 it cannot be opened, 253 the
// record lies beyond its end.
constexpr int kLoanBlockMissing = -1;
constexpr int kLoanBlockUnopened = 254;
constexpr int kLoanRecordShort = 253;

struct LoanState
{
    int flag = kLoanBlockMissing; // byte 23, or a failure result
    int reservation = 0;          // byte 24; 0 unless the record was read
};

// The loan state of slot `slot` from a lending block read as `status` says; `records` the whole
// records read into `bytes`.
LoanState loanStateAt(LendingBlockRead status, const QByteArray& bytes, int records, int slot);

// Sets year and month from a "$u" value when both parse (year 1950 to 2050, month 0 to 12).
void ParseReceiptDate(QStringView value, StocktakeRecord& record);
// The classification division of a "$b" value (already cut to six units).
int classDivisionOf(QStringView value);
// The location of a "$Z" value (already cut to ten units).
int locationOf(QStringView value);
// Fills the bibliographic fields (offsets 4 to 19 and 24 to 27) from the record text.
void FillStocktakeRecord(StocktakeRecord& record, QStringView text);

// The record of registered holding n at slot `slot` of block `block`. `publicationLevel` and `sent`
// are bytes 33 and 34 of its flag record.
StocktakeRecord DeriveStocktakeRecord(int block, int slot, int8_t publicationLevel, int8_t sent,
                                      BiblioRead biblioResult, QStringView recordText, const LoanState& loan);

} // namespace stocktaking
