#pragma once
// LendingRun, the lending window's data of one run, shared by its tabs and panels: the context,
// the statistics record, the scanned LoanStore, the shown loan rows with their filter, the
// per-patron rows and the reservation files. rescan() scans again, announces it, and then announces
// the views asked for as stale, always in the one order of View, so no caller picks its own order.
//
//   run.rescan(LendingRun::ScannedRows | LendingRun::LoanRows);
#include "lending/environment.h"
#include "lending/lending_stats.h"
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/patron_grid.h"
#include "lending/reservations.h"

#include <QFlags>
#include <QList>
#include <QObject>

#include <array>

namespace lending {

class LendingRun : public QObject
{
    Q_OBJECT
public:
    // The views a scan can leave stale, in the order they are refreshed.
    enum View {
        ScannedRows = 0x01,       // the loan grid's rows as the scan found them (ShowScannedRows)
        LoanRows = 0x02,          // the loan grid shows its rows, their count and the ticked buttons
        HeadingTotals = 0x04,     // the heading's totals
        ReservationCounts = 0x08, // the reservation tab's counts
        PatronGrid = 0x10,        // the per-patron grid, rebuilt from the store
        ReservationLists = 0x20,  // the reservation tab's file list and number boxes, with the counts
    };
    Q_ENUM(View)
    Q_DECLARE_FLAGS(Views, View)
    static constexpr std::array<View, 6> kViewOrder = {ScannedRows,       LoanRows,   HeadingTotals,
                                                       ReservationCounts, PatronGrid, ReservationLists};

    // ScanLendingState with the reserved items as showsReserved says, scanned(), then
    // refresh(views, statsRead).
    void rescan(Views views = {}, StatsRead statsRead = StatsRead::Ok);
    // stale() for each view asked for, in the order of kViewOrder; `statsRead` is what checkStats
    // gave (StatsRead::Ok when not asked).
    void refresh(Views views, StatsRead statsRead = StatsRead::Ok);
    // ReadLendingStatsAfterReturns into the run's buffer; a record read short is reported. Its result.
    StatsRead checkStats(int returned);

    bool showsReserved = false; // the loan tab's CByohiki

    LendingContext context;
    LendingStatsRecord stats;
    LoanStore store;
    LoanGrid grid;
    LoanFilter filter;
    QList<PatronGridRow> patronRows;
    ReservationFiles reservationFiles;

Q_SIGNALS:
    void scanned(); // the store holds a new scan
    void stale(lending::LendingRun::View view, lending::StatsRead statsRead);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LendingRun::Views)

} // namespace lending
