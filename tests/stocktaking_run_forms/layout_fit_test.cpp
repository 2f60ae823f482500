// The stocktaking run shows its controls whole at its design size on the sample tree's medium.
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "tests/stocktaking_run_forms/scan_dialog_layout.h"
#include "tests/support/sample_windows.h"

namespace {

using RunLayoutFit = testsupport::ProgramWindows<ztenkenrun::Profile>;

TEST_F(RunLayoutFit, TheScanningDialogShowsItsControlsWhole)
{
    auto* dialog = qobject_cast<stocktaking_run::TTenkenDialog*>(start(stocktaking_run::CreateForms, {}));
    ASSERT_NE(dialog, nullptr);
    testsupport::PlacementWalk walk(stocktakingrunforms::kScanDialogPlacementExemptions);
    stocktakingrunforms::lookAtScanDialog(walk, *dialog);
    walk.finish();
}

} // namespace
