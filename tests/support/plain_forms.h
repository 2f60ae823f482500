#pragma once
// Forms of a program that are, for now, plain windows under the names of the program's form list:
// the main form runs the start sequence in its creation and has the main-window base (layout,
// activation, close handler), the others are empty dialogs. A program replaces this factory with
// its own forms as they are built.
#include "foundation/forms/main_form_base.h"

#include <QDialog>

namespace foundation {

class PlainMainForm : public MainFormBase
{
public:
    PlainMainForm(const QString& name, const QStringList& arguments);

private:
    void FormCreate(const QStringList& arguments);
};

// The profile's forms: a PlainMainForm first, then one plain QDialog per further name.
QList<QWidget*> CreatePlainForms(const QStringList& arguments);

} // namespace foundation
