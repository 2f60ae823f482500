#include "programs/ztenkenrun/profile.h"

namespace ztenkenrun {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("ztenkenrun");
    p.programNumber = 62;
    p.programNumberText = QStringLiteral("062");
    p.buildTag = QStringLiteral("BBLD1012,2018/11/17$");
    p.forms = {QStringLiteral("TTenkenDialog")};
    return p;
}

} // namespace ztenkenrun
