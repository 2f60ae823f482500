// The clock shows its texts whole at its design size on the sample tree: its face and the dialogs
// the program makes at start.
#include "clock/forms/create_forms.h"
#include "programs/lv41tokei/profile.h"
#include "tests/support/sample_windows.h"

namespace {

using ClockTextFit = testsupport::ProgramWindows<lv41tokei::Profile>;

TEST_F(ClockTextFit, EveryFormShowsItsTextsWhole)
{
    ASSERT_NE(start(tokei::CreateForms, {}), nullptr);
    expectFormsFit();
}

} // namespace
