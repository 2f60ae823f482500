/*
 * Supplies the program's single top-level window, built with the start arguments.
 */
#include "webholdings/forms/create_forms.h"

#include "webholdings/forms/main_form.h"

namespace webholdings {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace webholdings
