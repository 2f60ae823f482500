/*
 * Keeps the one session of the process, created on first use; a reset also clears the relative
 * base.
 */
#include "foundation/session.h"

#include "platform/paths.h"

namespace foundation {

Session& session()
{
    static Session s;
    return s;
}

void resetSession()
{
    session() = Session();
    platform::setRelativeBase(QString());
}

} // namespace foundation
