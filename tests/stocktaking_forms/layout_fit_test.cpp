// Stocktaking management shows its controls whole at its design size on the sample tree and its
// media: the main window, the dialogs it makes at start, and every panel and dialog it opens.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "tests/stocktaking_forms/dialog_walk.h"
#include "tests/stocktaking_run_forms/scan_dialog_layout.h"
#include "tests/support/sample_windows.h"

namespace {

// What stocktaking management's own windows lay over others on purpose.
QList<testsupport::PlacementExemption> stocktakingPlacementExemptions()
{
    const QString main = QStringLiteral("stocktaking::TMainForm");
    const QString results = QStringLiteral("stocktaking::TKekkaDialog");
    const QString details = QStringLiteral("stocktaking::TSyousaiDialog");
    QList<testsupport::PlacementExemption> e = {
        {main, {}, "under Psetumei", "the explanation stands over the window while it is open"},
        {main, {}, "under Pkousinrireki", "the build history stands over the window while it is open"},
        {results, {}, "under Pmenu", "the menu widened to a side panel stands over the tally"},
        {results, {}, "under Psyuukei2", "the comparison panel stands over the data panel"},
        {details, "SGdata", "under SGdata2",
         "the extraction grid lies over the detail grid once it is filled"},
        {details, {}, "under Psel", "the extraction panel stands over the grids while it is open"},
    };
    return e << stocktakingrunforms::kScanDialogPlacementExemptions;
}

using StocktakingLayoutFit = testsupport::StyledProgramWindows<lv41ztenken::Profile>;

TEST_P(StocktakingLayoutFit, EveryFormPanelAndDialogShowsItsControlsWhole)
{
    ASSERT_NE(start(stocktaking::CreateForms, {QStringLiteral("27")}), nullptr);
    testsupport::PlacementWalk walk(stocktakingPlacementExemptions());
    lookAtForms(walk);
    stocktakingforms::forEachDialogOfStocktaking(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, StocktakingLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
