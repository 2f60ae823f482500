#pragma once
// Lending and overdue status (lv41tien): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41tien {

foundation::ProgramProfile Profile();

} // namespace lv41tien
