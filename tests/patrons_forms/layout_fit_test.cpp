// Patron management shows its controls whole at its design size on the sample tree: the main
// window, the dialogs the program makes at start, and every dialog and panel it opens.
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"
#include "tests/patrons_forms/dialog_walk.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

namespace {

const QString kMain = QStringLiteral("patrons::TMainForm");

// Each panel over the list stands there while it is open.
const QList<testsupport::PlacementExemption> kPatronPlacementExemptions = {
    {kMain, {}, "under Psetumei", "the explanation stands over the list until it is closed"},
    {kMain, {}, "under Pusbarmode", "the barcode-mode notice stands over the heading while it is open"},
    {kMain, {}, "under Pmikousin", "the not-updated panel stands over the list while it is open"},
    {kMain, {}, "under Pdelall", "the graduated-year panel stands over the list while it is open"},
    {kMain, {}, "under Puskensaku", "the search panel stands over the list while it is open"},
    {kMain, {}, "under Pv32inport", "the old-format import stands over the list while it is open"},
    {kMain, {}, "under Pkmmode2", "the kinds' heading strips share one place until a folder opens"},
    {kMain, {}, "under Pkmmode3", "the kinds' heading strips share one place until a folder opens"},
    {"patrons::TKousinDialog",
     {},
     "under Pid",
     "the ID-format panel stands over the mapping while it is open"},
    {"patrons::TMypageDialog", "SGuser", "under Pacount",
     "the account entry stands over the list while it is open"},
    {"patrons::TMypageDialog", "SGuser", "under Pinportexp",
     "the import format stands over the list while it is open"},
};

using PatronLayoutFit = testsupport::StyledProgramWindows<lv41user::Profile>;

TEST_P(PatronLayoutFit, EveryFormPanelAndDialogShowsItsControlsWhole)
{
    ASSERT_NE(start(patrons::CreateForms, {QStringLiteral("33")}), nullptr);
    testsupport::PlacementWalk walk(kPatronPlacementExemptions);
    lookAtForms(walk);
    patronsforms::forEachDialogOfPatrons(*this, [&](QWidget* w) { walk.look(w->window()); });
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, PatronLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
