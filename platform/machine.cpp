/*
 * Takes the login name from the effective user's password entry, else from USER, and the host name
 * from gethostname.
 */
#include "platform/machine.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace platform {

QString userName()
{
    if (passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString computerName()
{
    // The spare last byte keeps a cut name zero-terminated.
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return QString();
    return QString::fromLocal8Bit(buffer);
}

} // namespace platform
