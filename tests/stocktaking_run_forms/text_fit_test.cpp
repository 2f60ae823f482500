// The stocktaking run shows its texts whole at its design size on the sample tree's medium.
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "tests/support/sample_windows.h"

namespace {

using RunTextFit = testsupport::ProgramWindows<ztenkenrun::Profile>;

TEST_F(RunTextFit, TheScanningDialogShowsItsTextsWhole)
{
    ASSERT_NE(start(stocktaking_run::CreateForms, {}), nullptr);
    expectFormsFit();
}

} // namespace
