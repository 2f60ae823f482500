// Pupil class update.
#include "classupdate/forms/create_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41upuser/profile.h"

// Passes the profile and the form factory on and returns StartProgram's result as the exit status.
int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41upuser::Profile(), argc, argv, classupdate::CreateForms);
}
