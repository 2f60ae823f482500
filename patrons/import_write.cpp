#include "patrons/import_write.h"

#include "patrons/patron_file_write.h"

namespace patrons {

int writeImportedPatronFile(const QString& hostPath, const QStringList& lines)
{
    const int written = RewritePatronFile(hostPath, PatronLinesFrom::Nothing, [&](QStringList& out) {
        out = lines;
        return true;
    });
    return written == PatronWritten ? 0 : -2;
}

} // namespace patrons
