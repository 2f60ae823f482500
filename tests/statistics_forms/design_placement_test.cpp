// The statistics window's class grid, sized by the window after each rescale, stands at the
// design's rectangle times the window's factors, and its fitted labels show their texts whole.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/support/design_placements.h"

namespace {

using namespace testsupport;

class StatisticsDesignPlacements : public ProgramWindows<lv41ztoukei::Profile>
{
protected:
    void expectPlacements(bool atSavedSize = false)
    {
        QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
        ASSERT_NE(form, nullptr);
        if (atSavedSize) expectOpenedAtAnotherSize(form);
        expectRunTimePlacements({
            {"the class grid",
             [form] { return form; },
             {{"as the window sized it", {}, {{"SGbtoukei", {8, 40, 764, 343}}}}}},
        });
    }
};

TEST_F(StatisticsDesignPlacements, StayTheDesignsThroughAZoomAndBack)
{
    expectPlacements();
}

TEST_F(StatisticsDesignPlacements, StayTheDesignsInAWindowOpenedAtItsSavedSize)
{
    saveLayoutBeforeStart(*this, 1, {"720", "480", "10", "20"});
    expectPlacements(true);
}

} // namespace
