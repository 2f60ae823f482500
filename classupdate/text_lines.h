#pragma once
// The lines of a text file that is changed a line at a time and written back whole: patron files,
// the lending settings and the class-name file. Every line keeps the bytes and the line end it was
// read with, so a rewrite changes only the lines that were changed, even where a round trip through
// code page 932 would alter other characters. Changed and new lines are written in the file's
// encoding (code page 932 unless a byte-order mark named another), new lines with CR LF.
#include "platform/text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace classupdate {

class TextLines
{
public:
    enum Status { Ok = 0, Missing = -1, Failed = -2 };

    // Reads a file at a host path: Ok, Missing (no file, or a folder) or Failed (unreadable).
    int load(const QString& hostPath);
    // Rewrites the whole file through replaceFile: Ok or Failed.
    int save(const QString& hostPath) const;

    void clear();
    int size() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& text(int index) const { return m_lines[index].text; }
    QStringList texts() const;

    void replace(int index, const QString& text);
    void remove(int index);
    void append(const QString& text);

    // The file's bytes as they would be saved.
    QByteArray bytes() const;

private:
    struct Line
    {
        QString text;
        QByteArray raw; // the line's bytes without its end
        QByteArray end; // CR LF, CR, LF, or nothing for a last line without one
    };
    QByteArray encoded(const QString& text) const;

    QList<Line> m_lines;
    QByteArray m_bom;
    platform::Encoding m_encoding = platform::Encoding::Cp932;
};

} // namespace classupdate
