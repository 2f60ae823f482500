// The pupil class update shows its texts whole at its design size on the sample tree: the window
// and every panel it opens.
#include "classupdate/forms/create_forms.h"
#include "programs/lv41upuser/profile.h"
#include "tests/classupdate_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using ClassUpdateTextFit = testsupport::StyledProgramWindows<lv41upuser::Profile>;

TEST_P(ClassUpdateTextFit, TheWindowAndItsPanelsShowTheirTextsWhole)
{
    ASSERT_NE(start(classupdate::CreateForms, {QStringLiteral("65")}), nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    classupdateforms::forEachDialogOfClassUpdate(
        *this, [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, {});
}

INSTANTIATE_TEST_SUITE_P(Styles, ClassUpdateTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
