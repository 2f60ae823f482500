// The stocktaking run shows its texts whole at its design size on the sample tree's medium, in
// each state of its scanning dialog.
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "tests/stocktaking_run_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using RunTextFit = testsupport::StyledProgramWindows<ztenkenrun::Profile>;

TEST_P(RunTextFit, TheScanningDialogShowsItsTextsWhole)
{
    ASSERT_NE(start(stocktaking_run::CreateForms, {}), nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    stocktakingrunforms::forEachDialogOfStocktakingRun(
        *this, [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, {});
}

INSTANTIATE_TEST_SUITE_P(Styles, RunTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
