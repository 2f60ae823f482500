#include "foundation/session.h"

namespace foundation {

Session& session()
{
    static Session s;
    return s;
}

void resetSession()
{
    session() = Session();
}

} // namespace foundation
