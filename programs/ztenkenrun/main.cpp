// The stocktaking run.
#include "foundation/forms/plain_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/ztenkenrun/profile.h"

int main(int argc, char** argv)
{
    return foundation::StartProgram(ztenkenrun::Profile(), argc, argv, foundation::CreatePlainForms);
}
