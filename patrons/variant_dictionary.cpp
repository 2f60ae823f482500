/*
 * Maps variant characters to the first character of their dictionary line, by a linear scan of the
 * sorted lines that load and setLines leave in m_lines.
 */
#include "patrons/variant_dictionary.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace patrons {

bool VariantDictionary::load(const QString& windowsPath)
{
    // Cleared before the read, so a failed load leaves no entries and ReplaceVariantCharacters
    // then returns its text unchanged.
    m_lines.clear();
    QStringList lines;
    const QString host = platform::resolvePath(windowsPath);
    if (host.isEmpty() || platform::readTextLines(host, lines) != platform::TextStatus::Ok) return false;
    setLines(lines);
    return true;
}

void VariantDictionary::setLines(QStringList lines)
{
    lines.removeAll(QString()); // an empty line has no standard character
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    m_lines = std::move(lines);
}

QString VariantDictionary::ReplaceVariantCharacters(const QString& text) const
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QChar(0x3000)) continue;
        for (const QString& entry : m_lines) {
            // The first entry in sorted order wins: with "AX" and "BX", X becomes A.
            if (entry.contains(c)) {
                out[i] = entry[0];
                break;
            }
        }
    }
    return out;
}

} // namespace patrons
