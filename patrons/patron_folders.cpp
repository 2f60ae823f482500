/*
 * Maps grades to entrance years, lists and loads patron folders, and finds free serials. An ID
 * carries only a kind digit, the school number and a two-digit year, so folders such as S19 and
 * S2019 hold IDs from one number range. Every search for a free serial therefore goes through
 * samePrefixFolders and takenIn, which look at the disk and not at the loaded list.
 * LoadPatronFolder fills the list first and then runs that same search, which NextPatronSerial
 * repeats without loading.
 */
#include "patrons/patron_folders.h"

#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <tuple>

namespace patrons {

namespace {

bool allDigits(QStringView text)
{
    // Only ASCII digits pass; QChar::isDigit would also let full-width digits through. Empty text
    // fails, though the loop finds nothing wrong with it.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !text.isEmpty();
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

SchoolYearValues InitSchoolYear(const QDate& today, int gradeCount)
{
    SchoolYearValues v;
    // January to March belong to the year before: 31 March 2020 gives 2019, 1 April 2020 gives
    // 2020.
    v.schoolYear = today.month() < 4 ? today.year() - 1 : today.year();
    // Grades run 1 to 12 at most: more would give folders of negative years and a start that
    // never ends.
    v.gradeCount = qBound(0, gradeCount, MaxGrade);
    for (int g = 1; g <= v.gradeCount; ++g) {
        // In school year 2019 grade 1 entered in 19 and grade 3 in 17, giving the folders S19 and
        // S17.
        const int yy = v.schoolYear % 100 - (g - 1);
        v.entranceYearOfGrade << yy;
        v.newFolderList << QStringLiteral("S%1::%2年生").arg(twoDigits(yy)).arg(g);
    }
    // One year before the entrance year of the highest grade: with 2019 and six grades, grade 6
    // entered in 14 and this gives 2013.
    v.graduatedEntranceYear = 2000 + v.schoolYear % 100 - v.gradeCount;
    v.newFolderList << QStringLiteral("T00::職員") << QStringLiteral("E00::一般");
    v.startDate = QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day());
    return v;
}

SchoolYearValues InitSchoolYear(int gradeCount)
{
    return InitSchoolYear(platform::Clock::current().today(), gradeCount);
}

int GradeOfEntranceYear(int yy, const SchoolYearValues& values)
{
    for (int g = 1; g <= values.entranceYearOfGrade.size(); ++g)
        if (values.entranceYearOfGrade[g - 1] == yy) return g;
    return 0;
}

QStringList FillPatronFolderList()
{
    // A folder that cannot be made lists no folders.
    std::ignore = platform::makeFolders(platform::resolvePath(QStringLiteral("\\WDORVAGYO")));
    const QString root = platform::resolvePath(patronRootFolder());
    std::ignore = platform::makeFolders(root);
    // One listing of the root answers all 447 candidate names, instead of a disk check for each.
    const QStringList existing =
        platform::listDirectory(root, QStringLiteral("*"), platform::ListKind::Folders);
    // Case is ignored and the name built here is returned, so a folder s19 on disk is listed as
    // S19.
    auto has = [&](const QString& name) { return existing.contains(name, Qt::CaseInsensitive); };
    QStringList names;
    auto add = [&](const QString& part) {
        for (const char* letter : {"S", "T", "E"}) {
            const QString name = QLatin1String(letter) + part;
            if (has(name)) names << name;
        }
    };
    // The order is by number first, then letter: S00, T00, E00, S01 and so on.
    for (int n = 0; n <= 99; ++n)
        add(twoDigits(n));
    for (int y = 2001; y <= 2049; ++y)
        add(QString::number(y));
    return names;
}

bool isPatronFolderName(const QString& name)
{
    // The length check comes first, so that name[0] exists for an empty name too.
    if (name.size() != 3 && name.size() != 5) return false;
    const QChar letter = name[0].toUpper();
    if (letter != QLatin1Char('S') && letter != QLatin1Char('T') && letter != QLatin1Char('E')) return false;
    return allDigits(QStringView(name).mid(1));
}

bool isPatronFilePath(const QString& windowsPath)
{
    // The leading backslash yields an empty first part, hence five parts for a valid path. A
    // trailing backslash adds a sixth and the path is refused.
    const QStringList parts = windowsPath.split(QLatin1Char('\\'));
    return parts.size() == 5 && parts[0].isEmpty() &&
           parts[1].compare(QLatin1String("WDORVAGYO"), Qt::CaseInsensitive) == 0 &&
           parts[2].compare(QLatin1String("KASIDASI"), Qt::CaseInsensitive) == 0 &&
           isPatronFolderName(parts[3]) && isStandardPatronId(parts[4]);
}

PatronKind patronKindOfFolder(const QString& name)
{
    if (name.contains(QLatin1Char('T'))) return PatronKind::Staff;
    if (name.contains(QLatin1Char('E'))) return PatronKind::General;
    return PatronKind::Pupil;
}

QString folderYearText(const QString& name)
{
    return name.size() >= 3 ? name.right(2) : name.mid(1);
}

QStringList samePrefixFolders(const QString& folderPath)
{
    QStringList hosts;
    const QString host = platform::resolvePath(folderPath);
    if (host.isEmpty()) return hosts;
    // The folder itself goes in first, before its name is judged, so a folder with an unusual name
    // is still searched, but alone.
    hosts << host;
    const QString name = folderPath.section(QLatin1Char('\\'), -1);
    const QString root = platform::resolvePath(patronRootFolder());
    if (!isPatronFolderName(name) || root.isEmpty()) return hosts;
    const QStringList folders =
        platform::listDirectory(root, QStringLiteral("*"), platform::ListKind::Folders);
    for (const QString& other : folders) {
        const QString path = root + QLatin1Char('/') + other;
        // The listing normally returns the starting folder as well; the contains test keeps it
        // from being searched twice.
        if (isPatronFolderName(other) && other[0].toUpper() == name[0].toUpper() &&
            folderYearText(other) == folderYearText(name) && !hosts.contains(path))
            hosts << path;
    }
    return hosts;
}

namespace {

// Any entry of the name, a folder too, keeps the ID taken: a file could not be made there.
bool takenIn(const QStringList& hosts, const QString& name)
{
    for (const QString& host : hosts) {
        const QString path = host + QLatin1Char('/') + name;
        if (platform::fileExists(path) || platform::folderExists(path)) return true;
    }
    return false;
}

} // namespace

bool patronIdTaken(const QString& folderPath, const QString& id)
{
    return takenIn(samePrefixFolders(folderPath), id);
}

int firstFreeSerial(const QString& folderPath, const QString& prefixAndYear, int limit)
{
    const QStringList hosts = samePrefixFolders(folderPath);
    // No resolvable folder gives 0, the same answer as a full range, so callers cannot tell the
    // two apart.
    if (hosts.isEmpty()) return 0;
    // The lowest gap wins: with 0001 and 0003 present the result is 2. Padding to four digits
    // completes the ten-digit ID, for example 100719 and 7 give 1007190007.
    for (int n = 1; n <= limit; ++n)
        if (!takenIn(hosts, prefixAndYear + QString::number(n).rightJustified(4, QLatin1Char('0')))) return n;
    return 0;
}

int serialSearchLimit(const PatronContext& context)
{
    // The floor of 5000 applies to most sizes: 10 classes of 40 seats make 400, so 5000 is used,
    // while 150 classes of 40 give 6000.
    return qMax(context.classes * context.seats, 5000);
}

std::optional<int> LoadPatronFolder(PatronList& list, const QString& folderPath, const QString& yearText,
                                    PatronKind kind, const PatronContext& context,
                                    const ParseOptions& options)
{
    const int limit = serialSearchLimit(context);
    const QString host = platform::resolvePath(folderPath);
    // The year becomes part of the file name pattern and of the IDs, so it must be exactly two
    // digits before either is built.
    if (host.isEmpty() || !platform::folderExists(host) || yearText.size() != 2 || !allDigits(yearText))
        return std::nullopt;
    if (platform::isSymbolicLink(host))
        return std::nullopt; // patron folders and files are never followed links
    const QString prefix = context.idPrefix(kind) + yearText;
    // Sorted, so the list order is the same on every machine; folders are never listed as patrons.
    const QStringList names = platform::listDirectory(host, prefix + QStringLiteral("????.*"));
    int listed = 0;
    int row = 0;
    for (const QString& name : names) {
        const QString path = host + QLatin1Char('/') + name;
        if (!platform::fileExists(path) || platform::isSymbolicLink(path)) continue; // gone, or a link
        QStringList lines;
        if (platform::readTextLines(path, lines) != platform::TextStatus::Ok) continue;
        const ParsedPatron parsed = ParsePatronFile(list, lines, row, options);
        row = parsed.nextRow; // the next file starts from row 0 unless this one filled a row
        if (parsed.fill == RowFill::Filled) ++listed;
    }
    // Both flags are only ever switched on here; a folder that lists nobody leaves them as they
    // were.
    if (listed > 0) list.gridEnabled = list.addEnabled = true;
    // Searched on disk, so a file skipped above because its text could not be read still keeps its
    // serial taken.
    return firstFreeSerial(folderPath, prefix, limit);
}

int NextPatronSerial(const QString& folderPath, const QString& yearText, PatronKind kind,
                     const PatronContext& context)
{
    // A bad year gives 0 here, where LoadPatronFolder returns no value at all.
    if (yearText.size() != 2 || !allDigits(yearText)) return 0;
    return firstFreeSerial(folderPath, context.idPrefix(kind) + yearText, serialSearchLimit(context));
}

int ClassNumberByName(const QString& text, const QStringList& classNames)
{
    // Every string contains the empty one, so without this check empty text would pick the first
    // class.
    if (text.isEmpty()) return 0;
    // The text may stand anywhere in an entry and the first hit decides: "Map" finds "12 Maple"
    // and gives 12.
    for (const QString& entry : classNames)
        if (entry.contains(text)) return platform::cAtoi(entry);
    return 0;
}

} // namespace patrons
