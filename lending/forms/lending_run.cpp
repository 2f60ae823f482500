#include "lending/forms/lending_run.h"

#include "foundation/prompter.h"

#include <bit>

namespace lending {

namespace {

// Each view is one bit, and kViewOrder lists them from the lowest.
std::size_t slotOf(LendingRun::View view)
{
    return std::size_t(std::countr_zero(unsigned(view)));
}

} // namespace

void LendingRun::setRefresh(View view, Refresh refresh)
{
    m_refresh[slotOf(view)] = std::move(refresh);
}

const LendingRun::Refresh& LendingRun::refreshOf(View view) const
{
    return m_refresh[slotOf(view)];
}

void LendingRun::rescan(Views views, int statsRead)
{
    ScanLendingState(context, showsReserved && showsReserved(), stats, store);
    if (onScanned) onScanned();
    refresh(views, statsRead);
}

void LendingRun::refresh(Views views, int statsRead) const
{
    for (std::size_t i = 0; i < kViewOrder.size(); ++i)
        if (views.testFlag(kViewOrder[i]) && m_refresh[i]) m_refresh[i](statsRead);
}

int LendingRun::checkStats(int returned)
{
    const int result = CheckLendingStats(context.dates.fiscalYear, returned, stats);
    if (result == StatsShort)
        foundation::Prompter::current().showMessage(QStringLiteral("貸出統計データ（kasi_info.") +
                                                    QString::number(context.dates.fiscalYear) +
                                                    QStringLiteral("）を最後まで読み込めませんでした！\n"
                                                                   "貸出統計の表示と修正は行いません。"));
    return result;
}

} // namespace lending
