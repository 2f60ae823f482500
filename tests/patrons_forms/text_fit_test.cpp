// Patron management shows its texts whole at its design size on the sample tree: the main window
// with the patron grid the sample fills, and the dialogs the program makes at start.
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"
#include "tests/support/sample_windows.h"

#include <QTableView>

namespace {

// What the design itself gives less room than the design's font needs: the longest item name of
// the mapping grid in a column of the grids' default width.
const QList<testsupport::FitExemption> kPatronExemptions = {
    {"patrons::TFileDialog", "SGtaiou column 9", "マイページアカウント"},
};

using PatronTextFit = testsupport::ProgramWindows<lv41user::Profile>;

TEST_F(PatronTextFit, EveryFormShowsItsTextsWhole)
{
    QWidget* form = start(patrons::CreateForms, {QStringLiteral("33")});
    ASSERT_NE(form, nullptr);
    auto* grid = form->findChild<QTableView*>(QStringLiteral("SGuser"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 1); // the sample's first folder is listed
    expectFormsFit(kPatronExemptions);
}

} // namespace
