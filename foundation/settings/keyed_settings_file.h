#pragma once
// Keyed settings files: code page 932 text (a byte-order mark selects another encoding on reading)
// of lines whose first comma-text field is an integer key. Readers walk the lines in file order.
#include "foundation/settings/settings_read.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

class KeyedSettingsFile
{
public:
    struct Line
    {
        QString text;       // the line as read
        QStringList fields; // split by the comma-text rule; fields[0] is the key text
        int key = 0;        // fields[0] as an integer (0 when empty or not a number)
    };

    // Reads the file at a Windows-form path: Read or Missing.
    [[nodiscard]] SettingsRead load(const QString& windowsPath);
    const QList<Line>& lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};

// What a rewrite of one key gave; the numbers are logged.
enum class SettingsKeyWrite {
    Written = 0,
    Missing = -1,    // the file does not exist or cannot be read (no file is created)
    NotWritten = -3, // the write failed; the file stays as it was
};

// Rewrites one key: the first non-empty line that begins with "<key>," becomes "<key>,<value>",
// or that line is appended; the other lines keep their order and text.
[[nodiscard]] SettingsKeyWrite RewriteSettingsKey(const QString& windowsPath, int key, const QString& value);

} // namespace foundation
