#include "patrons/patron_file_write.h"

#include "platform/text.h"

namespace patrons {

int RewritePatronFile(const QString& hostPath, PatronLinesFrom from, const PatronLinesChange& change)
{
    if (hostPath.isEmpty()) return PatronNotRead;
    QStringList lines;
    if (from == PatronLinesFrom::File) {
        const int read = platform::readTextLines(hostPath, lines);
        if (read == platform::TextMissing) return PatronNotRead;
        if (read != platform::TextOk) return PatronNotWritten;
    }
    if (!change(lines)) return PatronUnchanged;
    return platform::writeTextLines(hostPath, lines) == platform::TextOk ? PatronWritten : PatronNotWritten;
}

} // namespace patrons
