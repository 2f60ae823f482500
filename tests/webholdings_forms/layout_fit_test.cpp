// Web holdings registration shows its controls whole at its design size on the sample tree.
#include "programs/lv41websyozou/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"
#include "webholdings/forms/create_forms.h"

namespace {

using WebLayoutFit = testsupport::ProgramWindows<lv41websyozou::Profile>;

TEST_F(WebLayoutFit, TheWindowShowsItsControlsWhole)
{
    ASSERT_NE(start(webholdings::CreateForms, {QStringLiteral("55")}), nullptr);
    testsupport::PlacementWalk walk;
    lookAtForms(walk);
    walk.finish();
}

} // namespace
