#pragma once
// The login name and the host name, written into every operation-log line.
#include <QString>

namespace platform {

// Empty when the system cannot tell.
QString userName();
QString computerName();

} // namespace platform
