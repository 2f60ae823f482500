#pragma once
// The multi-function clock (lv41tokei): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41tokei {

foundation::ProgramProfile Profile();

} // namespace lv41tokei
