// Collection statistics shows its texts whole at its design size on the sample tree: every tab,
// the tables a count of the sample's holdings fills, and every panel the window opens.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/statistics_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>

namespace {

// What the design itself gives less room than the design's font needs: the longest material kind
// of the sample as a column head of the two-item count, in a column of the grids' default width.
const QList<testsupport::FitExemption> kStatisticsExemptions = {
    {"statistics::TMainForm", "SGotoukei/QTableView column 7", "4,視聴覚資料"},
};

using StatisticsTextFit = testsupport::StyledProgramWindows<lv41ztoukei::Profile>;

TEST_P(StatisticsTextFit, EveryTabAndPanelShowsItsTextsWhole)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    QList<testsupport::TextMisfit> misfits;
    auto check = [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); };
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
        testsupport::visitPages(*this, tabs, form, check);
    misfits << formsMisfits();
    statisticsforms::forEachDialogOfStatistics(*this, check);
    testsupport::expectOnlyExempted(misfits, kStatisticsExemptions);
}

INSTANTIATE_TEST_SUITE_P(Styles, StatisticsTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
