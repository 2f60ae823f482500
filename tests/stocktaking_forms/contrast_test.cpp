// Stocktaking management's texts read in every style, a dark one too: the main window, the dialogs
// it makes at start, and every panel and dialog it opens on the sample's media.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "tests/stocktaking_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using StocktakingContrast = testsupport::StyledProgramWindows<lv41ztenken::Profile>;

TEST_P(StocktakingContrast, EveryFormPanelAndDialogReadsInEveryStyle)
{
    ASSERT_NE(start(stocktaking::CreateForms, {QStringLiteral("27")}), nullptr);
    testsupport::expectReadableThroughout(*this, stocktakingforms::forEachDialogOfStocktaking);
}

INSTANTIATE_TEST_SUITE_P(Styles, StocktakingContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
