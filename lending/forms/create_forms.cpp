/*
 * Creates the program's single form, handing it the arguments unchanged.
 */
#include "lending/forms/create_forms.h"

#include "lending/forms/main_form.h"

namespace lending {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace lending
