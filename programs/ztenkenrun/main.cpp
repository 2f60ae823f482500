// The stocktaking run: the scanning dialog as the program's only form.
#include "foundation/forms/start_program.h"
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/scan_dialog.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(ztenkenrun::Profile(), argc, argv, [](const QStringList&) {
        auto* dialog = new stocktaking_run::TTenkenDialog(stocktaking_run::RunVariant::RunProgram);
        dialog->setEndsProgram(true);
        return QList<QWidget*>{dialog};
    });
}
