// The lending window's run-time placements stay the design's at any size of the window: the
// mismatch panel shrunk and restored, the correction panel opened.
#include "lending/forms/correction_panel.h"
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "lending/forms/reservation_tab.h"
#include "programs/lv41tien/profile.h"
#include "tests/support/design_placements.h"

namespace {

using lending::TMainForm;
using namespace testsupport;

// Starts the lending window and compares the frames of its movable panels with the design's
// coordinates.
class LendingDesignPlacements : public ProgramWindows<lv41tien::Profile>
{
protected:
    // LchsizeClick is a toggle, so the first call shrinks the mismatch panel to a width of 150 and
    // the second brings back 916. The two steps must stay in this order and start from the full
    // size.
    void expectPlacements(bool atSavedSize = false)
    {
        auto* form = qobject_cast<TMainForm*>(start(lending::CreateForms, {QStringLiteral("31")}));
        ASSERT_NE(form, nullptr);
        if (atSavedSize) expectOpenedAtAnotherSize(form);
        auto window = [form]() -> QWidget* { return form; };
        lending::ReservationTab* reservations = form->reservationTab();
        lending::CorrectionPanel* correction = form->correctionPanel();
        expectRunTimePlacements({
            {"the mismatch panel",
             window,
             {{"shrunk", [=] { reservations->LchsizeClick(); }, {{"Pyonumerr", {8, 300, 150, 110}}}},
              {"restored", [=] { reservations->LchsizeClick(); }, {{"Pyonumerr", {8, 300, 916, 110}}}}}},
            {"the correction panel",
             window,
             {{"opened",
               [=] {
                   // The panel is shown before it is opened, since its frame is compared only
                   // after the opening has resized it.
                   correction->show();
                   correction->LopenPsyuuseiClick();
               },
               {{"Pkasidatasyuusei", {222, 3, 504, 583}}}}}},
        });
    }
};

TEST_F(LendingDesignPlacements, StayTheDesignsThroughAZoomAndBack)
{
    expectPlacements();
}

TEST_F(LendingDesignPlacements, StayTheDesignsInAWindowOpenedAtItsSavedSize)
{
    // The layout has to be stored before expectPlacements starts the window, because a saved size
    // is taken up on opening.
    saveLayoutBeforeStart(*this, 1, {"720", "480", "10", "20"});
    // True also checks that the window really opened at another size, without which the placements
    // would prove nothing new.
    expectPlacements(true);
}

} // namespace
