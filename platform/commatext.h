#pragma once
// The form library's comma-text rule, used for every keyed settings line, patron file line and
// list text of the suite:
//  - fields end at a comma;
//  - outside double quotes an ASCII blank or control character (U+0001..U+0020) also ends a field,
//    and runs of them are skipped; a full-width blank (U+3000) is an ordinary character;
//  - a field that begins with a double quote runs to the closing quote, "" standing for one quote
//    (an unclosed quote runs to the end of the text);
//  - a comma that is the very last character gives a last, empty field; an empty or blank text has
//    no field at all; a NUL ends the text.
// Joining back uses plain commas and no quoting.
#include <QString>
#include <QStringList>

namespace platform {

QStringList splitCommaText(QStringView text);
inline QStringList splitCommaText(const QString& text)
{
    return splitCommaText(QStringView(text));
}
QString joinCommaText(const QStringList& fields);

} // namespace platform
