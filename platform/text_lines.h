#pragma once
// The lines of a text file that is changed a line at a time and written back whole: patron files,
// the lending settings and the class-name file. Every line keeps the bytes and the line end it was
// read with, so a rewrite changes only the lines that were changed, even where a round trip through
// code page 932 would alter other characters (or a line holds bytes that did not decode). Changed
// and new lines are written in the file's encoding (as decodeText found it), new lines with CR LF.
//
//   TextLines file;
//   file.load(host);
//   QStringList lines = file.texts();
//   ... change, drop or append lines ...
//   file.setTexts(lines);   // lines equal to a read line keep that line's bytes
//   file.save(host);
#include "platform/text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The bytes of a text split at its line ends (CR LF, a lone CR or a lone LF, as whole code units of
// the encoding): each line's bytes and its end; bytes after the last end are one more line without
// one.
struct RawLine
{
    QByteArray raw;
    QByteArray end;
};
QList<RawLine> splitRawLines(QByteArrayView bytes, Encoding encoding);

class TextLines
{
public:
    enum class Status { Ok = 0, Missing = -1, Failed = -2 };

    // Reads a file at a host path: Ok, Missing (no file, or a folder) or Failed (unreadable).
    [[nodiscard]] Status load(const QString& hostPath);
    // Rewrites the whole file through replaceFile: Ok or Failed.
    [[nodiscard]] Status save(const QString& hostPath) const;

    void clear();
    int size() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& text(int index) const { return m_lines[index].text; }
    QStringList texts() const;

    void replace(int index, const QString& text);
    void remove(int index);
    void append(const QString& text);

    // Takes a whole new list of lines: each one equal to a read line not yet taken, in order,
    // keeps that line's bytes and end; any other is encoded anew, and every line but the last
    // ends. False when a line encoded anew holds U+FFFD (a character that could not be read).
    [[nodiscard]] bool setTexts(const QStringList& texts);
    // Gives the last line a CR LF when it has no line end.
    void endLastLine();
    // Encodes every line anew in `encoding` with CR LF, without a byte-order mark; nothing is done
    // when the file already is in it. False when a character could not be encoded (written "?").
    [[nodiscard]] bool convertTo(Encoding encoding);

    Encoding encoding() const { return m_encoding; }
    // False when reading replaced broken bytes by U+FFFD.
    bool clean() const { return m_clean; }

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
    Encoding m_encoding = Encoding::Cp932;
    bool m_clean = true;
};

} // namespace platform
