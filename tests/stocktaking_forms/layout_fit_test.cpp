// Stocktaking management shows its controls whole at its design size on the sample tree and its
// media: the main window before and after a survey, the run, results and details dialogs it makes.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/main_form.h"
#include "stocktaking/forms/results_dialog.h"
#include "tests/stocktaking_run_forms/scan_dialog_layout.h"
#include "tests/support/sample_windows.h"

namespace {

using StocktakingLayoutFit = testsupport::ProgramWindows<lv41ztenken::Profile>;

TEST_F(StocktakingLayoutFit, TheWindowAndItsDialogsShowTheirControlsWhole)
{
    auto* form =
        qobject_cast<stocktaking::TMainForm*>(start(stocktaking::CreateForms, {QStringLiteral("27")}));
    ASSERT_NE(form, nullptr);
    testsupport::PlacementWalk walk(stocktakingrunforms::kScanDialogPlacementExemptions);
    walk.look(form);
    form->BcheckClick();
    settle();
    walk.look(form);
    ASSERT_NE(form->runDialog(), nullptr);
    show(form->runDialog());
    stocktakingrunforms::lookAtScanDialog(walk, *form->runDialog());
    form->runDialog()->hide();
    for (QWidget* dialog : std::initializer_list<QWidget*>{form->resultsDialog(), form->detailsDialog()})
        if (dialog) forms << dialog;
    lookAtForms(walk);
    forms.resize(1); // the dialogs are the window's
    walk.finish();
}

} // namespace
