// Lending and overdue status.
#include "foundation/forms/start_program.h"
#include "lending/forms/create_forms.h"
#include "programs/lv41tien/profile.h"

// Starts the shared program frame with this program's profile and the lending forms.
int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41tien::Profile(), argc, argv, lending::CreateForms);
}
