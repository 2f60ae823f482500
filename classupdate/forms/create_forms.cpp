/*
 * Creates the main window without a parent, leaving its lifetime to the caller.
 */
#include "classupdate/forms/create_forms.h"

#include "classupdate/forms/main_form.h"

namespace classupdate {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace classupdate
