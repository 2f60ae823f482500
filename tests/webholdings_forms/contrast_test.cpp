// Web holdings registration's texts read in every style, a dark one too: the window and every panel
// it shows.
#include "programs/lv41websyozou/profile.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"
#include "tests/webholdings_forms/dialog_walk.h"
#include "webholdings/forms/create_forms.h"

namespace {

using WebContrast = testsupport::StyledProgramWindows<lv41websyozou::Profile>;

TEST_P(WebContrast, TheWindowAndItsPanelsReadInEveryStyle)
{
    ASSERT_NE(start(webholdings::CreateForms, {QStringLiteral("55")}), nullptr);
    testsupport::expectReadableThroughout(*this, webholdingsforms::forEachDialogOfWebHoldings);
}

INSTANTIATE_TEST_SUITE_P(Styles, WebContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
