// The clock shows its controls whole at its design size on the sample tree: its face and the
// dialogs the program makes at start.
#include "clock/forms/create_forms.h"
#include "programs/lv41tokei/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

namespace {

const QList<testsupport::PlacementExemption> kClockPlacementExemptions = {
    {"tokei::TMainForm", "SPtokei", "under Pdate", "the date panel lies over the face's lower left"},
};

using ClockLayoutFit = testsupport::ProgramWindows<lv41tokei::Profile>;

TEST_F(ClockLayoutFit, EveryFormShowsItsControlsWhole)
{
    ASSERT_NE(start(tokei::CreateForms, {}), nullptr);
    testsupport::PlacementWalk walk(kClockPlacementExemptions);
    lookAtForms(walk);
    walk.finish();
}

} // namespace
