// Collection statistics.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41ztoukei/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41ztoukei::Profile(), argc, argv, foundation::CreatePlainForms);
}
