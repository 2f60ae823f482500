/*
 * Converts between QString and the bytes of text files in CP932, UTF-8, UTF-16 and UTF-32, and
 * reads and writes such files as lists of lines. Reading goes from bytes through decodeText, which
 * picks the encoding, and decodeAs, which converts, to splitLines; writing goes through joinLines
 * and encodeText to replaceFile. CP932 runs over iconv with one converter per thread and
 * direction, and bad input is replaced rather than stopping a conversion.
 */
#include "platform/text.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

namespace platform {

namespace {

// One converter per direction and thread; iconv_open is far too slow to call per line.
class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    iconv_t get()
    {
        // Puts the converter back in its initial state, so that nothing from an earlier text, such
        // as one that stopped at an error, carries over into the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

private:
    iconv_t m_cd;
};

Converter& toCp932()
{
    // An iconv descriptor must not be used by two threads at once, hence thread_local. Naming the
    // byte order in UTF-16LE keeps byte order marks out of the conversion; it matches char16_t in
    // memory on a little-endian host.
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}
Converter& fromCp932()
{
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

bool allAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

} // namespace

// Pure ASCII text is copied byte for byte without iconv. Other text is converted in pieces of up
// to 4096 bytes, with "?" for each character CP932 lacks.
QByteArray encodeCp932(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = p[i] < 0x80;
    if (ascii) {
        for (qsizetype i = 0; i < n; ++i)
            out.append(char(p[i]));
        return out;
    }
    Converter& conv = toCp932();
    iconv_t cd = conv.get();
    // iconv takes a non-const pointer but only moves it along; the text is not written to.
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(p));
    size_t inLeft = size_t(n) * 2;
    char buffer[4096];
    while (inLeft > 0) {
        char* o = buffer;
        size_t outLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        // Output made before an error is kept: iconv stops with the input pointer at the character
        // that failed.
        out.append(buffer, o - buffer);
        if (r == size_t(-1)) {
            // The buffer is full, which is no fault of the text; the next round goes on from where
            // the input pointer stands.
            if (errno == E2BIG) continue;
            // Unencodable or broken: one "?" for the character, a surrogate pair counting as one.
            out.append('?');
            char16_t c = *reinterpret_cast<char16_t*>(in);
            size_t skip = 2;
            // U+1F600 is D83D DE00, so both units (4 bytes) are skipped for one "?". A lone
            // surrogate skips 2 bytes.
            if (c >= 0xD800 && c <= 0xDBFF && inLeft >= 4) {
                char16_t next = *reinterpret_cast<char16_t*>(in + 2);
                if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
            }
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

namespace {

// Decodes like decodeCp932 and also adds the number of replaced bytes to the counter, which may be
// null. The counter is not reset here, so the caller starts it at 0.
QString decodeCp932Counting(const QByteArray& bytes, qsizetype* replaced)
{
    if (allAscii(bytes.constData(), bytes.size())) return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    iconv_t cd = fromCp932().get();
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char16_t buffer[2048];
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(QStringView(buffer, (reinterpret_cast<char16_t*>(o) - buffer)));
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            // Only one byte is passed over, so the byte after a bad one is tried afresh: a stray
            // lead byte before a line feed costs one U+FFFD and the line feed survives.
            out.append(QChar(0xFFFD));
            if (replaced) ++*replaced;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

QString decodeCp932(const QByteArray& bytes)
{
    return decodeCp932Counting(bytes, nullptr);
}

bool isCp932Encodable(QStringView text)
{
    // The round trip catches both an unencodable character, which comes back as "?", and one that
    // encodes but decodes to something else. A real "?" compares equal.
    return decodeCp932(encodeCp932(text)) == text;
}

QString firstCp932Unencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as a whole, since either half alone would fail the test.
        const qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView c = text.mid(i, n);
        if (c.front().unicode() >= 0x80 && !isCp932Encodable(c)) return c.toString();
        // Together with the loop's own step this moves past both units of a pair.
        i += n - 1;
    }
    return {};
}

QByteArray encodeUtf16LE(QStringView text)
{
    QByteArray out;
    out.resize(text.size() * 2);
    // Splitting by shifts gives the same bytes on any host: U+3042 becomes 42 30.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.utf16()[i];
        out[2 * i] = char(c & 0xFF);
        out[2 * i + 1] = char(c >> 8);
    }
    return out;
}

QString decodeUtf16LE(const QByteArray& bytes)
{
    QString out;
    // An odd last byte is dropped: 5 bytes give 2 code units. Surrogates are not checked.
    const qsizetype n = bytes.size() / 2;
    out.resize(n);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(char16_t(b[2 * i] | (b[2 * i + 1] << 8)));
    return out;
}

// Strict check for well-formed UTF-8 with at least one non-ASCII character. Plain ASCII gives
// false, which leaves decodeText at CP932 with the same resulting text.
bool isNonAsciiUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool nonAscii = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int more = 0;
        char32_t cp = 0;
        // C0 and C1 could only start overlong forms, so the range begins at C2; together with
        // stray continuation bytes and anything above F4 they fall to the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + more >= n) return false; // the sequence runs past the end
        for (int k = 1; k <= more; ++k) {
            const unsigned char t = p[i + k];
            if ((t & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E3 81 82 starts with 3, becomes 0xC1, then
            // 0x3042.
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return nonAscii;
}

namespace {

QString decodeWith(QStringDecoder::Encoding encoding, const QByteArray& bytes, bool* clean)
{
    // Stateless makes a sequence cut off at the end an error; otherwise it would be held back for
    // a next call that does not come, and clean would stay true.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (clean) *clean = !decoder.hasError();
    return text;
}

} // namespace

QString decodeAs(const QByteArray& bytes, Encoding encoding, bool* clean)
{
    // The UTF-16 branches leave this as it is, since they do not look for errors; the others
    // overwrite it.
    if (clean) *clean = true;
    switch (encoding) {
    case Encoding::Cp932: {
        qsizetype replaced = 0;
        QString text = decodeCp932Counting(bytes, &replaced);
        if (clean) *clean = replaced == 0;
        return text;
    }
    case Encoding::Utf16LE:
        return decodeUtf16LE(bytes);
    case Encoding::Utf16BE: {
        QByteArray swapped = bytes;
        // An odd last byte stays unswapped and is then dropped by decodeUtf16LE.
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return decodeUtf16LE(swapped);
    }
    case Encoding::Utf8:
        return decodeWith(QStringDecoder::Utf8, bytes, clean);
    case Encoding::Utf32LE:
        return decodeWith(QStringDecoder::Utf32LE, bytes, clean);
    case Encoding::Utf32BE:
        return decodeWith(QStringDecoder::Utf32BE, bytes, clean);
    }
    return {};
}

// Chooses by byte order mark first, then by the strict UTF-8 check, and otherwise takes CP932. The
// CP932 bytes 82 A0 cannot be UTF-8, because 82 is no lead byte, so they stay CP932.
QString decodeText(const QByteArray& bytes, Encoding* found, bool* clean)
{
    Encoding encoding = Encoding::Cp932;
    qsizetype mark = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = Encoding::Utf8;
        mark = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = Encoding::Utf16LE;
        mark = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = Encoding::Utf16BE;
        mark = 2;
    } else if (isNonAsciiUtf8(bytes)) {
        encoding = Encoding::Utf8;
    }
    if (found) *found = encoding;
    // The mark is cut off before decoding, so it does not turn up as a character at the start of
    // the first line.
    return decodeAs(mark > 0 ? bytes.mid(mark) : bytes, encoding, clean);
}

// Recognises UTF-16 without a mark by its line ends alone; text without a line break gives
// nullopt.
std::optional<Encoding> unmarkedUtf16(QByteArrayView bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (n < 2 || n % 2 != 0) return std::nullopt;
    auto lineEnd = [](unsigned char c) { return c == '\r' || c == '\n'; };
    qsizetype little = 0;     // whole UTF-16LE line ends, 0A 00 or 0D 00
    qsizetype big = 0;        // whole UTF-16BE line ends, 00 0A or 00 0D
    qsizetype evenBreaks = 0; // CR and LF bytes at even offsets: high bytes in UTF-16BE
    qsizetype oddBreaks = 0;  // and at odd ones: high bytes in UTF-16LE
    for (qsizetype i = 0; i < n; i += 2) {
        // A zero pair is U+0000 in both orders, which text does not hold. This also turns away
        // unmarked UTF-32, where "A" is 41 00 00 00.
        if (b[i] == 0 && b[i + 1] == 0) return std::nullopt;
        // "A", CR, LF in little-endian is 41 00 0D 00 0A 00: little is 2 and oddBreaks 0, so
        // UTF-16LE wins. The single-byte text "ab", CR, LF has no zero bytes, so little and big
        // stay 0 and neither order is reported.
        little += lineEnd(b[i]) && b[i + 1] == 0;
        big += b[i] == 0 && lineEnd(b[i + 1]);
        evenBreaks += lineEnd(b[i]);
        oddBreaks += lineEnd(b[i + 1]);
    }
    // Each big-endian line end is a CR or LF byte at an odd offset, and each little-endian one at an
    // even offset, so at most one order can outnumber the other parity.
    if (little > oddBreaks) return Encoding::Utf16LE;
    if (big > evenBreaks) return Encoding::Utf16BE;
    return std::nullopt;
}

// Tries more encodings than decodeText, namely marked UTF-32 and unmarked UTF-16, and leaves the
// rest to it.
QString decodeChosenText(const QByteArray& bytes, Encoding* found, bool* clean)
{
    const QByteArrayView view(bytes);
    // Must be tested before UTF-16, because the UTF-32LE mark begins with the UTF-16LE mark FF FE.
    // The length 4 is given since the literal holds zero bytes.
    const bool little32 = view.startsWith(QByteArrayView("\xFF\xFE\0\0", 4));
    if (little32 || view.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
        const Encoding utf32 = little32 ? Encoding::Utf32LE : Encoding::Utf32BE;
        if (found) *found = utf32;
        return decodeAs(bytes.mid(4), utf32, clean);
    }
    const bool marked =
        bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // A mark outranks the guess from line ends.
    const std::optional<Encoding> utf16 = marked ? std::nullopt : unmarkedUtf16(bytes);
    if (!utf16) return decodeText(bytes, found, clean);
    if (found) *found = *utf16;
    return decodeAs(bytes, *utf16, clean);
}

// withBom has no effect for CP932, which has no mark.
QByteArray encodeText(QStringView text, Encoding encoding, bool withBom)
{
    switch (encoding) {
    case Encoding::Cp932:
        return encodeCp932(text);
    case Encoding::Utf8:
        return (withBom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case Encoding::Utf16LE:
        return (withBom ? QByteArray("\xFF\xFE") : QByteArray()) + encodeUtf16LE(text);
    case Encoding::Utf16BE: {
        QByteArray le = encodeUtf16LE(text);
        for (qsizetype i = 0; i + 1 < le.size(); i += 2)
            std::swap(le[i], le[i + 1]);
        return (withBom ? QByteArray("\xFE\xFF") : QByteArray()) + le;
    }
    case Encoding::Utf32LE:
    case Encoding::Utf32BE: {
        const bool little = encoding == Encoding::Utf32LE;
        QStringEncoder encoder(little ? QStringEncoder::Utf32LE : QStringEncoder::Utf32BE,
                               QStringEncoder::Flag::Stateless);
        // The encoder writes no mark without its WriteBom flag, so the mark is put in front here.
        return (withBom ? QByteArray(little ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray("\0\0\xFE\xFF", 4))
                        : QByteArray()) +
               QByteArray(encoder(text));
    }
    }
    return {};
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines << line.toString(); });
    return lines;
}

QString joinLines(const QStringList& lines, QStringView lineEnd)
{
    QString out;
    for (const QString& line : lines) {
        out += line;
        // The last line gets a line end too, and an empty list gives empty text.
        out += lineEnd;
    }
    return out;
}

TextStatus readTextLines(const QString& path, QStringList& lines, Encoding* found, bool* clean)
{
    lines.clear();
    QByteArray bytes;
    auto r = readWholeFile(path, bytes);
    // On failure lines stays empty, and found and clean are not written.
    if (r != FileStatus::Ok) return r == FileStatus::Missing ? TextStatus::Missing : TextStatus::Unreadable;
    lines = splitLines(decodeText(bytes, found, clean));
    return TextStatus::Ok;
}

TextStatus readUtf16Lines(const QString& path, QStringList& lines)
{
    lines.clear();
    QByteArray bytes;
    auto r = readWholeFile(path, bytes);
    if (r != FileStatus::Ok) return r == FileStatus::Missing ? TextStatus::Missing : TextStatus::Unreadable;
    // The mark is optional and no other encoding is tried: the bytes are taken as UTF-16LE
    // whatever they hold.
    if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
    lines = splitLines(decodeUtf16LE(bytes));
    return TextStatus::Ok;
}

TextStatus writeTextLines(const QString& path, const QStringList& lines, Encoding encoding,
                          QStringView lineEnd, bool withBom)
{
    QByteArray bytes = encodeText(joinLines(lines, lineEnd), encoding, withBom);
    return replaceFile(path, bytes) == FileStatus::Ok ? TextStatus::Ok : TextStatus::WriteFailed;
}

// Adds the text as it stands, without a line end or a mark. Unencodable characters become "?" and
// do not count as a failure.
TextStatus appendCp932(const QString& path, QStringView text, bool durable)
{
    QByteArray bytes = encodeCp932(text);
    // O_APPEND puts the write at the current end of the file even if another process has extended
    // it since the open.
    int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return TextStatus::Unreadable;
    ssize_t w = ::write(fd, bytes.constData(), size_t(bytes.size()));
    bool ok = w == bytes.size();
    // The flush is tried only after a complete write. If it fails the result is WriteFailed
    // although the text may already be in the file, so repeating the call can add it twice.
    if (ok && durable && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    return ok ? TextStatus::Ok : TextStatus::WriteFailed;
}

} // namespace platform
