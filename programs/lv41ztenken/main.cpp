// Stocktaking management.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41ztenken/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41ztenken::Profile(), argc, argv, foundation::CreatePlainForms);
}
