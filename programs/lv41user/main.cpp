// Patron management.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41user/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41user::Profile(), argc, argv, foundation::CreatePlainForms);
}
