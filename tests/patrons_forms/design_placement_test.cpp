// The patron window's labels fitted to a new text at run time stand at their design places and
// show their texts whole at any size of their windows: the listed count, the name display switch,
// the update dialog's ID of a clicked line.
#include "patrons/forms/create_forms.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/main_form.h"
#include "programs/lv41user/profile.h"
#include "tests/support/design_placements.h"

#include "tests/support/dialog_walk.h"
#include <QComboBox>

namespace {

using namespace testsupport;

// Lists the first folder by setting the combo's index and then calling the click handler directly,
// so the index must be set first. A failed ASSERT returns from this function only; the step that
// called it carries on.
void listFirstFolder(patrons::PatronListPanel* list)
{
    auto* folders = list->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
    ASSERT_NE(folders, nullptr);
    ASSERT_GT(folders->count(), 0);
    folders->setCurrentIndex(0);
    list->CBuserfnmClick();
}

class PatronDesignPlacements : public ProgramWindows<lv41user::Profile>
{
protected:
    // Starts the program itself, so anything that must exist beforehand, such as a saved layout,
    // has to be prepared before the call. With atSavedSize it first checks that the form really
    // opened at another size.
    void expectPlacements(bool atSavedSize = false)
    {
        auto* form = qobject_cast<patrons::TMainForm*>(start(patrons::CreateForms, {QStringLiteral("33")}));
        ASSERT_NE(form, nullptr);
        if (atSavedSize) expectOpenedAtAnotherSize(form);
        patrons::PatronListPanel* list = form->listPanel();
        auto* update = formOf<patrons::TKousinDialog>(*this);
        ASSERT_NE(update, nullptr);
        auto window = [form]() -> QWidget* { return form; };
        expectRunTimePlacements({
            {"the listed count",
             window,
             {{"counted", [=] { listFirstFolder(list); }, {{"Lusernum", {400, 10, 0, 0}, true}}}}},
            {"the graduated-year switch made over the list",
             window,
             {{"as made", {}, {{"CBdelall", {850, 340, 145, 24}}}}}},
            {"the name display switch",
             window,
             {{"to the standard forms",
               [=] { list->LizitaimodeClick(); },
               {{"Lizitaimode", {640, 10, 0, 0}, true}}},
              {"to the variants",
               [=] { list->LizitaimodeClick(); },
               {{"Lizitaimode", {640, 10, 0, 0}, true}}}}},
            {"the update dialog's ID",
             [=, this]() -> QWidget* {
                 if (!update->isVisible()) {
                     SampleWindows::show(update);
                     // Queued before the click, since BfileClick takes its path from the prompter.
                     prompter.queuePath(tree.host(QStringLiteral("E:\\名簿\\進級.csv")));
                     update->BfileClick();
                 }
                 return update;
             },
             {{"of a clicked line",
               [=] { update->LBfiledataClick(2); },
               {{"Lgetid", {570, 480, 0, 0}, true}}}}},
        });
        update->hide();
    }
};

TEST_F(PatronDesignPlacements, StayTheDesignsThroughAZoomAndBack)
{
    expectPlacements();
}

TEST_F(PatronDesignPlacements, StayTheDesignsInAWindowOpenedAtItsSavedSize)
{
    // Must come before expectPlacements, which starts the program.
    saveLayoutBeforeStart(*this, 1, {"720", "480", "10", "20"});
    expectPlacements(true);
}

} // namespace
