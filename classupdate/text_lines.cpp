/*
 * Holds a text file as lines that keep their decoded text, their original bytes and their own line
 * end. load() detects the encoding, sets the byte order mark aside and cuts the bytes into lines;
 * bytes() joins the same pieces again for save(). A line that is not replaced is therefore written
 * back byte for byte, even where its text could not be decoded faithfully. Edited and added lines
 * are encoded in the encoding that load() found, or in code page 932 after clear().
 */
#include "classupdate/text_lines.h"

#include "platform/files.h"

namespace classupdate {

namespace {

QString decodeAs(const QByteArray& raw, platform::Encoding encoding)
{
    switch (encoding) {
    case platform::Encoding::Cp932:
        return platform::decodeCp932(raw);
    case platform::Encoding::Utf8:
        return QString::fromUtf8(raw);
    case platform::Encoding::Utf16LE:
        return platform::decodeUtf16LE(raw);
    case platform::Encoding::Utf16BE:
        // A single line carries no mark of its own, so the big-endian one is put in front for
        // decodeText to recognise the byte order.
        return platform::decodeText(QByteArray("\xFE\xFF") + raw);
    }
    return {};
}

QByteArray bomOf(const QByteArray& bytes, platform::Encoding encoding)
{
    switch (encoding) {
    case platform::Encoding::Utf8:
        return bytes.startsWith("\xEF\xBB\xBF") ? bytes.left(3) : QByteArray();
    case platform::Encoding::Utf16LE:
    case platform::Encoding::Utf16BE:
        return bytes.left(2);
    case platform::Encoding::Cp932:
        break;
    }
    return {};
}

} // namespace

void TextLines::clear()
{
    m_lines.clear();
    m_bom.clear();
    m_encoding = platform::Encoding::Cp932;
}

int TextLines::load(const QString& hostPath)
{
    clear();
    QByteArray bytes;
    const int read = hostPath.isEmpty() ? platform::FileMissing : platform::readWholeFile(hostPath, bytes);
    if (read == platform::FileMissing) return Missing;
    if (read != platform::FileOk) return Failed;
    // Called for the detected encoding only; the decoded text is dropped, because the lines are
    // decoded one by one below.
    platform::decodeText(bytes, &m_encoding);
    m_bom = bomOf(bytes, m_encoding);
    // Line ends are found by code unit: bytes in code page 932 and UTF-8, byte pairs in UTF-16.
    const bool wide = m_encoding == platform::Encoding::Utf16LE || m_encoding == platform::Encoding::Utf16BE;
    const int unit = wide ? 2 : 1;
    const bool bigEndian = m_encoding == platform::Encoding::Utf16BE;
    const qsizetype n = bytes.size();
    // Reads the code unit at i and needs i + unit <= n. Comparing whole units matters in UTF-16,
    // where a character such as U+0A05 contains the byte 0A without being a line end.
    auto at = [&](qsizetype i) -> int {
        if (!wide) return static_cast<unsigned char>(bytes[i]);
        const int a = static_cast<unsigned char>(bytes[i]);
        const int b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    qsizetype start = m_bom.size();
    qsizetype i = start;
    while (i + unit <= n) {
        const int c = at(i);
        if (c != '\r' && c != '\n') {
            i += unit;
            continue;
        }
        qsizetype next = i + unit;
        // CR LF counts as one end, while a lone CR or LF ends a line too. For "a\r\nb" the CR is
        // at 1 and next becomes 3, giving the line "a" with end "\r\n" and then "b" with an empty
        // end.
        if (c == '\r' && next + unit <= n && at(next) == '\n') next += unit;
        const QByteArray raw = bytes.mid(start, i - start);
        m_lines << Line{decodeAs(raw, m_encoding), raw, bytes.mid(i, next - i)};
        start = i = next;
    }
    // What follows the last line end, including an odd last byte in UTF-16, becomes a line with no
    // end. A file that finishes with a line end gets no extra empty line.
    if (start < n) {
        const QByteArray raw = bytes.mid(start);
        m_lines << Line{decodeAs(raw, m_encoding), raw, QByteArray()};
    }
    return Ok;
}

QByteArray TextLines::encoded(const QString& text) const
{
    return platform::encodeText(text, m_encoding, false);
}

QStringList TextLines::texts() const
{
    QStringList out;
    out.reserve(m_lines.size());
    for (const Line& line : m_lines)
        out << line.text;
    return out;
}

void TextLines::replace(int index, const QString& text)
{
    // The index must be valid. The line's end is left alone, so a file with mixed line ends keeps
    // them.
    Line& line = m_lines[index];
    line.text = text;
    line.raw = encoded(text);
}

void TextLines::remove(int index)
{
    m_lines.removeAt(index);
}

void TextLines::append(const QString& text)
{
    const QByteArray crlf = encoded(QStringLiteral("\r\n"));
    // An unterminated last line is closed first; otherwise the new text would run on from it in
    // the file.
    if (!m_lines.isEmpty() && m_lines.last().end.isEmpty()) m_lines.last().end = crlf;
    m_lines << Line{text, encoded(text), crlf};
}

QByteArray TextLines::bytes() const
{
    QByteArray out = m_bom;
    for (const Line& line : m_lines)
        out += line.raw + line.end;
    return out;
}

int TextLines::save(const QString& hostPath) const
{
    if (hostPath.isEmpty()) return Failed;
    return platform::replaceFile(hostPath, bytes()) == platform::FileOk ? Ok : Failed;
}

} // namespace classupdate
