// The stocktaking run: the scanning dialog as the program's only form.
#include "foundation/forms/start_program.h"
#include "programs/ztenkenrun/profile.h"
#include "stocktaking_run/forms/create_forms.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(ztenkenrun::Profile(), argc, argv, stocktaking_run::CreateForms);
}
