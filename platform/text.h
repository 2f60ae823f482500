#pragma once
// Text files of the suite: code page 932 (iconv "CP932", the Microsoft table) unless a byte-order
// mark names another encoding, or the file is valid UTF-8 holding a non-ASCII character (what
// current editors save; Japanese code page 932 text is practically never valid UTF-8); UTF-16LE
// for the bibliographic records, lending history lines and my-page account files. Lines split at
// CR LF, a lone CR or a lone LF (a final line break adds no empty line) and are written with CR LF
// unless the caller asks otherwise.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class Encoding { Cp932, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// A character that CP932 cannot hold is written as "?" (one per character, surrogate pairs included).
QByteArray encodeCp932(QStringView text);
inline QByteArray encodeCp932(const QString& text)
{
    return encodeCp932(QStringView(text));
}
// Bytes that are not CP932 are read as U+FFFD, one per byte, and never stop the decoding.
QString decodeCp932(const QByteArray& bytes);
// True when every character of the text survives a CP932 round trip.
bool isCp932Encodable(QStringView text);
// The first character (a surrogate pair counts as one) that CP932 cannot hold; empty when none.
QString firstCp932Unencodable(QStringView text);

QByteArray encodeUtf16LE(QStringView text);
QString decodeUtf16LE(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8 and hold at least one non-ASCII character.
bool isNonAsciiUtf8(QByteArrayView bytes);

// Decodes bytes without a byte-order mark in the given encoding. `clean` is false when broken bytes
// were replaced by U+FFFD (an odd last byte of UTF-16 is dropped).
QString decodeAs(const QByteArray& bytes, Encoding encoding, bool* clean = nullptr);
// Decodes a whole file's bytes: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE (and is
// dropped); without one, bytes that isNonAsciiUtf8 accepts are UTF-8 and any others CP932.
// `found` tells which was used; `clean` is false when broken bytes were replaced by U+FFFD.
QString decodeText(const QByteArray& bytes, Encoding* found = nullptr, bool* clean = nullptr);
QByteArray encodeText(QStringView text, Encoding encoding, bool withBom = false);

// The byte order of UTF-16 text without a byte-order mark, as a spreadsheet may export it; nothing
// for any other bytes. Code page 932 and UTF-8 text hold no NUL byte, while each line end of UTF-16
// text stands beside one. Many characters hold a CR or LF byte too (上 is 4E0A, － FF0D), so only
// whole line ends at even offsets count, and only against the CR and LF bytes at the other parity,
// where UTF-16 holds the high bytes of characters (never 0A or 0D in Japanese text) and code page
// 932 half of its line ends: the text is UTF-16LE when more line ends read 0A 00 or 0D 00 than
// there are CR and LF bytes at odd offsets, UTF-16BE when more read 00 0A or 00 0D than there are
// at even ones (a tie is neither, so a stray NUL beside one line end makes no UTF-16), and the file
// has an even number of bytes and no NUL character (two NUL bytes in one place, as a zero-filled
// block has).
std::optional<Encoding> unmarkedUtf16(QByteArrayView bytes);
// decodeText for a file the user chose from outside the suite: UTF-16 without a byte-order mark is
// read too, and UTF-32 after its mark (FF FE 00 00, which begins with UTF-16LE's, or 00 00 FE FF).
// The suite's own files keep decodeText, so a file that is rewritten in the encoding it
// was found in reads as it always did.
QString decodeChosenText(const QByteArray& bytes, Encoding* found = nullptr, bool* clean = nullptr);

// The lines of a text: each ends at a CR, an LF or a CR LF, and text after the last end is one
// more line. forEachLine gives them as views, splitLines as strings.
template <typename Fn> void forEachLine(QStringView text, Fn&& fn)
{
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c == '\r' || c == '\n') {
            fn(text.mid(start, i - start));
            if (c == '\r' && i + 1 < n && units[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) fn(text.mid(start));
}
QStringList splitLines(QStringView text);
// Each line followed by the line end (CR LF by default), the last one too.
QString joinLines(const QStringList& lines, QStringView lineEnd = u"\r\n");

enum class TextStatus { Ok = 0, Missing = -1, Unreadable = -2, WriteFailed = -3 };

// Reads a text file of host path `path` into lines, decoded as decodeText does. Result TextStatus::Ok,
// TextStatus::Missing (no such file, or a folder) or TextStatus::Unreadable.
[[nodiscard]] TextStatus readTextLines(const QString& path, QStringList& lines, Encoding* found = nullptr,
                                       bool* clean = nullptr);
// Reads a UTF-16LE file (a leading FF FE is skipped) into lines.
[[nodiscard]] TextStatus readUtf16Lines(const QString& path, QStringList& lines);
// Rewrites the whole file through replaceFile (the old file stays whole if anything fails).
[[nodiscard]] TextStatus writeTextLines(const QString& path, const QStringList& lines,
                                        Encoding encoding = Encoding::Cp932, QStringView lineEnd = u"\r\n",
                                        bool withBom = false);
// Appends the bytes of `text` encoded in CP932 with one write call; creates the file, never the folder.
// With `durable` the file is flushed to disk before the call returns, and a failed flush is a
// failed write.
[[nodiscard]] TextStatus appendCp932(const QString& path, QStringView text, bool durable = false);

} // namespace platform
