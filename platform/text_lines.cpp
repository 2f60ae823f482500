#include "platform/text_lines.h"

#include "platform/files.h"

namespace platform {

namespace {

QString decodeAs(const QByteArray& raw, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Cp932:
        return decodeCp932(raw);
    case Encoding::Utf8:
        return QString::fromUtf8(raw);
    case Encoding::Utf16LE:
        return decodeUtf16LE(raw);
    case Encoding::Utf16BE:
        return decodeText(QByteArray("\xFE\xFF") + raw);
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
        break; // decodeText, by which a file is loaded, never finds UTF-32
    }
    return {};
}

QByteArray bomOf(const QByteArray& bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return bytes.startsWith("\xEF\xBB\xBF") ? bytes.left(3) : QByteArray();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return bytes.left(2);
    case Encoding::Cp932:
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
        break;
    }
    return {};
}

} // namespace

void TextLines::clear()
{
    m_lines.clear();
    m_bom.clear();
    m_encoding = Encoding::Cp932;
    m_clean = true;
}

TextLines::Status TextLines::load(const QString& hostPath)
{
    clear();
    QByteArray bytes;
    const FileStatus read = hostPath.isEmpty() ? FileStatus::Missing : readWholeFile(hostPath, bytes);
    if (read == FileStatus::Missing) return Status::Missing;
    if (read != FileStatus::Ok) return Status::Failed;
    decodeText(bytes, &m_encoding, &m_clean);
    m_bom = bomOf(bytes, m_encoding);
    // Line ends are found by code unit: bytes in code page 932 and UTF-8, byte pairs in UTF-16.
    const bool wide = m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE;
    const int unit = wide ? 2 : 1;
    const bool bigEndian = m_encoding == Encoding::Utf16BE;
    const qsizetype n = bytes.size();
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
        if (c == '\r' && next + unit <= n && at(next) == '\n') next += unit;
        const QByteArray raw = bytes.mid(start, i - start);
        m_lines << Line{decodeAs(raw, m_encoding), raw, bytes.mid(i, next - i)};
        start = i = next;
    }
    if (start < n) {
        const QByteArray raw = bytes.mid(start);
        m_lines << Line{decodeAs(raw, m_encoding), raw, QByteArray()};
    }
    return Status::Ok;
}

QByteArray TextLines::encoded(const QString& text) const
{
    return encodeText(text, m_encoding, false);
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
    if (!m_lines.isEmpty() && m_lines.last().end.isEmpty()) m_lines.last().end = crlf;
    m_lines << Line{text, encoded(text), crlf};
}

bool TextLines::setTexts(const QStringList& texts)
{
    bool whole = true;
    QList<Line> out;
    out.reserve(texts.size());
    qsizetype from = 0;
    const QByteArray crlf = encoded(QStringLiteral("\r\n"));
    for (const QString& text : texts) {
        qsizetype found = -1;
        for (qsizetype i = from; i < m_lines.size(); ++i)
            if (m_lines[i].text == text) {
                found = i;
                break;
            }
        if (found >= 0) {
            out << m_lines[found];
            from = found + 1;
        } else {
            out << Line{text, encoded(text), crlf};
            if (text.contains(QChar(0xFFFD))) whole = false;
        }
    }
    // A last line read without a line end that is now followed by others gets one.
    for (qsizetype i = 0; i + 1 < out.size(); ++i)
        if (out[i].end.isEmpty()) out[i].end = crlf;
    m_lines = out;
    return whole;
}

void TextLines::endLastLine()
{
    if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
        m_lines.last().end = encoded(QStringLiteral("\r\n"));
}

bool TextLines::convertTo(Encoding encoding)
{
    if (encoding == m_encoding) return true;
    m_encoding = encoding;
    m_bom.clear();
    bool whole = true;
    const QByteArray crlf = encoded(QStringLiteral("\r\n"));
    for (Line& line : m_lines) {
        line.raw = encoded(line.text);
        if (encoding == Encoding::Cp932 && !isCp932Encodable(line.text)) whole = false;
        line.end = crlf;
    }
    return whole;
}

QByteArray TextLines::bytes() const
{
    QByteArray out = m_bom;
    for (const Line& line : m_lines)
        out += line.raw + line.end;
    return out;
}

TextLines::Status TextLines::save(const QString& hostPath) const
{
    if (hostPath.isEmpty()) return Status::Failed;
    return replaceFile(hostPath, bytes()) == FileStatus::Ok ? Status::Ok : Status::Failed;
}

} // namespace platform
