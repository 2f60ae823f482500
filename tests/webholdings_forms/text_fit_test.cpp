// Web holdings registration shows its texts whole at its design size on the sample tree.
#include "programs/lv41websyozou/profile.h"
#include "tests/support/sample_windows.h"
#include "webholdings/forms/create_forms.h"

namespace {

using WebTextFit = testsupport::ProgramWindows<lv41websyozou::Profile>;

TEST_F(WebTextFit, TheWindowShowsItsTextsWhole)
{
    ASSERT_NE(start(webholdings::CreateForms, {QStringLiteral("55")}), nullptr);
    expectFormsFit();
}

} // namespace
