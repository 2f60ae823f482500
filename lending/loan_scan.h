#pragma once
// The lending state scan: every Kbook_ block from 0 to the collection's last block is read whole;
// each item that is lent (or, with the reserved items shown, reserved) becomes a row of the loan
// list with its patron from the patron file and its title and prices from the short bibliographic
// record. On the way the scan counts reservations, loans and allocations, collects the reserved
// and allocated numbers for the reservation tab, and corrects the lending statistics record when
// its counts disagree with the records.
//
// Each patron file is read at most once per scan (cached by kind and ID), each LSYOSIn block
// opened at most once, each duplicate-group file parsed once. The rows are plain data: the window
// shows them through a model with one reset.
//
//   LoanStore store;
//   ScanLendingState(context, showReserved, stats, store);
#include "lending/environment.h"
#include "lending/lending_stats.h"
#include "lending/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

constexpr int kLoanColumns = 25;
constexpr int kMaxLoanRows = 5000;

// Columns of the loan grid SGdata.
enum LoanColumn {
    ColMark = 0,
    ColNumber = 1,
    ColRegistration = 2,
    ColTitle = 3,
    ColPatronId = 4,
    ColAffiliation = 5,
    ColName = 6,
    ColState = 7,
    ColLendingDate = 8,
    ColDueDate = 9,
    ColLoanCount = 10,
    ColReservationCount = 11,
    ColOrigin = 12,
    ColSortKey = 13,
    ColPatronKind = 14,
    ColMaterial = 15,
    ColClassification = 16,
    ColBlock = 17,
    ColSlot = 18,
    ColListPrice = 19,
    ColNetPrice = 20,
    ColGrossPrice = 21,
    ColGroup = 24,
};

// Headings of row 0.
QStringList loanGridHeadings();

// What ReadLoanPatron gives.
struct LoanPatron
{
    QString gradeText;
    int grade = 0;
    QString classText;
    int classNumber = 0;
    QString seatText;
    int seat = 0;
    QString name;
    QString sortKey; // AffiliationSortKey
};

enum class PatronRead {
    Read = 0,
    Unreadable = 9, // the file is missing or shorter than 6 lines (also for an ID not of ten ASCII digits)
    BadKind = -1,   // the kind is not 1, 2 or 3
};
[[nodiscard]] PatronRead ReadLoanPatron(int kind, const QString& patronId, const LendingContext& context,
                                        LoanPatron& out);
// The lines of a patron file read into `out` (what ReadLoanPatron does after reading the file).
void parseLoanPatron(int kind, const QStringList& lines, const LendingContext& context, LoanPatron& out);
// \WDORVAGYO\KASIDASI\<S|T|E><characters 5-6 of the ID>\<ID>; empty for an ID that is not standard.
QString loanPatronPath(int kind, const QString& patronId);

// What ReadLoanBiblio in mode 0 gives.
struct LoanBiblio
{
    QString title; // "書誌情報なし" when the record has no $T
    QString listPrice;
    QString netPrice;
    QString grossPrice;
    int material = 0;
    QString classification;
};
void parseLoanBiblio(QStringView recordText, LoanBiblio& out);
// Mode 0 fills `biblio`, mode 1 gives the whole record text.
enum class BiblioRead {
    Read = 0,
    NoBlock = -1,   // block missing (or no registration number)
    NotOpened = -2, // the block cannot be opened
    NotWhole = -3,  // mode 1 only: the record could not be read whole
};
[[nodiscard]] BiblioRead ReadLoanBiblio(int registrationNumber, int mode, LoanBiblio* biblio,
                                        QString* wholeText = nullptr);

// One listed row: its cells 1 to 24 as the loan grid shows them, and the record it came from, so
// that a return acts on the patron the record names.
struct LoanRow
{
    QString cells[kLoanColumns]; // [0] unused: the mark lives in the grid
    int registrationNumber = 0;
    LendingStateRecord record;
    bool patronRead = false;
    int grade = 0; // of a pupil whose file was read
    int classNumber = 0;
};

// PatronLoanList: one entry per patron with items out, kept sorted by its whole line
// "<AffiliationSortKey>,<patron ID>,0<row>,0<row>..." (rows counted from 1).
struct PatronLoan
{
    QString sortKey; // empty when the patron's file could not be read
    QString patronId;
    QList<int> rows;
    QString line() const;
};

// The scan's view of the statistics record.
struct StatsCheck
{
    StatsRead readStatus = StatsRead::Ok; // ReadLendingStats of the fresh copy
    LendingStatsRecord stored;
    bool reservationMismatch = false;
    bool lentMismatch = false;
    bool corrected = false; // a correction was marked (the correction panel is to be shown)
    StatsWrite writeResult = StatsWrite::NotTried; // WriteLendingStats
};

struct LoanStore
{
    QList<LoanRow> loans;         // LoanList, in scan order
    QList<PatronLoan> patrons;    // PatronLoanList, sorted
    int reservations = 0;         // records whose reservation flag is above 0
    int lent = 0;                 // records whose lending flag is not 0
    int allocations = 0;          // not lent, reservation state 2
    bool truncated = false;       // more rows than the grid holds were to be listed
    QStringList reservedNumbers;  // CByoList, CByoyakudatanum
    QStringList allocatedNumbers; // CBhikiList
    StatsCheck stats;
};

// The state text of a record (column 7): lending part, overdue part, reservation part; `groupFlags`
// is DuplicateGroupFlags for a group copy (ignored otherwise).
QString loanStateText(const LendingStateRecord& r, int32_t today, int groupFlags);

// ScanLendingState: ReadLoanRecords, CollatePatronLoans and ReconcileLendingStats in turn. `stats`
// is the window's buffer of the record: it receives the fresh copy read for the check (with the
// corrections when they were written).
void ScanLendingState(const LendingContext& context, bool showReserved, LendingStatsRecord& stats,
                      LoanStore& store);

// The reading step: `store` is emptied and receives the counts, the numbers, the rows and the
// patrons' entries, these in the order of their first rows. The statistics record is not read.
void ReadLoanRecords(const LendingContext& context, bool showReserved, LoanStore& store);
// The collating step: the entries in the collation order of their lines, equal lines in their order.
void CollatePatronLoans(QList<PatronLoan>& patrons);
// The checking step: the counts of `store` against a fresh copy of the statistics record, which
// is corrected and logged where they disagree (store.stats tells what was found and done).
void ReconcileLendingStats(const LendingContext& context, LendingStatsRecord& buffer, LoanStore& store);

} // namespace lending

// The rows and entries are moved as bytes when their lists grow.
Q_DECLARE_TYPEINFO(lending::LoanRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(lending::PatronLoan, Q_RELOCATABLE_TYPE);
