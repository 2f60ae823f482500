// The clock shows its texts whole at its design size on the sample tree: its face, the dialogs the
// program makes at start, and every panel and dialog its dial numbers open.
#include "clock/forms/create_forms.h"
#include "programs/lv41tokei/profile.h"
#include "tests/clock_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using ClockTextFit = testsupport::StyledProgramWindows<lv41tokei::Profile>;

TEST_P(ClockTextFit, EveryFormPanelAndDialogShowsItsTextsWhole)
{
    ASSERT_NE(start(tokei::CreateForms, {}), nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    clockforms::forEachDialogOfClock(*this,
                                     [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, {});
}

INSTANTIATE_TEST_SUITE_P(Styles, ClockTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
