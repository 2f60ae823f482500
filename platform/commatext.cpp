/*
 * Collects the fields forEachCommaField finds as owned copies, since its views end with each call,
 * and joins fields back.
 */
#include "platform/commatext.h"

namespace platform {

QStringList splitCommaText(QStringView text)
{
    QStringList fields;
    forEachCommaField(text, [&fields](QStringView field) { fields << field.toString(); });
    return fields;
}

QString joinCommaText(const QStringList& fields)
{
    return fields.join(QChar(','));
}

} // namespace platform
