// The multi-function clock.
#include "clock/forms/create_forms.h"
#include "foundation/forms/start_program.h"
#include "programs/lv41tokei/profile.h"

int main(int argc, char** argv)
{
    // The shaped, freely placed window needs X11; under Wayland it runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return foundation::StartProgram(lv41tokei::Profile(), argc, argv, tokei::CreateForms);
}
