// Patron management shows its controls whole at its design size on the sample tree: the main
// window with each kind's folder and entry panel, the panels laid over its list, and the dialogs
// the program makes at start.
#include "patrons/forms/create_forms.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/main_form.h"
#include "programs/lv41user/profile.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

#include <QComboBox>

namespace {

const QString kMain = QStringLiteral("patrons::TMainForm");

// Each panel over the list stands there while it is open.
const QList<testsupport::PlacementExemption> kPatronPlacementExemptions = {
    {kMain, {}, "under Psetumei", "the explanation stands over the list until it is closed"},
    {kMain, {}, "under Pusbarmode", "the barcode-mode notice stands over the heading while it is open"},
    {kMain, {}, "under Pmikousin", "the not-updated panel stands over the list while it is open"},
    {kMain, {}, "under Pdelall", "the graduated-year panel stands over the list while it is open"},
    {kMain, {}, "under Puskensaku", "the search panel stands over the list while it is open"},
    {kMain, {}, "under Pv32inport", "the old-format import stands over the list while it is open"},
    {kMain, {}, "under Pkmmode2", "the kinds' heading strips share one place until a folder opens"},
    {kMain, {}, "under Pkmmode3", "the kinds' heading strips share one place until a folder opens"},
};

using PatronLayoutFit = testsupport::ProgramWindows<lv41user::Profile>;

TEST_F(PatronLayoutFit, EveryFolderKindPanelAndDialogShowsItsControlsWhole)
{
    auto* form = qobject_cast<patrons::TMainForm*>(start(patrons::CreateForms, {QStringLiteral("33")}));
    ASSERT_NE(form, nullptr);
    testsupport::PlacementWalk walk(kPatronPlacementExemptions);
    lookAtForms(walk);

    // Each folder of the sample with its first patron in the entry panel of its kind.
    auto* folders = form->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
    ASSERT_NE(folders, nullptr);
    ASSERT_GT(folders->count(), 0);
    for (int i = 0; i < folders->count(); ++i) {
        folders->setCurrentIndex(i);
        form->listPanel()->CBuserfnmClick();
        form->listPanel()->SGuserClick(1, 1);
        settle();
        walk.look(form);
    }

    for (const char* name : {"Psetumei", "Pusbarmode", "Pmikousin", "Pdelall", "Puskensaku", "Pv32inport"}) {
        auto* panel = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr) << name;
        panel->show();
        panel->raise();
        settle();
        walk.look(form);
        panel->hide();
    }
    walk.finish();
}

} // namespace
