// The stocktaking management window's run-time placements stay the design's at any size of their
// windows: the explanation panel's place at the start, the results dialog's menu widened and
// narrowed, the details dialog's panel minimised and restored, the scanning dialog's basic
// information opened and closed.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/main_form.h"
#include "stocktaking/forms/results_dialog.h"
#include "stocktaking_run/forms/scan_dialog.h"
#include "tests/support/design_placements.h"

namespace {

using namespace testsupport;

// Starts the program, drives its main form and three dialogs through their own click handlers, and
// compares named panels' rectangles with the design's after each step. Both tests share one
// helper, which starts the program itself, so anything that must affect the start has to be set up
// before it is called. One test uses the window as it opens by default, the other a window opened
// from a saved layout.
class StocktakingDesignPlacements : public ProgramWindows<lv41ztenken::Profile>
{
protected:
    void expectPlacements(bool atSavedSize = false)
    {
        auto* form =
            qobject_cast<stocktaking::TMainForm*>(start(stocktaking::CreateForms, {QStringLiteral("27")}));
        // Also stops here if the started window is of another class, since the cast then gives
        // null and the dialogs are fetched through this pointer.
        ASSERT_NE(form, nullptr);
        if (atSavedSize) expectOpenedAtAnotherSize(form);
        stocktaking::TKekkaDialog* results = form->resultsDialog();
        stocktaking::TSyousaiDialog* details = form->detailsDialog();
        stocktaking_run::TTenkenDialog* run = form->runDialog();
        // Returns a callable that shows the dialog only when asked; the inner lambda copies the
        // pointer because it outlives this call.
        auto shown = [](QWidget* dialog) {
            return [dialog]() -> QWidget* {
                if (!dialog->isVisible()) SampleWindows::show(dialog);
                return dialog;
            };
        };
        // Step order matters: BBoutputClick and LsyousaiClick each serve both directions, so the
        // first call must widen Pmenu to 360 and the second narrow it to 105.
        expectRunTimePlacements({
            {"the explanation panel",
             [form]() -> QWidget* { return form; },
             {{"as the start placed it", {}, {{"Psetumei", {161, 64, 540, 300}}}}}},
            {"the results dialog's menu",
             shown(results),
             {{"widened", [=] { results->BBoutputClick(); }, {{"Pmenu", {0, 0, 360, 548}}}},
              {"narrowed", [=] { results->BBoutputClick(); }, {{"Pmenu", {0, 0, 105, 548}}}}}},
            {"the details dialog's panel",
             shown(details),
             {{"minimised", [=] { details->LpcloseClick(); }, {{"Psel", {170, 60, 610, 52}}}},
              {"restored", [=] { details->LpresizeClick(); }, {{"Psel", {170, 60, 610, 420}}}}}},
            {"the scanning dialog's basic information",
             shown(run),
             {{"opened", [=] { run->LsyousaiClick(); }, {{"Psyousai", {0, 0, 826, 176}}}},
              {"closed", [=] { run->LsyousaiClick(); }, {{"Psyousai", {0, 0, 826, 31}}}}}},
        });
        for (QWidget* dialog :
             {static_cast<QWidget*>(results), static_cast<QWidget*>(details), static_cast<QWidget*>(run)})
            dialog->hide();
    }
};

TEST_F(StocktakingDesignPlacements, StayTheDesignsThroughAZoomAndBack)
{
    expectPlacements();
}

TEST_F(StocktakingDesignPlacements, StayTheDesignsInAWindowOpenedAtItsSavedSize)
{
    // Must come before expectPlacements, which starts the program.
    saveLayoutBeforeStart(*this, 1, {"600", "400", "10", "20"});
    expectPlacements(true);
}

} // namespace
