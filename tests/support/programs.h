#pragma once
// The profiles of the eight programs by file name (a test links the programs' profile libraries).
#include "programs/lv41tien/profile.h"
#include "programs/lv41tokei/profile.h"
#include "programs/lv41upuser/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41websyozou/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "programs/ztenkenrun/profile.h"

#include <QString>

namespace testsupport {

struct ProgramEntry
{
    const char* fileName;
    foundation::ProgramProfile (*profile)();
};

inline const ProgramEntry kProgramProfiles[] = {
    {"lv41user", lv41user::Profile},           {"lv41tien", lv41tien::Profile},
    {"lv41ztoukei", lv41ztoukei::Profile},     {"lv41ztenken", lv41ztenken::Profile},
    {"lv41websyozou", lv41websyozou::Profile}, {"lv41tokei", lv41tokei::Profile},
    {"ztenkenrun", ztenkenrun::Profile},       {"lv41upuser", lv41upuser::Profile},
};

// The program's profile; an empty one for a name that is none of the eight.
inline foundation::ProgramProfile ProgramProfileOf(const QString& fileName)
{
    for (const ProgramEntry& p : kProgramProfiles)
        if (fileName == QLatin1String(p.fileName)) return p.profile();
    return {};
}

} // namespace testsupport
