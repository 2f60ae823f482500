// The scanning dialog's basic information opens on the first click of 「詳細」 and stands at the
// design's heights at any size of the dialog.
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"
#include "stocktaking_run/forms/scan_dialog.h"
#include "tests/support/design_placements.h"

namespace {

using namespace testsupport;

class RunDesignPlacements : public ProgramWindows<ztenkenrun::Profile>
{
protected:
    void expectPlacements(bool atSavedSize = false)
    {
        auto* dialog = qobject_cast<stocktaking_run::TTenkenDialog*>(start(stocktaking_run::CreateForms, {}));
        ASSERT_NE(dialog, nullptr);
        if (atSavedSize) expectOpenedAtAnotherSize(dialog);
        expectRunTimePlacements({
            {"the basic information",
             [=]() -> QWidget* { return dialog; },
             {{"opened", [=] { dialog->LsyousaiClick(); }, {{"Psyousai", {0, 0, 828, 176}}}},
              {"closed", [=] { dialog->LsyousaiClick(); }, {{"Psyousai", {0, 0, 828, 31}}}}}},
        });
    }
};

TEST_F(RunDesignPlacements, StayTheDesignsThroughAZoomAndBack)
{
    expectPlacements();
}

TEST_F(RunDesignPlacements, StayTheDesignsInADialogOpenedAtItsSavedSize)
{
    saveLayoutBeforeStart(*this, 3, {"700", "430", "10", "20"});
    expectPlacements(true);
}

} // namespace
