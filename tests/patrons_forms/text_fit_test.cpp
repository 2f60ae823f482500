// Patron management shows its texts whole at its design size on the sample tree: the main window
// with the patron grid a folder of each kind fills, the dialogs the program makes at start and
// every dialog and panel it opens.
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"
#include "tests/patrons_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

namespace {

// What the design itself gives less room than the design's font needs: in the patron grid's
// design widths, under the headings above it, a name with its reading (and its copy), a class with
// its name, a staff member's subject; in the mapping grid, in a column of the grids' default width,
// the name with its reading of the sample file's clicked line.
const QList<testsupport::FitExemption> kPatronExemptions = {
    {"patrons::TMainForm", "SGuser column 2", {}},    {"patrons::TMainForm", "SGuser column 3", {}},
    {"patrons::TMainForm", "SGuser column 4", {}},    {"patrons::TMainForm", "SGuser column 12", {}},
    {"patrons::TFileDialog", "SGtaiou column 4", {}},
};

using PatronTextFit = testsupport::StyledProgramWindows<lv41user::Profile>;

TEST_P(PatronTextFit, EveryFormPanelAndDialogShowsItsTextsWhole)
{
    QWidget* form = start(patrons::CreateForms, {QStringLiteral("33")});
    ASSERT_NE(form, nullptr);
    QList<testsupport::TextMisfit> misfits = formsMisfits();
    patronsforms::forEachDialogOfPatrons(*this,
                                         [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, kPatronExemptions);
}

INSTANTIATE_TEST_SUITE_P(Styles, PatronTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
