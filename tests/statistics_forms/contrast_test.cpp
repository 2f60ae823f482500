// Collection statistics' texts read in every style, a dark one too: every tab, the tables a count of
// the sample's holdings fills with their fixed cells, and every panel the window opens.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/statistics_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using StatisticsContrast = testsupport::StyledProgramWindows<lv41ztoukei::Profile>;

TEST_P(StatisticsContrast, EveryTabAndPanelReadsInEveryStyle)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    testsupport::expectReadableThroughout(*this, statisticsforms::forEachDialogOfStatistics,
                                          form->findChildren<QTabWidget*>());
}

INSTANTIATE_TEST_SUITE_P(Styles, StatisticsContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
