#pragma once
// The web holdings window's panels on the sample tree, in the window's order: the progress panels
// of the extraction and of the send as their runs show them, and the administration panel that a
// double click opens. Each is shown as the window shows it and hidden again.
#include "tests/support/dialog_walk.h"
#include "webholdings/forms/main_form.h"

#include <QFrame>

namespace webholdingsforms {

inline void forEachDialogOfWebHoldings(testsupport::SampleWindows& fixture,
                                       const testsupport::DialogVisitor& visit)
{
    using webholdings::TMainForm;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    for (const char* name : {"Psyorityuu", "Pwebsousin"})
        testsupport::visitShown(fixture, form->findChild<QFrame*>(QString::fromLatin1(name)), visit);
    form->LoptionDblClick();
    testsupport::visitNow(fixture, form->findChild<QFrame*>(QStringLiteral("Poption")), visit);
    form->LclosePopClick();
    fixture.settle();
}

} // namespace webholdingsforms
