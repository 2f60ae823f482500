// The lending window shows its controls whole at its design size on the sample tree: every tab,
// and every panel and dialog the window opens, with the mismatch panel made small as well.
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "lending/forms/reservation_tab.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending_forms/dialog_walk.h"
#include "tests/support/design_placements.h"
#include "tests/support/layout_fit.h"
#include "tests/support/reduced_state.h"
#include "tests/support/sample_windows.h"

#include <QStatusBar>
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

// In a window lower than the design, opened at its saved size or made smaller by the user down to
// the least size it takes, the page control's lower frame still ends above the status bar, whose
// height the window's factors leave alone; at the design size the bar has its style's height again.
TEST_P(LendingLayoutFit, TheTabsEndAboveTheStatusBarInAWindowLowerThanTheDesign)
{
    testsupport::saveLayoutBeforeStart(*this, 1, {"720", "480", "10", "20"});
    auto* form = qobject_cast<TMainForm*>(start(lending::CreateForms, {QStringLiteral("31")}));
    ASSERT_NE(form, nullptr);
    testsupport::expectOpenedAtAnotherSize(form);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"));
    ASSERT_NE(tabs, nullptr);
    QStatusBar* bar = form->statusBar();
    const auto expectAboveTheBar = [&](const char* what) {
        settle();
        ASSERT_TRUE(bar->isVisible()) << what;
        const int tabsEnd = tabs->mapTo(form, QPoint(0, tabs->height())).y();
        EXPECT_LE(tabsEnd, bar->y()) << what << ": the window " << form->width() << "x" << form->height()
                                     << ", the status bar " << bar->height() << " high";
    };
    expectAboveTheBar("opened at its saved size");

    foundation::resizeClientArea(form, form->frame().resizeKit()->designSize());
    settle();
    EXPECT_EQ(bar->height(), bar->sizeHint().height()) << "at the design size";
    const QSize design = form->size();
    for (const double factor : {0.95, 0.9, 0.8, 0.7, 0.6, 0.5, 0.3}) {
        form->resize(int(design.width() * factor), int(design.height() * factor));
        expectAboveTheBar(qPrintable(QString::number(factor)));
    }
    form->resize(design.width(), design.height() / 6);
    expectAboveTheBar("a sixth of its height");
    form->resize(1, 1);
    expectAboveTheBar("at its least size");
    form->resize(design);
    settle();
    EXPECT_EQ(bar->height(), bar->sizeHint().height()) << "at the design size again";
}

INSTANTIATE_TEST_SUITE_P(Styles, LendingLayoutFit, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
