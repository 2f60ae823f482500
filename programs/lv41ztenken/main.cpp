// Stocktaking management.
#include "foundation/forms/start_program.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/create_forms.h"

// Runs stocktaking management from its profile and form factory, returning StartProgram's exit
// code.
int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41ztenken::Profile(), argc, argv, stocktaking::CreateForms);
}
