#pragma once
// The stocktaking run (ztenkenrun): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace ztenkenrun {

foundation::ProgramProfile Profile();

} // namespace ztenkenrun
