#pragma once
// The lending window's dialogs and panels on the sample tree, in the window's order: the scan's
// panel of the first activation and the correction panel, the loan tab with a loan ticked, its
// list output and bulk return, the per-patron tab's list output and the settlement of its marked
// patrons, the reservation tab's details of a file and its mismatch panel at its full size, and
// the inspection tab's record of a clicked row. Each is opened as the window opens it (the
// settlement dialog not modally) and closed again.
#include "foundation/session.h"
#include "lending/environment.h"
#include "lending/forms/bulk_return_panel.h"
#include "lending/forms/correction_panel.h"
#include "lending/forms/inspection_tab.h"
#include "lending/forms/loan_tab.h"
#include "lending/forms/main_form.h"
#include "lending/forms/output_panels.h"
#include "lending/forms/patron_tab.h"
#include "lending/forms/reservation_tab.h"
#include "lending/forms/settlement_dialog.h"
#include "tests/support/dialog_walk.h"
#include "tests/support/reduced_state.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lendingforms {

inline void forEachDialogOfLending(testsupport::SampleWindows& fixture,
                                   const testsupport::DialogVisitor& visit)
{
    using lending::TMainForm;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PCkasidasi"));
    ASSERT_NE(tabs, nullptr);
    auto enter = [&](TMainForm::Tab tab) {
        tabs->setCurrentIndex(tab);
        form->PCkasidasiChange(tab);
        fixture.settle();
    };

    testsupport::visitShown(fixture, form->findChild<QFrame*>(QStringLiteral("Psyuukeityuu")), visit);
    lending::CorrectionPanel* correction = form->correctionPanel();
    correction->fillCorrectionPanel();
    {
        testsupport::ReducedState closed({}, {{"lending::TMainForm",
                                               {},
                                               "past Pkasidatasyuusei's edge",
                                               "the correction panel shows its heading alone until opened"}});
        testsupport::visitShown(fixture, correction, visit);
    }
    correction->show();
    correction->LopenPsyuuseiClick();
    fixture.settle();
    visit(correction);
    correction->LclosePydataClick();

    enter(TMainForm::TSkasidasi);
    // A ticked loan shows the buttons for the ticked rows beside the grid.
    form->loanTab()->SGdataClick(0);
    ASSERT_FALSE(form->findChild<QPushButton*>(QStringLiteral("Bsyosihenkou"))->isHidden());
    fixture.settle();
    visit(form);
    form->loanTab()->SGdataClick(0);
    form->N8Click();
    fixture.settle();
    visit(form->loanListPanel());
    form->loanListPanel()->Lcloseout1Click();
    form->N9Click();
    fixture.settle();
    visit(form->bulkReturnPanel());
    form->bulkReturnPanel()->LphencloseClick();

    enter(TMainForm::TSkozin);
    form->N8Click();
    fixture.settle();
    visit(form->patronListPanel());
    form->patronListPanel()->Lcloseout2Click();
    form->patronTab()->Lselall_tienClick();
    {
        lending::TSeisanDialog settlement(form);
        ASSERT_TRUE(settlement.FormActivate(
            form->patronRows(), form->store(),
            lending::patronGroupItems(foundation::session().school.patronKinds), form->context().dates));
        settlement.show();
        fixture.settle();
        visit(&settlement);
        settlement.close();
    }

    enter(TMainForm::TSyoyaku);
    lending::ReservationTab* reservations = form->reservationTab();
    auto* files = reservations->findChild<QListWidget*>(QStringLiteral("LByoyakufile"));
    ASSERT_NE(files, nullptr);
    ASSERT_GT(files->count(), 0); // the sample's reservations
    files->setCurrentRow(0);
    reservations->LByoyakufileClick();
    fixture.settle();
    visit(form);
    auto* mismatch = reservations->findChild<QFrame*>(QStringLiteral("Pyonumerr"));
    testsupport::visitShown(fixture, mismatch, visit); // shrunk, it folds its texts away on purpose

    enter(TMainForm::TSkensa);
    lending::InspectionTab* inspection = form->inspectionTab();
    inspection->Label97Click();
    form->findChild<QLineEdit*>(QStringLiteral("Esyosiblk"))->setText(QStringLiteral("0"));
    inspection->EsyosiblkKeyPress();
    inspection->SGsyousaiClick(3, 2);
    fixture.settle();
    visit(form);
    enter(TMainForm::TSkasidasi);
}

} // namespace lendingforms
