// Patron management.
#include "foundation/forms/help_dialog.h"
#include "foundation/forms/start_program.h"
#include "foundation/session.h"
#include "patrons/forms/imports/file_dialog.h"
#include "patrons/forms/imports/main_form_imports.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/forms/search/index_dialog.h"
#include "programs/lv41user/profile.h"

#include <QDialog>

namespace {

// The main window first, then the dialogs in the profile's order, each the window's own; the
// certificate dialog (TIzitaiDialog) is a plain one.
QList<QWidget*> createForms(const QStringList& arguments)
{
    auto* form = new patrons::TMainForm(arguments);
    QList<QWidget*> forms{form, form->helpDialog()};
    patrons::ImportDialogs imports;
    if (form->frame().started()) imports = patrons::AttachImportDialogs(*form);
    const QStringList& names = foundation::session().profile.forms;
    for (int i = 2; i < names.size(); ++i) {
        QWidget* made = nullptr;
        if (names[i] == QLatin1String("TFileDialog")) made = imports.file;
        if (names[i] == QLatin1String("TKousinDialog")) made = imports.kousin;
        if (names[i] == QLatin1String("TUindexDialog")) made = form->indexDialog();
        if (names[i] == QLatin1String("TMypageDialog")) made = form->mypageDialog();
        if (!made) {
            made = new QDialog;
            made->setObjectName(names[i]);
        }
        forms << made;
    }
    return forms;
}

} // namespace

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41user::Profile(), argc, argv, createForms);
}
