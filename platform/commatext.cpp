#include "platform/commatext.h"

namespace platform {

namespace {
bool isBreak(char16_t c)
{
    return c >= 1 && c <= 0x20;
}
} // namespace

QStringList splitCommaText(QStringView text)
{
    QStringList fields;
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    auto at = [&](const char16_t* q) -> char16_t { return q < end ? *q : 0; };

    while (isBreak(at(p)))
        ++p;
    while (at(p) != 0) {
        QString field;
        if (at(p) == '"') {
            ++p;
            while (at(p) != 0) {
                if (at(p) == '"') {
                    if (at(p + 1) == '"') {
                        field += QChar('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += QChar(at(p));
                ++p;
            }
        } else {
            const char16_t* start = p;
            while (at(p) > 0x20 && at(p) != ',')
                ++p;
            field = QString::fromUtf16(start, p - start);
        }
        fields << field;
        while (isBreak(at(p)))
            ++p;
        if (at(p) == ',') {
            if (at(p + 1) == 0) fields << QString();
            do {
                ++p;
            } while (isBreak(at(p)));
        }
    }
    return fields;
}

QString joinCommaText(const QStringList& fields)
{
    return fields.join(QChar(','));
}

} // namespace platform
