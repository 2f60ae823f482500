#pragma once
// Keyed settings files: code page 932 text (a byte-order mark selects another encoding on reading)
// of lines whose first comma-text field is an integer key. Readers walk the lines in file order.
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

    // Reads the file at a Windows-form path: 0, or -1 when it does not exist.
    [[nodiscard]] int load(const QString& windowsPath);
    const QList<Line>& lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};

// Rewrites one key: the first non-empty line that begins with "<key>," becomes "<key>,<value>",
// or that line is appended; the other lines keep their order and text. 0, or `missingResult` when
// the file does not exist (no file is created).
[[nodiscard]] int RewriteSettingsKey(const QString& windowsPath, int key, const QString& value,
                                     int missingResult);

} // namespace foundation
