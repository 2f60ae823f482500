/*
 * Changes the process's current directory to a given folder or to the session's system path.
 */
#include "foundation/system_path.h"

#include "foundation/session.h"

#include <QDir>

namespace foundation {

void enterSystemPath(const QString& folder)
{
    if (!folder.isEmpty()) QDir::setCurrent(folder);
}

void enterSystemPath()
{
    enterSystemPath(session().systemPath);
}

} // namespace foundation
