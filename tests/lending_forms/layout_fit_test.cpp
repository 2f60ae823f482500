// The lending window shows its controls whole at its design size on the sample tree: every tab,
// the panels laid over them and the settlement dialog.
#include "lending/forms/bulk_return_panel.h"
#include "lending/forms/correction_panel.h"
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "lending/forms/output_panels.h"
#include "lending/forms/patron_tab.h"
#include "lending/forms/reservation_tab.h"
#include "lending/forms/settlement_dialog.h"
#include "programs/lv41tien/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>
#include <QTimer>

namespace {

using lending::TMainForm;

const QString kMain = QStringLiteral("lending::TMainForm");

const QList<testsupport::PlacementExemption> kLendingPlacementExemptions = {
    {kMain, "PCkasidasi", "under the status bar",
     "the page control's lower frame runs under the status bar; its pages' controls are checked "
     "against the rows that show"},
    {kMain, {}, "under Pout1", "the loan list's output panel stands over the loan tab while it is open"},
    {kMain, {}, "under Pout2", "the per-patron output panel stands over its tab while it is open"},
    {kMain, {}, "under Phenkyaku", "the bulk-return panel stands over the loan grid while it is open"},
    {kMain, {}, "under Pyonumerr", "the mismatch panel stands over the reservation lists while it is shown"},
    {kMain, {}, "past Pyonumerr's edge", "the mismatch panel made small shows its first words alone"},
    {kMain, {}, "under Pkasidatasyuusei", "the correction panel stands over the tabs while it is open"},
    {kMain, {}, "past Pkasidatasyuusei's edge", "the correction panel shows its heading alone until opened"},
};

using LendingLayoutFit = testsupport::ProgramWindows<lv41tien::Profile>;

TEST_F(LendingLayoutFit, EveryTabPanelAndTheSettlementDialogShowTheirControlsWhole)
{
    auto* form = qobject_cast<TMainForm*>(start(lending::CreateForms, {QStringLiteral("31")}));
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"));
    ASSERT_NE(tabs, nullptr);
    testsupport::PlacementWalk walk(kLendingPlacementExemptions);
    const auto lookNow = [&] {
        settle();
        walk.look(form);
    };
    const auto chooseTab = [&](int tab) {
        tabs->setCurrentIndex(tab);
        form->PCkasidasiChange(tab);
        settle();
    };
    for (int tab : {TMainForm::TSkasidasi, TMainForm::TSkozin, TMainForm::TSyoyaku, TMainForm::TSkensa}) {
        chooseTab(tab);
        lookNow();
    }

    chooseTab(TMainForm::TSkasidasi);
    form->N8Click();
    form->N9Click();
    lookNow();
    EXPECT_TRUE(form->loanListPanel()->isVisible());
    EXPECT_TRUE(form->bulkReturnPanel()->isVisible());
    form->N8Click();
    form->N9Click();

    chooseTab(TMainForm::TSkozin);
    form->N8Click();
    lookNow();
    EXPECT_TRUE(form->patronListPanel()->isVisible());
    form->N8Click();

    // The reservation tab's mismatch panel, full and made small.
    chooseTab(TMainForm::TSyoyaku);
    auto* mismatch = form->findChild<QWidget*>(QStringLiteral("Pyonumerr"));
    ASSERT_NE(mismatch, nullptr);
    mismatch->show();
    lookNow();
    form->reservationTab()->LchsizeClick();
    lookNow();
    form->reservationTab()->LchsizeClick();
    mismatch->hide();

    // The correction panel small, as a mismatch shows it, and opened.
    form->correctionPanel()->show();
    lookNow();
    form->correctionPanel()->LopenPsyuuseiClick();
    lookNow();
    form->correctionPanel()->LclosePydataClick();

    // The settlement dialog over the sample's first patrons, as the menu shows it.
    for (int r = 0; r < 3; ++r)
        form->patronTab()->SGuserkasiClick(r, 4);
    bool looked = false;
    QTimer::singleShot(0, form, [&] {
        if (QWidget* dialog = form->settlementDialog(); dialog && dialog->isVisible()) {
            walk.look(dialog);
            looked = true;
            dialog->close();
        }
    });
    form->N13Click();
    EXPECT_TRUE(looked);
    walk.finish();
}

} // namespace
