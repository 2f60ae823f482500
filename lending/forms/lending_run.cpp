/*
 * Scans the lending state into the run's own members and then announces it, scanned() first and
 * one stale() for each view asked for after that, so a listener finds the new data in place when
 * it is told.
 */
#include "lending/forms/lending_run.h"

#include "foundation/prompter.h"

namespace lending {

void LendingRun::rescan(Views views, StatsRead statsRead)
{
    ScanLendingState(context, showsReserved, stats, store);
    Q_EMIT scanned();
    refresh(views, statsRead);
}

void LendingRun::refresh(Views views, StatsRead statsRead)
{
    for (View view : kViewOrder)
        if (views.testFlag(view)) Q_EMIT stale(view, statsRead);
}

StatsRead LendingRun::checkStats(int returned)
{
    const StatsRead result = ReadLendingStatsAfterReturns(context.dates.fiscalYear, returned, stats);
    // Results other than Short go back without a message.
    if (result == StatsRead::Short)
        foundation::Prompter::current().showMessage(QStringLiteral("貸出統計データ（kasi_info.") +
                                                    QString::number(context.dates.fiscalYear) +
                                                    QStringLiteral("）を最後まで読み込めませんでした！\n"
                                                                   "貸出統計の表示と修正は行いません。"));
    return result;
}

} // namespace lending
