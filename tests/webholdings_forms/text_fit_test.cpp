// Web holdings registration shows its texts whole at its design size on the sample tree: the
// window and every panel it shows.
#include "programs/lv41websyozou/profile.h"
#include "tests/support/sample_windows.h"
#include "tests/webholdings_forms/dialog_walk.h"
#include "webholdings/forms/create_forms.h"

namespace {

using WebTextFit = testsupport::StyledProgramWindows<lv41websyozou::Profile>;

TEST_P(WebTextFit, TheWindowAndItsPanelsShowTheirTextsWhole)
{
    ASSERT_NE(start(webholdings::CreateForms, {QStringLiteral("55")}), nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    webholdingsforms::forEachDialogOfWebHoldings(
        *this, [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, {});
}

INSTANTIATE_TEST_SUITE_P(Styles, WebTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
