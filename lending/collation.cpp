/*
 * Builds the Japanese, case-insensitive collator on the first call and hands every caller that
 * same instance.
 */
#include "lending/collation.h"

#include <QLocale>

namespace lending {

const QCollator& listCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Japanese, QLocale::Japan));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace lending
