// The multi-function clock.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41tokei/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41tokei::Profile(), argc, argv, foundation::CreatePlainForms);
}
