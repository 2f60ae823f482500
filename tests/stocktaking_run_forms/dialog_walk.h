#pragma once
// The scanning dialog on the sample tree's medium, in its own order: as it opens, with the medium
// of E: read, with its basic information opened by 「詳細」, and with the history of its first
// earlier stocktaking listed (the history panel empty when the medium has none). Stocktaking management walks
// it too, opened from its menu.
#include "stocktaking_run/forms/scan_dialog.h"
#include "tests/support/dialog_walk.h"
#include "tests/support/reduced_state.h"

#include <QComboBox>
#include <QFrame>

namespace stocktakingrunforms {

// The dialog as it opens and until 「詳細」 is clicked: the information panel closed to its heading.
inline testsupport::ReducedState informationPanelClosed()
{
    return testsupport::ReducedState({},
                                     {{"stocktaking_run::TTenkenDialog",
                                       {},
                                       "past Psyousai's edge",
                                       "the information panel is closed to its heading until it is opened"}});
}

inline void forEachStateOfScanDialog(testsupport::SampleWindows& fixture,
                                     stocktaking_run::TTenkenDialog* dialog,
                                     const testsupport::DialogVisitor& visit)
{
    ASSERT_NE(dialog, nullptr);
    auto shown = [&] {
        fixture.settle();
        visit(dialog);
    };
    {
        const testsupport::ReducedState closed = informationPanelClosed();
        shown();
        auto* drives = dialog->findChild<QComboBox*>(QStringLiteral("CBdrive"));
        ASSERT_NE(drives, nullptr);
        drives->setCurrentIndex(drives->findText(QStringLiteral("E:")));
        dialog->CBdriveClick();
        dialog->BloadbaseClick();
        shown();
    }
    dialog->LsyousaiClick();
    shown();
    auto* history = dialog->findChild<QComboBox*>(QStringLiteral("CBrireki"));
    ASSERT_NE(history, nullptr);
    if (history->count() > 0) {
        history->setCurrentIndex(0);
        dialog->CBrirekiClick();
        shown();
        dialog->LpcloseClick();
    } else { // a medium without earlier stocktakings: the panel as it would list one
        testsupport::visitShown(fixture, dialog->findChild<QFrame*>(QStringLiteral("Prireki")), visit);
    }
    dialog->LsyousaiClick();
    fixture.settle();
}

inline void forEachDialogOfStocktakingRun(testsupport::SampleWindows& fixture,
                                          const testsupport::DialogVisitor& visit)
{
    forEachStateOfScanDialog(fixture, testsupport::formOf<stocktaking_run::TTenkenDialog>(fixture), visit);
}

} // namespace stocktakingrunforms
