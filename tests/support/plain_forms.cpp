/*
 * Creates bare windows named after the current profile's form list, with the main form running the
 * start sequence while it is constructed.
 */
#include "tests/support/plain_forms.h"

#include "foundation/session.h"

namespace testsupport {

using foundation::ProgramProfile;
using foundation::session;

PlainMainForm::PlainMainForm(const QString& name, const QStringList& arguments)
{
    setObjectName(name);
    const ProgramProfile& p = session().profile;
    // The first text that is not empty wins: caption, title, then file name.
    setWindowTitle(!p.mainFormCaption.isEmpty() ? p.mainFormCaption
                   : !p.title.isEmpty()         ? p.title
                                                : p.fileName);
    resize(800, 600);
    FormCreate(arguments);
}

void PlainMainForm::FormCreate(const QStringList& arguments)
{
    frame().start(arguments);
    frame().loadLayout();
}

QList<QWidget*> CreatePlainForms(const QStringList& arguments)
{
    const QStringList& names = session().profile.forms;
    QList<QWidget*> forms;
    // An empty list still gives a main form, named TMainForm. The windows have no parent, so the
    // caller must delete them.
    forms << new PlainMainForm(names.value(0, QStringLiteral("TMainForm")), arguments);
    for (int i = 1; i < names.size(); ++i) {
        auto* dialog = new QDialog;
        dialog->setObjectName(names[i]);
        forms << dialog;
    }
    return forms;
}

} // namespace testsupport
