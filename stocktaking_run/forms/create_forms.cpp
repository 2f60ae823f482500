/*
 * Builds the run program's scanning dialog, without a parent, and makes its closing end the
 * program.
 */
#include "stocktaking_run/forms/create_forms.h"

#include "stocktaking_run/forms/scan_dialog.h"

namespace stocktaking_run {

QList<QWidget*> CreateForms(const QStringList&)
{
    auto* dialog = new TTenkenDialog(RunVariant::RunProgram);
    dialog->setEndsProgram(true);
    return QList<QWidget*>{dialog};
}

} // namespace stocktaking_run
