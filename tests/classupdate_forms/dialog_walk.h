#pragma once
// The pupil class update's panels on the sample tree, in the window's order: the main panel after
// the start panel's 「継続」 with a pupil's file chosen and checked, the restore instructions, the
// class-name editor with a class chosen, and the completion panel that closing shows. Each is
// opened as the window opens it and closed again.
#include "classupdate/forms/class_name_editor.h"
#include "classupdate/forms/main_form.h"
#include "tests/support/dialog_walk.h"

#include <QFrame>
#include <QListWidget>

namespace classupdateforms {

inline void forEachDialogOfClassUpdate(testsupport::SampleWindows& fixture,
                                       const testsupport::DialogVisitor& visit)
{
    using classupdate::TMainForm;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto shown = [&](QWidget* w) { testsupport::visitNow(fixture, w, visit); };

    form->BkeizokuClick();
    auto* folders = form->findChild<QListWidget*>(QStringLiteral("LBusdir"));
    ASSERT_NE(folders, nullptr);
    ASSERT_GT(folders->count(), 0); // the sample's pupil folders
    form->LBusdirClick(0);
    auto* files = form->findChild<QListWidget*>(QStringLiteral("LBusfile"));
    ASSERT_GT(files->count(), 0);
    form->LBusfileClick(0);
    form->BkobetuCHClick();
    shown(form->findChild<QFrame*>(QStringLiteral("Pmain")));

    form->LrestoreClick();
    shown(form->findChild<QFrame*>(QStringLiteral("Prestore")));
    form->LclosePresClick();

    form->BsetclassClick();
    classupdate::ClassNameEditor* editor = form->classNameEditor();
    editor->LBclassClick(0);
    shown(editor);
    editor->LclosePclassClick();

    form->close(); // the completion panel, before the window may close
    auto* completion = form->findChild<QFrame*>(QStringLiteral("Pclose"));
    shown(completion);
    completion->hide();
    fixture.settle();
}

} // namespace classupdateforms
