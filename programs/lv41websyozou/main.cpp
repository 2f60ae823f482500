// Web holdings registration.
#include "foundation/forms/start_program.h"
#include "platform/memory.h"
#include "programs/lv41websyozou/profile.h"
#include "webholdings/extraction.h"
#include "webholdings/forms/create_forms.h"

// Sets how freed memory is kept, then starts the program with its profile and forms.
int main(int argc, char** argv)
{
    // Done before StartProgram so that the setting already holds while the forms are created.
    platform::keepFreedMemory(webholdings::KeptFreedMemory);
    return foundation::StartProgram(lv41websyozou::Profile(), argc, argv, webholdings::CreateForms);
}
