// Web holdings registration.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41websyozou/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41websyozou::Profile(), argc, argv, foundation::CreatePlainForms);
}
