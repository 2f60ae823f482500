#include "patrons/import_write.h"

#include "platform/text.h"

namespace patrons {

int writeImportedPatronFile(const QString& hostPath, const QStringList& lines)
{
    return platform::writeTextLines(hostPath, lines) == platform::TextOk ? 0 : -2;
}

} // namespace patrons
