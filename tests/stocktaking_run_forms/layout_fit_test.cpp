// The stocktaking run shows its controls whole at its design size on the sample tree's medium, in
// each state of its scanning dialog.
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "tests/stocktaking_run_forms/dialog_walk.h"
#include "tests/stocktaking_run_forms/scan_dialog_layout.h"
#include "tests/support/sample_windows.h"

namespace {

using RunLayoutFit = testsupport::StyledProgramWindows<ztenkenrun::Profile>;

TEST_P(RunLayoutFit, TheScanningDialogShowsItsControlsWhole)
{
    ASSERT_NE(start(stocktaking_run::CreateForms, {}), nullptr);
    testsupport::PlacementWalk walk(stocktakingrunforms::kScanDialogPlacementExemptions);
    {
        const testsupport::ReducedState closed = stocktakingrunforms::informationPanelClosed();
        lookAtForms(walk); // the dialog as the program opens it
    }
    stocktakingrunforms::forEachDialogOfStocktakingRun(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, RunLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
