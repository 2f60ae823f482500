// Stocktaking management shows its texts whole at its design size on the sample tree and its
// media: the main window, the dialogs it makes at start, and every panel and dialog it opens.
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"
#include "tests/stocktaking_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

namespace {

// What the design itself gives less room than the design's font needs: a title of up to fifty
// characters in the results grid's title column.
const QList<testsupport::FitExemption> kStocktakingExemptions = {
    {"stocktaking::TKekkaDialog", "SGdata column 2", {}},
};

using StocktakingTextFit = testsupport::StyledProgramWindows<lv41ztenken::Profile>;

TEST_P(StocktakingTextFit, EveryFormPanelAndDialogShowsItsTextsWhole)
{
    ASSERT_NE(start(stocktaking::CreateForms, {QStringLiteral("27")}), nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    stocktakingforms::forEachDialogOfStocktaking(
        *this, [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, kStocktakingExemptions);
}

INSTANTIATE_TEST_SUITE_P(Styles, StocktakingTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
