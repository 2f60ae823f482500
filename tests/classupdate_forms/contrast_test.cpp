// The pupil class update's texts read in every style, a dark one too: the window and every panel it
// opens.
#include "classupdate/forms/create_forms.h"
#include "programs/lv41upuser/profile.h"
#include "tests/classupdate_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using ClassUpdateContrast = testsupport::StyledProgramWindows<lv41upuser::Profile>;

TEST_P(ClassUpdateContrast, TheWindowAndItsPanelsReadInEveryStyle)
{
    ASSERT_NE(start(classupdate::CreateForms, {QStringLiteral("65")}), nullptr);
    testsupport::expectReadableThroughout(*this, classupdateforms::forEachDialogOfClassUpdate);
}

INSTANTIATE_TEST_SUITE_P(Styles, ClassUpdateContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
