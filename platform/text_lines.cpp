/*
 * Splits a file's bytes at its line ends and keeps each line's decoded text beside the bytes it
 * came from, so that joining mark, bytes and ends gives an unchanged file back byte for byte. load
 * finds the encoding first, because both the mark and the split depend on it. Edits then set text
 * and bytes together, making new bytes in m_encoding, and save joins the stored bytes without
 * encoding the texts again.
 */
#include "platform/text_lines.h"

#include "platform/files.h"

namespace platform {

namespace {

// decodeText finds UTF-16 only by its mark, and UTF-32 never.
QByteArray bomOf(const QByteArray& bytes, Encoding encoding)
{
    // load skips as many bytes as this returns. UTF-8 is also recognised without a mark, so only
    // there are the bytes tested.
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

int unitBytes(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Cp932:
    case Encoding::Utf8:
        // Single bytes are enough to find line ends here: the second byte of a two-byte code page
        // 932 character is 40 hex or higher, and the later bytes of a UTF-8 character are 80 or
        // higher, so neither can look like a CR or LF.
        return 1;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return 2;
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
        break;
    }
    return 4;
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
    // Clearing first means a failed load leaves an empty list, not the lines of the file loaded
    // before.
    clear();
    QByteArray bytes;
    const FileStatus read = hostPath.isEmpty() ? FileStatus::Missing : readWholeFile(hostPath, bytes);
    if (read == FileStatus::Missing) return Status::Missing;
    if (read != FileStatus::Ok) return Status::Failed;
    // Only the encoding and the clean flag are wanted; the decoded text is dropped, since each
    // line is decoded from its own bytes below.
    decodeText(bytes, &m_encoding, &m_clean);
    m_bom = bomOf(bytes, m_encoding);
    for (RawLine& line : splitRawLines(QByteArrayView(bytes).sliced(m_bom.size()), m_encoding))
        m_lines << Line{decodeAs(line.raw, m_encoding), std::move(line.raw), std::move(line.end)};
    return Status::Ok;
}

QList<RawLine> splitRawLines(QByteArrayView bytes, Encoding encoding)
{
    QList<RawLine> lines;
    const int unit = unitBytes(encoding);
    const bool bigEndian = encoding == Encoding::Utf16BE || encoding == Encoding::Utf32BE;
    const qsizetype n = bytes.size();
    // Reads one whole code unit, high byte first. In UTF-16LE the bytes 0A 4E give 4E0A, a
    // character, where a search byte by byte would see an LF.
    auto at = [&](qsizetype i) -> char32_t {
        char32_t c = 0;
        for (int k = 0; k < unit; ++k) {
            const char32_t byte = static_cast<unsigned char>(bytes[i + (bigEndian ? k : unit - 1 - k)]);
            c = (c << 8) | byte;
        }
        return c;
    };
    qsizetype start = 0;
    qsizetype i = 0;
    while (i + unit <= n) {
        const char32_t c = at(i);
        if (c != '\r' && c != '\n') {
            i += unit;
            continue;
        }
        qsizetype next = i + unit;
        if (c == '\r' && next + unit <= n && at(next) == '\n') next += unit;
        lines << RawLine{bytes.sliced(start, i - start).toByteArray(),
                         bytes.sliced(i, next - i).toByteArray()};
        start = i = next;
    }
    if (start < n) lines << RawLine{bytes.sliced(start).toByteArray(), QByteArray()};
    return lines;
}

QByteArray TextLines::encoded(const QString& text) const
{
    // Never with a mark: m_bom holds the file's only one, and this runs for single lines.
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
    // The index must be that of an existing line. The line end stays as it was read.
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
    // Without this the new text would run on from an unended last line.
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
        // The search only moves forward. With A, B, C read and A, C, B given, A and C keep their
        // bytes, but B now lies behind `from` and is encoded anew.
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
            // A reused line may hold U+FFFD, because its original bytes are kept; encoded anew,
            // those bytes would be lost.
            if (text.contains(QChar(0xFFFD))) whole = false;
        }
    }
    // A last line read without a line end that is now followed by others gets one.
    for (qsizetype i = 0; i + 1 < out.size(); ++i)
        if (out[i].end.isEmpty()) out[i].end = crlf;
    // The new list is taken over even when the result is false, so the caller has to look at the
    // result before saving.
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
    // The old mark would name the wrong encoding.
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
