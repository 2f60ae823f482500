// The lending window shows its controls whole at its design size on the sample tree: every tab,
// and every panel and dialog the window opens, with the mismatch panel made small as well.
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "lending/forms/reservation_tab.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending_forms/dialog_walk.h"
#include "tests/support/layout_fit.h"
#include "tests/support/reduced_state.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>

namespace {

using lending::TMainForm;

const QString kMain = QStringLiteral("lending::TMainForm");

const QList<testsupport::PlacementExemption> kLendingPlacementExemptions = {
    {kMain, {}, "under Psyuukeityuu", "the notice of the first activation's scan stands over the tabs"},
    {kMain, {}, "under Pout1", "the loan list's output panel stands over the loan tab while it is open"},
    {kMain, {}, "under Pout2", "the per-patron output panel stands over its tab while it is open"},
    {kMain, {}, "under Phenkyaku", "the bulk-return panel stands over the loan grid while it is open"},
    {kMain, {}, "under Pyonumerr", "the mismatch panel stands over the reservation lists while it is shown"},
    {kMain, {}, "under Pkasidatasyuusei", "the correction panel stands over the tabs while it is open"},
};

using LendingLayoutFit = testsupport::StyledProgramWindows<lv41tien::Profile>;

TEST_P(LendingLayoutFit, EveryTabPanelAndDialogShowsItsControlsWhole)
{
    auto* form = qobject_cast<TMainForm*>(start(lending::CreateForms, {QStringLiteral("31")}));
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"));
    ASSERT_NE(tabs, nullptr);
    testsupport::PlacementWalk walk(kLendingPlacementExemptions);
    const auto chooseTab = [&](int tab) {
        tabs->setCurrentIndex(tab);
        form->PCkasidasiChange(tab);
        settle();
    };
    for (int tab : {TMainForm::TSkasidasi, TMainForm::TSkozin, TMainForm::TSyoyaku, TMainForm::TSkensa}) {
        chooseTab(tab);
        walk.look(form);
    }
    lookAtForms(walk);
    lendingforms::forEachDialogOfLending(*this, [&](QWidget* w) { walk.look(w->window()); });

    // The mismatch panel made small, which the walk leaves out.
    chooseTab(TMainForm::TSyoyaku);
    auto* mismatch = form->findChild<QWidget*>(QStringLiteral("Pyonumerr"));
    ASSERT_NE(mismatch, nullptr);
    mismatch->show();
    form->reservationTab()->LchsizeClick();
    settle();
    {
        testsupport::ReducedState small({}, {{kMain,
                                              {},
                                              "past Pyonumerr's edge",
                                              "the mismatch panel made small shows its first words alone"}});
        walk.look(form);
    }
    form->reservationTab()->LchsizeClick();
    mismatch->hide();
    walk.finish();
}

INSTANTIATE_TEST_SUITE_P(Styles, LendingLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
