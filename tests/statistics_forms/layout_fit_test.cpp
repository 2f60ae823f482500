// Collection statistics shows its controls whole at its design size on the sample tree: every tab
// and every panel the window opens.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/statistics_forms/dialog_walk.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>

namespace {

const QString kMain = QStringLiteral("statistics::TMainForm");

// Each panel over the tabs stands there while it is open.
const QList<testsupport::PlacementExemption> kStatisticsPlacementExemptions = {
    {kMain, {}, "under Pznumlist", "the number list stands over the tabs while it is open"},
    {kMain, {}, "under Plastznum", "the last-number check stands over the tabs while it is open"},
    {kMain, {}, "under Pkousinrireki", "the build history stands over the tabs while it is open"},
};

using StatisticsLayoutFit = testsupport::StyledProgramWindows<lv41ztoukei::Profile>;

TEST_P(StatisticsLayoutFit, EveryTabAndPanelShowsItsControlsWhole)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    testsupport::PlacementWalk walk(kStatisticsPlacementExemptions);
    const auto look = [&](QWidget* w) { walk.look(w->window()); };
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
        testsupport::visitPages(*this, tabs, form, look);
    lookAtForms(walk);
    statisticsforms::forEachDialogOfStatistics(*this, look);
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, StatisticsLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
