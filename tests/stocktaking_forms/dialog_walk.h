#pragma once
// The stocktaking management window's panels and dialogs on the sample tree and its media, in the
// order of its menus: the window after a survey of its collection, its explanation panel and build
// history; the scanning dialog in each of its states; the results dialog with the results medium
// of E: tallied, compared with last year's medium of F:, a second scanner's medium of G: about to
// be merged, and its output panel; the details dialog with a block of E: read, a holding's title
// and the extraction of the items on loan; the help. Each is opened as the window opens it (the
// dialogs not modally) and closed again.
#include "foundation/forms/build_history_panel.h"
#include "foundation/forms/help_dialog.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/main_form.h"
#include "stocktaking/forms/results_dialog.h"
#include "tests/stocktaking_run_forms/dialog_walk.h"
#include "tests/support/dialog_walk.h"
#include "tests/support/reduced_state.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace stocktakingforms {

inline void forEachDialogOfStocktaking(testsupport::SampleWindows& fixture,
                                       const testsupport::DialogVisitor& visit)
{
    using namespace stocktaking;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto shown = [&](QWidget* w) { testsupport::visitNow(fixture, w, visit); };
    auto click = [&](QWidget* dialog, const char* name) {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    auto pick = [&](QWidget* dialog, const char* name, const QString& text) {
        auto* box = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setCurrentIndex(box->findText(text));
        Q_EMIT box->activated(box->currentIndex());
    };

    form->BcheckClick();
    shown(form);
    form->Label1Click();
    shown(form->findChild<QFrame*>(QStringLiteral("Psetumei")));
    form->LpcloseClick();
    auto* history = form->findChild<foundation::BuildHistoryPanel*>();
    ASSERT_NE(history, nullptr);
    history->ShowBuildHistory();
    shown(history);
    history->CloseBuildHistory();

    stocktaking_run::TTenkenDialog* run = form->runDialog();
    std::ignore = run->OpenFromMainWindow(QStringLiteral("E:")); // a medium not read shows its message
    testsupport::SampleWindows::show(run);
    stocktakingrunforms::forEachStateOfScanDialog(fixture, run, visit);
    run->close();

    TKekkaDialog* results = form->resultsDialog();
    testsupport::SampleWindows::show(results);
    shown(results);
    pick(results, "CBdrive", QStringLiteral("E:"));
    click(results, "Bstart");
    click(results, "BBsum");
    shown(results);
    click(results, "BBsyougou");
    shown(results);
    pick(results, "CBdrive2", QStringLiteral("F:"));
    click(results, "Bsyougoukaisi");
    click(results, "Brenzoku");
    shown(results);
    click(results, "BBmerge");
    pick(results, "CBdrive3", QStringLiteral("G:"));
    click(results, "BmergeOK");
    shown(results);
    results->LendmergeClick();
    click(results, "BBoutput");
    shown(results);
    results->close();

    TSyousaiDialog* details = form->detailsDialog();
    testsupport::SampleWindows::show(details);
    shown(details);
    pick(details, "CBdrive", QStringLiteral("E:"));
    click(details, "Bstart");
    details->SGdataClick(1);
    shown(details);
    click(details, "Bselsyousai");
    auto* loans = details->findChild<QListWidget*>(QStringLiteral("LBkasi"));
    ASSERT_NE(loans, nullptr);
    details->listClicked(ListKasi, loans->item(1));
    click(details, "Bselexe");
    shown(details);
    details->LpcloseClick();
    {
        testsupport::ReducedState small({}, {{"stocktaking::TSyousaiDialog",
                                              {},
                                              "past Psel's edge",
                                              "the extraction panel made small shows its heading alone"}});
        shown(details);
    }
    details->LpresizeClick();
    details->BclosePClick();
    details->close();

    foundation::THelpDialog* help = form->helpDialog();
    testsupport::SampleWindows::show(help);
    testsupport::visitPages(fixture, help->pages(), help, visit);
    help->close();
    fixture.settle();
}

} // namespace stocktakingforms
