// The lending window's texts read in every style, a dark one too: every tab with the sample's loans
// (the grid's own colours of even rows, overdue and ticked loans), and every panel and dialog it
// opens.
#include "lending/forms/create_forms.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

namespace {

using LendingContrast = testsupport::StyledProgramWindows<lv41tien::Profile>;

TEST_P(LendingContrast, EveryTabPanelAndDialogReadsInEveryStyle)
{
    QWidget* form = start(lending::CreateForms, {QStringLiteral("31")});
    ASSERT_NE(form, nullptr);
    testsupport::expectReadableThroughout(*this, lendingforms::forEachDialogOfLending,
                                          {form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"))});
}

INSTANTIATE_TEST_SUITE_P(Styles, LendingContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
