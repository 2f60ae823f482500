/*
 * Loads a settings file as lines split by the comma-text rule, and rewrites a single key in such a
 * file. Loading works on parsed fields, while rewriting compares the raw text, so the lines it
 * does not touch go back as they were read.
 */
#include "foundation/settings/keyed_settings_file.h"

#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace foundation {

SettingsRead KeyedSettingsFile::load(const QString& windowsPath)
{
    // Emptied before the read, so a failed load leaves no lines of an earlier file behind.
    m_lines.clear();
    QStringList texts;
    if (platform::readTextLines(platform::resolvePath(windowsPath), texts) != platform::TextStatus::Ok)
        return SettingsRead::Missing;
    m_lines.reserve(texts.size());
    for (const QString& text : texts) {
        Line line;
        line.text = text;
        line.fields = platform::splitCommaText(text);
        line.key = line.fields.isEmpty() ? 0 : platform::cAtoi(line.fields.first());
        m_lines << line;
    }
    return SettingsRead::Read;
}

SettingsKeyWrite RewriteSettingsKey(const QString& windowsPath, int key, const QString& value)
{
    const QString path = platform::resolvePath(windowsPath);
    QStringList lines;
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok)
        return SettingsKeyWrite::Missing;
    // The comma is part of the prefix: key 1 looks for "1," and so passes over a line such as
    // "18,0".
    const QString prefix = QString::number(key) + QLatin1Char(',');
    const QString replacement = prefix + value;
    bool replaced = false;
    for (QString& line : lines) {
        if (!line.isEmpty() && line.startsWith(prefix)) {
            line = replacement;
            replaced = true;
            break;
        }
    }
    if (!replaced) lines << replacement;
    // A failed write is reported, never taken for a saved setting.
    return platform::writeTextLines(path, lines) == platform::TextStatus::Ok ? SettingsKeyWrite::Written
                                                                             : SettingsKeyWrite::NotWritten;
}

} // namespace foundation
