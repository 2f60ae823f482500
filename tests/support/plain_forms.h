#pragma once
// Plain windows under the names of the running program's form list, for tests of the shared frame:
// the main form runs the start sequence in its creation and has the main-window base (layout,
// activation, close handler), the others are empty dialogs.
#include "foundation/forms/main_form_base.h"

#include <QDialog>

namespace testsupport {

class PlainMainForm : public foundation::MainFormBase
{
public:
    PlainMainForm(const QString& name, const QStringList& arguments);

private:
    void FormCreate(const QStringList& arguments);
};

// The profile's forms: a PlainMainForm first, then one plain QDialog per further name.
QList<QWidget*> CreatePlainForms(const QStringList& arguments);

} // namespace testsupport
