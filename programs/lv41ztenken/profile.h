#pragma once
// Stocktaking management (lv41ztenken): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41ztenken {

foundation::ProgramProfile Profile();

} // namespace lv41ztenken
