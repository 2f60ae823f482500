// Web holdings registration.
#include "foundation/forms/start_program.h"
#include "programs/lv41websyozou/profile.h"
#include "webholdings/forms/create_forms.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41websyozou::Profile(), argc, argv, webholdings::CreateForms);
}
