/*
 * Turns a calendar date into the April-to-March fiscal year and builds the year list, default
 * range and comparable date numbers from it. The parser of acceptance dates uses the same
 * fiscal-year and number rules as today's date, so both compare alike. Nothing is kept between
 * calls; only the folder step changes the disk.
 */
#include "statistics/settings.h"

#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace statistics {

int fiscalYearOf(int year, int month)
{
    return month < 4 ? year - 1 : year;
}

DateState dateStateFor(const QDate& today)
{
    DateState s;
    s.year = today.year();
    s.month = today.month();
    s.day = today.day();
    s.todayText = QStringLiteral("%1/%2/%3").arg(s.year).arg(s.month).arg(s.day);
    s.todayNumber = s.year * 10000 + s.month * 100 + s.day;
    s.fiscalYear = fiscalYearOf(s.year, s.month);
    return s;
}

DateState todayState()
{
    return dateStateFor(platform::Clock::current().today());
}

QStringList yearListItems(int fiscalYear)
{
    QStringList items{QStringLiteral("通算年度")};
    // Both ends are included: 2020 gives 2010 to 2020, eleven years after the fixed first entry.
    for (int y = fiscalYear - 10; y <= fiscalYear; ++y)
        items << QString::number(y);
    return items;
}

DateRangeEdits defaultDateRange(int fiscalYear)
{
    return {{QString::number(fiscalYear), QStringLiteral("4"), QStringLiteral("1")},
            {QString::number(fiscalYear + 1), QStringLiteral("3"), QStringLiteral("31")}};
}

int dateNumberOf(int year, int month, int day)
{
    // Widened before multiplying, so a year of 300000 gives 3000000000 in 64 bits and is then held
    // at INT_MAX instead of overflowing.
    return int(std::clamp<qint64>(qint64(year) * 10000 + qint64(month) * 100 + day, INT_MIN, INT_MAX));
}

int parseAcceptanceDate(QStringView text, int wantedFiscalYear, AcceptanceDate& out)
{
    out = AcceptanceDate();
    // Eight units is the shortest accepted length, as in "2011/4/1"; here `out` stays all zero.
    if (text.size() <= 7) return -1;
    // "/" and "." (but a last one) separate the parts as commas do. The scans call this for every
    // holding: short texts are worked on a copy on the stack.
    constexpr qsizetype kShort = 64;
    char16_t shortCopy[kShort];
    QString longCopy;
    char16_t* t = shortCopy;
    if (text.size() > kShort) {
        longCopy = text.toString();
        t = reinterpret_cast<char16_t*>(longCopy.data());
    } else {
        std::copy(text.utf16(), text.utf16() + text.size(), shortCopy);
    }
    // Stops before the last unit, so a closing "." adds no empty fourth part.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (t[i] == u'/' || t[i] == u'.') t[i] = u',';
    int parts[3] = {0, 0, 0};
    int count = 0;
    platform::forEachCommaField(QStringView(t, text.size()), [&](QStringView part) {
        if (count < 3) parts[count] = platform::cAtoi(part);
        // Counts on past three, so that a text with four parts is refused rather than cut short.
        ++count;
    });
    if (count != 3) return -2;
    out.year = parts[0];
    out.month = parts[1];
    out.day = parts[2];
    out.fiscalYear = fiscalYearOf(out.year, out.month);
    out.dateNumber = dateNumberOf(out.year, out.month, out.day);
    // A fiscal-year mismatch also gives -1, but with `out` filled: 2020/3/15 belongs to 2019 and
    // fails when 2020 is wanted.
    return wantedFiscalYear <= 0 || out.fiscalYear == wantedFiscalYear ? 0 : -1;
}

void createLocalFolders()
{
    for (const char* folder : {"C:\\LV41LENV", "C:\\LV41LENV\\LVZ", "C:\\LV4FPTMP"}) {
        const QString path = platform::resolvePath(QString::fromLatin1(folder));
        // A folder that cannot be made fails the step that writes into it.
        if (!path.isEmpty() && !platform::folderExists(path)) std::ignore = platform::makeFolders(path);
    }
}

} // namespace statistics
