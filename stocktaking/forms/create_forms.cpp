/*
 * Creates the form list, a single TMainForm that receives the arguments.
 */
#include "stocktaking/forms/create_forms.h"

#include "stocktaking/forms/main_form.h"

namespace stocktaking {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace stocktaking
