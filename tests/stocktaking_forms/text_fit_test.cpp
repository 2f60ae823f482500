// Stocktaking management shows its texts whole at its design size on the sample tree and its
// media: the main window after a survey, the run, results and details dialogs it makes.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/main_form.h"
#include "stocktaking/forms/results_dialog.h"
#include "stocktaking_run/forms/scan_dialog.h"
#include "tests/support/sample_windows.h"

namespace {

using StocktakingTextFit = testsupport::ProgramWindows<lv41ztenken::Profile>;

TEST_F(StocktakingTextFit, EveryFormShowsItsTextsWhole)
{
    auto* form =
        qobject_cast<stocktaking::TMainForm*>(start(stocktaking::CreateForms, {QStringLiteral("27")}));
    ASSERT_NE(form, nullptr);
    form->BcheckClick();
    settle();
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{form->runDialog(), form->resultsDialog(), form->detailsDialog()})
        if (dialog) forms << dialog;
    expectFormsFit();
    forms.resize(1); // the dialogs are the window's
}

} // namespace
