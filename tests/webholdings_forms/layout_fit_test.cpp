// Web holdings registration shows its controls whole at its design size on the sample tree: the
// window and every panel it shows.
#include "programs/lv41websyozou/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"
#include "tests/webholdings_forms/dialog_walk.h"
#include "webholdings/forms/create_forms.h"

namespace {

const QString kMain = QStringLiteral("webholdings::TMainForm");

// Each panel over the list stands there while it is shown.
const QList<testsupport::PlacementExemption> kWebPlacementExemptions = {
    {kMain, {}, "under Psyorityuu", "the extraction's progress stands over the list while it runs"},
    {kMain, {}, "under Pwebsousin", "the send's progress stands over the list while it runs"},
    {kMain, {}, "under Poption", "the administration panel stands over the window while it is open"},
};

using WebLayoutFit = testsupport::StyledProgramWindows<lv41websyozou::Profile>;

TEST_P(WebLayoutFit, TheWindowAndItsPanelsShowTheirControlsWhole)
{
    ASSERT_NE(start(webholdings::CreateForms, {QStringLiteral("55")}), nullptr);
    testsupport::PlacementWalk walk(kWebPlacementExemptions);
    lookAtForms(walk);
    webholdingsforms::forEachDialogOfWebHoldings(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, WebLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
