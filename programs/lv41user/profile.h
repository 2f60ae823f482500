#pragma once
// Patron management (lv41user): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41user {

foundation::ProgramProfile Profile();

} // namespace lv41user
