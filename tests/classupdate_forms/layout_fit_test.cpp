// The pupil class update shows its controls whole at its design size on the sample tree: at start
// under its start panel, and with every panel it opens.
#include "classupdate/forms/create_forms.h"
#include "programs/lv41upuser/profile.h"
#include "tests/classupdate_forms/dialog_walk.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

namespace {

const QString kMain = QStringLiteral("classupdate::TMainForm");

const QList<testsupport::PlacementExemption> kClassUpdatePlacementExemptions = {
    {kMain, {}, "under Pkidou", "the start panel stands over the main panel until the user goes on"},
    {kMain, {}, "under Prestore", "the restore instructions stand over the window while they are open"},
    {kMain, {}, "under Pclassname2", "the class-name editor stands over the main panel while it is open"},
    {kMain, {}, "under Pclose", "the closing panel stands over the main panel at the end"},
};

using ClassUpdateLayoutFit = testsupport::StyledProgramWindows<lv41upuser::Profile>;

TEST_P(ClassUpdateLayoutFit, TheWindowAndItsPanelsShowTheirControlsWhole)
{
    ASSERT_NE(start(classupdate::CreateForms, {QStringLiteral("65")}), nullptr);
    testsupport::PlacementWalk walk(kClassUpdatePlacementExemptions);
    lookAtForms(walk);
    classupdateforms::forEachDialogOfClassUpdate(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, ClassUpdateLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
