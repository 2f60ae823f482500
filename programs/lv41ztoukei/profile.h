#pragma once
// Collection statistics (lv41ztoukei): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41ztoukei {

foundation::ProgramProfile Profile();

} // namespace lv41ztoukei
