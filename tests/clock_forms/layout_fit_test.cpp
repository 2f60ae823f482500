// The clock shows its controls whole at its design size on the sample tree: its face, the dialogs
// the program makes at start, and every panel and dialog its dial numbers open.
#include "clock/forms/create_forms.h"
#include "programs/lv41tokei/profile.h"
#include "tests/clock_forms/dialog_walk.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

namespace {

const QList<testsupport::PlacementExemption> kClockPlacementExemptions = {
    {"tokei::TMainForm", "SPtokei", "under Pdate", "the date panel lies over the face's lower left"},
    {"tokei::TMainForm", "SPtokei", "under Ldate", "the folded date lies on the face"},
    {"tokei::TMainForm", "Lhour", "under Ptmode", "the timer's direction lies over the hour display"},
    {"tokei::TMainForm", "Lhourunit", "under Ptmode", "the timer's direction lies over the hour display"},
};

using ClockLayoutFit = testsupport::StyledProgramWindows<lv41tokei::Profile>;

TEST_P(ClockLayoutFit, EveryFormPanelAndDialogShowsItsControlsWhole)
{
    ASSERT_NE(start(tokei::CreateForms, {}), nullptr);
    testsupport::PlacementWalk walk(kClockPlacementExemptions);
    lookAtForms(walk);
    clockforms::forEachDialogOfClock(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, ClockLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
