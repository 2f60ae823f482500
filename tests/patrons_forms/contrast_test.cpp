// Patron management's texts read in every style, a dark one too: the main window with its panels
// over their own colours, the dialogs the program makes at start and every dialog and panel it
// opens.
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"
#include "tests/patrons_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using PatronContrast = testsupport::StyledProgramWindows<lv41user::Profile>;

TEST_P(PatronContrast, EveryFormPanelAndDialogReadsInEveryStyle)
{
    ASSERT_NE(start(patrons::CreateForms, {QStringLiteral("33")}), nullptr);
    testsupport::expectReadableThroughout(*this, patronsforms::forEachDialogOfPatrons);
}

INSTANTIATE_TEST_SUITE_P(Styles, PatronContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
