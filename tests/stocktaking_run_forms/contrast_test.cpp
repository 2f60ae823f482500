// The stocktaking run's texts read in every style, a dark one too, in each state of its scanning
// dialog (its warnings and lock notice among them).
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "tests/stocktaking_run_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using RunContrast = testsupport::StyledProgramWindows<ztenkenrun::Profile>;

TEST_P(RunContrast, TheScanningDialogReadsInEveryStyle)
{
    ASSERT_NE(start(stocktaking_run::CreateForms, {}), nullptr);
    testsupport::expectReadableThroughout(*this, stocktakingrunforms::forEachDialogOfStocktakingRun);
}

INSTANTIATE_TEST_SUITE_P(Styles, RunContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
