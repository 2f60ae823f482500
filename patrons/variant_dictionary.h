#pragma once
// The variant-character dictionary \WDORVAGYO\LVI\izitai.txt: one entry per line, the standard
// character first, then its variants. Read once at start (a missing file gives an empty
// dictionary) and kept sorted by UTF-16 code units, the order in which lookups try the entries.
// The program never writes it; the outside dictionary editor does.
#include <QString>
#include <QStringList>

namespace patrons {

class VariantDictionary
{
public:
    // Reads the dictionary at a Windows-form path; false when there is no such file.
    [[nodiscard]] bool load(const QString& windowsPath = QStringLiteral("\\WDORVAGYO\\LVI\\izitai.txt"));
    void setLines(QStringList lines); // sorted here
    const QStringList& lines() const { return m_lines; }

    // A copy of the text in which each character found in an entry is replaced by that entry's
    // first character; commas and half-width and full-width blanks are never looked up. The
    // length never changes.
    QString ReplaceVariantCharacters(const QString& text) const;

private:
    QStringList m_lines;
};

} // namespace patrons
