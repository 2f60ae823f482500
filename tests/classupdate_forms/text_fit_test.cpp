// The pupil class update shows its texts whole at its design size on the sample tree.
#include "classupdate/forms/create_forms.h"
#include "programs/lv41upuser/profile.h"
#include "tests/support/sample_windows.h"

namespace {

using ClassUpdateTextFit = testsupport::ProgramWindows<lv41upuser::Profile>;

TEST_F(ClassUpdateTextFit, TheWindowShowsItsTextsWhole)
{
    ASSERT_NE(start(classupdate::CreateForms, {QStringLiteral("65")}), nullptr);
    expectFormsFit();
}

} // namespace
