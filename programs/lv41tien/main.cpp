// Lending and overdue status.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41tien/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(lv41tien::Profile(), argc, argv, foundation::CreatePlainForms);
}
