#pragma once
// Web holdings registration (lv41websyozou): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41websyozou {

foundation::ProgramProfile Profile();

} // namespace lv41websyozou
