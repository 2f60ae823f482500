#pragma once
// How GoogleTest prints the toolkit's texts in failures and parameter lists: as quoted text, not as
// the bytes of their characters. Every test source sees it (the tests' precompiled header, or a
// forced include where headers are not precompiled).
#include <QString>

#include <ostream>

// In the global namespace with QString, so that GoogleTest finds it by argument-dependent lookup.
// UTF-8 as written; quotes, backslashes and control characters escaped, so a listed name stays on
// its line.
inline void PrintTo(const QString& text, std::ostream* out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    *out << '"';
    for (const char c : text.toStdString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *out << '\\' << c;
        } else if (c == '\n') {
            *out << "\\n";
        } else if (c == '\r') {
            *out << "\\r";
        } else if (c == '\t') {
            *out << "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            *out << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
        } else {
            *out << c;
        }
    }
    *out << '"';
}
