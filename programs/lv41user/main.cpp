// Patron management.
#include "foundation/forms/start_program.h"
#include "foundation/session.h"
#include "patrons/forms/main_form.h"
#include "programs/lv41user/profile.h"

#include <QDialog>

namespace {

// The main window first; the dialogs of the later menu items are plain ones for now.
QList<QWidget*> createForms(const QStringList& arguments)
{
    QList<QWidget*> forms{new patrons::TMainForm(arguments), new patrons::THelpDialog};
    const QStringList& names = foundation::session().profile.forms;
    for (int i = 2; i < names.size(); ++i) {
        auto* dialog = new QDialog;
        dialog->setObjectName(names[i]);
        forms << dialog;
    }
    return forms;
}

} // namespace

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41user::Profile(), argc, argv, createForms);
}
