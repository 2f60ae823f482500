/*
 * Builds the program's list of windows. The main form and its help dialog open the list; from the
 * third profile name on, a name is matched to a dialog obtained from the import set or the main
 * form, and a name without a match gets a new plain dialog that bears it.
 */
#include "patrons/forms/create_forms.h"

#include "foundation/forms/help_dialog.h"
#include "foundation/session.h"
#include "patrons/forms/imports/file_dialog.h"
#include "patrons/forms/imports/main_form_imports.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/forms/search/index_dialog.h"

#include <QDialog>

namespace patrons {

// The main window first, then the dialogs in the profile's order, each the window's own; the
// variant-character dialog (TIzitaiDialog) is a plain one.
QList<QWidget*> CreateForms(const QStringList& arguments)
{
    auto* form = new TMainForm(arguments);
    QList<QWidget*> forms{form, form->helpDialog()};
    ImportDialogs imports;
    if (form->frame().started()) imports = AttachImportDialogs(*form);
    const QStringList& names = foundation::session().profile.forms;
    // Starts at 2 because the first two windows are already in the list, so a name's index is also
    // its window's index.
    for (int i = 2; i < names.size(); ++i) {
        QWidget* made = nullptr;
        if (names[i] == QLatin1String("TFileDialog")) made = imports.file;
        if (names[i] == QLatin1String("TKousinDialog")) made = imports.kousin;
        if (names[i] == QLatin1String("TUindexDialog")) made = form->indexDialog();
        if (names[i] == QLatin1String("TMypageDialog")) made = form->mypageDialog();
        // A plain dialog fills the place, so the windows after it keep their positions.
        if (!made) {
            made = new QDialog;
            made->setObjectName(names[i]);
        }
        forms << made;
    }
    return forms;
}

} // namespace patrons
