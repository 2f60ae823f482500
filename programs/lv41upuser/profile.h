#pragma once
// Pupil class update (lv41upuser): the program's constants and its values of the shared routines.
#include "foundation/program_profile.h"

namespace lv41upuser {

foundation::ProgramProfile Profile();

} // namespace lv41upuser
