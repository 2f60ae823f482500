// Collection statistics.
#include "foundation/forms/start_program.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"

// Launches collection statistics with its profile and forms; StartProgram's result becomes the
// exit status.
int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41ztoukei::Profile(), argc, argv, statistics::CreateForms);
}
