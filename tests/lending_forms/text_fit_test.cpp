// The lending window shows its texts whole at its design size on the sample tree: every tab's
// labels, buttons and the grid cells the sample fills, and every panel and dialog it opens.
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>
#include <QTableView>

namespace {

// What the design itself gives less room than the design's font needs: the class and the name of
// a pupil in columns of the grids' default width, the class in the per-patron grid, the heading
// of the narrow tick column; in the settlement dialog the class in its design width and the items
// with their three prices in columns of the grid's default width.
const QList<testsupport::FitExemption> kLendingExemptions = {
    {"lending::TMainForm", "SGdata column 5", {}},
    {"lending::TMainForm", "SGdata column 6", {}},
    {"lending::TMainForm", "SGdata heading 0", "ﾚ選択"},
    {"lending::TMainForm", "SGuserkasi column 3", {}},
    {"lending::TSeisanDialog", "SGuserkasi column 2", {}},
    {"lending::TSeisanDialog", "SGuserkasi column 6", {}},
    {"lending::TSeisanDialog", "SGuserkasi column 7", {}},
    {"lending::TSeisanDialog", "SGuserkasi column 8", {}},
    {"lending::TSeisanDialog", "SGuserkasi column 9", {}},
};

using LendingTextFit = testsupport::StyledProgramWindows<lv41tien::Profile>;

TEST_P(LendingTextFit, EveryTabPanelAndDialogShowsItsTextsWhole)
{
    auto* form = qobject_cast<lending::TMainForm*>(start(lending::CreateForms, {QStringLiteral("31")}));
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"));
    ASSERT_NE(tabs, nullptr);
    QList<testsupport::TextMisfit> misfits;
    testsupport::visitPages(*this, tabs, form,
                            [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    auto* loans = form->findChild<QTableView*>(QStringLiteral("SGdata"));
    ASSERT_NE(loans, nullptr);
    ASSERT_GT(loans->model()->rowCount(), 1); // the sample's loans are listed
    misfits << formsMisfits();
    lendingforms::forEachDialogOfLending(*this,
                                         [&](QWidget* w) { misfits << testsupport::textsThatDoNotFit(w); });
    testsupport::expectOnlyExempted(misfits, kLendingExemptions);
}

INSTANTIATE_TEST_SUITE_P(Styles, LendingTextFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
