#include "statistics/settings.h"

#include "platform/paths.h"
#include "platform/text.h"

namespace statistics {

int saveSpreadsheetKind(int kind)
{
    const QString path = platform::resolvePath(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"));
    QStringList lines;
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextOk)
        return -1;
    const QString line = QStringLiteral("9,") + QString::number(kind == 1 ? 1 : 0);
    bool replaced = false;
    for (QString& l : lines) {
        if (!l.isEmpty() && l.startsWith(QLatin1String("9,"))) {
            l = line;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        lines << line;
    return platform::writeTextLines(path, lines) == platform::TextOk ? 0 : -1;
}

} // namespace statistics
