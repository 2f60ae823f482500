// Patron management.
#include "foundation/forms/start_program.h"
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"

// Starts patron management and ends the process with the code StartProgram returns.
int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41user::Profile(), argc, argv, patrons::CreateForms);
}
