/*
 * Builds one TMainForm from the arguments and returns it to the caller.
 */
#include "statistics/forms/create_forms.h"

#include "statistics/forms/main_form.h"

namespace statistics {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace statistics
