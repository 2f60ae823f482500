#pragma once
// `AccountCoding`: the per-character coding of the my-page account files, read by the outside
// my-page service too. A table of 500 entries for writing and its inverse for reading: code units
// 0x20..0x1F3 are permuted among themselves, control characters (line feed and carriage return
// among them) and every unit from 500 up stay as they are, so a coded line never holds a line
// break. Header-only, so that the sample-tree writer produces the same bytes as the program.
//
// File form: UTF-16LE without byte-order mark, each line coded and followed by one uncoded LF.
#include "platform/text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace patrons {

inline constexpr int AccountLineLimit = 989; // characters of one line, on writing and on reading

namespace account_coding_detail {
inline constexpr int TableSize = 500;
inline constexpr int First = 0x20;
inline constexpr int Span = TableSize - First; // 468 = 4 x 9 x 13
inline constexpr int Factor = 35;              // prime to 468, so the map is a permutation
inline constexpr int Offset = 101;

constexpr std::array<char16_t, TableSize> writeTable()
{
    std::array<char16_t, TableSize> t{};
    for (int c = 0; c < TableSize; ++c)
        t[c] = static_cast<char16_t>(c < First ? c : First + ((c - First) * Factor + Offset) % Span);
    return t;
}
constexpr std::array<char16_t, TableSize> readTable()
{
    std::array<char16_t, TableSize> w = writeTable();
    std::array<char16_t, TableSize> r{};
    for (int c = 0; c < TableSize; ++c)
        r[w[c]] = static_cast<char16_t>(c);
    return r;
}
inline constexpr std::array<char16_t, TableSize> Write = writeTable();
inline constexpr std::array<char16_t, TableSize> Read = readTable();
static_assert(Write[0x0A] == 0x0A && Write[0x0D] == 0x0D);
static_assert(Read[Write['a']] == 'a' && Read[Write[0x1F3]] == 0x1F3);
} // namespace account_coding_detail

namespace account_coding_detail {
inline QString mapped(QStringView text, const std::array<char16_t, TableSize>& table)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        out[i] = QChar(u < TableSize ? table[u] : u);
    }
    return out;
}
} // namespace account_coding_detail

namespace AccountCoding {
inline QString encode(QStringView text)
{
    return account_coding_detail::mapped(text, account_coding_detail::Write);
}
inline QString decode(QStringView text)
{
    return account_coding_detail::mapped(text, account_coding_detail::Read);
}
} // namespace AccountCoding

// The bytes of an account file. Normally each non-empty line is cut to 989 characters; with
// `whole`, every line is written as it stands (the lines of a file read whole for a reset).
inline QByteArray encodeAccountFile(const QStringList& lines, bool whole = false)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        if (line.isEmpty() && !whole) continue;
        const QStringView text = whole ? QStringView(line) : QStringView(line).left(AccountLineLimit);
        bytes += platform::encodeUtf16LE(AccountCoding::encode(text));
        bytes += QByteArray("\n\0", 2);
    }
    return bytes;
}

// The lines of an account file. Normally each line is cut at its first CR or LF and at 989
// characters, and kept only when longer than 2 characters; with `whole`, every line between line
// feeds is kept as it stands (no empty last line after the final LF).
inline QStringList decodeAccountFile(const QByteArray& bytes, bool whole = false)
{
    const QString units =
        AccountCoding::decode(platform::decodeUtf16LE(bytes.left(bytes.size() & ~qsizetype(1))));
    QStringList lines = units.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (whole) return lines;
    QStringList kept;
    for (const QString& raw : lines) {
        QString line = raw.left(AccountLineLimit);
        const qsizetype cr = line.indexOf(QLatin1Char('\r'));
        if (cr >= 0) line.truncate(cr);
        if (line.size() > 2) kept << line;
    }
    return kept;
}

} // namespace patrons
