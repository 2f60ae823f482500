// The pupil class update shows its controls whole at its design size on the sample tree: at start
// under its start panel, with the restore instructions, after continuing, and with the closing
// panel.
#include "classupdate/forms/create_forms.h"
#include "classupdate/forms/main_form.h"
#include "programs/lv41upuser/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

namespace {

const QString kMain = QStringLiteral("classupdate::TMainForm");

const QList<testsupport::PlacementExemption> kClassUpdatePlacementExemptions = {
    {kMain, {}, "under Pkidou", "the start panel stands over the main panel until the user goes on"},
    {kMain, {}, "under Prestore", "the restore instructions stand over the window while they are open"},
    {kMain, {}, "under Pclose", "the closing panel stands over the main panel at the end"},
};

using ClassUpdateLayoutFit = testsupport::ProgramWindows<lv41upuser::Profile>;

TEST_F(ClassUpdateLayoutFit, EveryStepOfTheWindowShowsItsControlsWhole)
{
    auto* form =
        qobject_cast<classupdate::TMainForm*>(start(classupdate::CreateForms, {QStringLiteral("65")}));
    ASSERT_NE(form, nullptr);
    testsupport::PlacementWalk walk(kClassUpdatePlacementExemptions);
    walk.look(form);
    form->LrestoreClick();
    settle();
    walk.look(form);
    form->LclosePresClick();
    form->BkeizokuClick();
    settle();
    walk.look(form);
    form->BBcloseClick(); // the first request to close shows the closing panel
    settle();
    ASSERT_TRUE(form->isVisible());
    walk.look(form);
    walk.finish();
}

} // namespace
