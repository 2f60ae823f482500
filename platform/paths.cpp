/*
 * Maps Windows-style paths onto host folders through a table of drive letters. The table comes
 * from the environment on first use or from setCurrent, and is shared by the whole process along
 * with the base folder for relative paths. Resolving picks a starting folder from the path's
 * prefix, then walks the components, matching each against the disk without regard to case. An
 * empty result means that the path has no host counterpart.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

QString cleanRoot(QString root)
{
    // Drops a trailing slash, which the prefix test in driveOf relies on; "/" itself stays.
    root = QDir::cleanPath(root);
    return root;
}

std::optional<DriveMap>& currentMap()
{
    static std::optional<DriveMap> map;
    return map;
}

bool exists(const QString& path)
{
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The existing entry of `folder` named `name` ignoring case; the exact name wins.
QString matchComponent(const QString& folder, const QString& name)
{
    const QString exact = folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
    // Also spares reading the folder in the common case.
    if (exists(exact)) return name;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) return QString();
    QString found;
    while (dirent* e = ::readdir(d)) {
        QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            // Among names differing only in case the smallest wins, whatever order readdir gives:
            // "readme" finds "README" before "Readme".
            if (found.isEmpty() || entry < found) found = entry;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace

DriveMap DriveMap::parse(const QString& text)
{
    DriveMap map;
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& raw : entries) {
        QString e = raw.trimmed();
        // The size test comes first because it guards the indexing after it. A malformed entry is
        // skipped and the others still count.
        if (e.size() < 3 || e[1] != QLatin1Char('=') || !e[0].isLetter() || e[0].unicode() > 127) continue;
        Drive d;
        d.letter = e[0].toUpper();
        QString root = e.mid(2);
        if (root.endsWith(QLatin1String(":removable"), Qt::CaseInsensitive)) {
            d.removable = true;
            // The length of ":removable".
            root.chop(10);
        }
        if (!root.startsWith(QLatin1Char('/'))) continue;
        d.root = cleanRoot(root);
        // A later entry for the same letter replaces the earlier one.
        map.m_drives.erase(std::remove_if(map.m_drives.begin(), map.m_drives.end(),
                                          [&](const Drive& x) { return x.letter == d.letter; }),
                           map.m_drives.end());
        map.m_drives << d;
    }
    std::sort(map.m_drives.begin(), map.m_drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    // The lowest letter, so "D=/d;C=/c" gives C; fromEnvironment may override it.
    if (!map.m_drives.isEmpty()) map.m_system = map.m_drives.front().letter;
    return map;
}

DriveMap DriveMap::fromEnvironment()
{
    const QString cwd = QDir::currentPath();
    DriveMap map;
    const QString drives = qEnvironmentVariable("LV41_DRIVES");
    if (!drives.isEmpty()) {
        map = parse(drives);
    } else {
        QString root = cwd;
        QDir dir(cwd);
        // cdUp moves `dir` itself, so the second name tested is the parent's: /srv/LV41/Bin gives
        // /srv. If any step fails, the root stays the working folder.
        if (dir.dirName().compare(QLatin1String("Bin"), Qt::CaseInsensitive) == 0 && dir.cdUp() &&
            dir.dirName().compare(QLatin1String("LV41"), Qt::CaseInsensitive) == 0 && dir.cdUp())
            root = dir.absolutePath();
        map = parse(QStringLiteral("C=") + root);
    }
    // The drive holding the working folder becomes the system drive; outside every root, parse's
    // choice stands.
    QChar sys = map.driveOf(cwd);
    if (!sys.isNull()) map.m_system = sys;
    return map;
}

const DriveMap& DriveMap::current()
{
    auto& map = currentMap();
    // The environment is read once, and not at all when setCurrent came first.
    if (!map) map = fromEnvironment();
    return *map;
}

void DriveMap::setCurrent(const DriveMap& map)
{
    currentMap() = map;
}

std::optional<Drive> DriveMap::drive(QChar letter) const
{
    letter = letter.toUpper();
    for (const Drive& d : m_drives)
        if (d.letter == letter) return d;
    return std::nullopt;
}

QChar DriveMap::driveOf(const QString& hostPath) const
{
    const QString path = QDir::cleanPath(hostPath);
    QChar best;
    qsizetype bestLength = -1;
    for (const Drive& d : m_drives) {
        // The added slash keeps /srv/database out of a drive at /srv/data. A root of "/" needs its
        // own test, since "//" begins no cleaned path.
        bool inside =
            path == d.root || d.root == QLatin1String("/") || path.startsWith(d.root + QLatin1Char('/'));
        // Roots may nest and the deepest wins: with C=/srv and D=/srv/data, /srv/data/x is on D.
        if (inside && d.root.size() > bestLength) {
            best = d.letter;
            bestLength = d.root.size();
        }
    }
    return best;
}

namespace {

QString& relativeBaseFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setRelativeBase(const QString& hostFolder)
{
    relativeBaseFolder() = hostFolder;
}

QString relativeBase()
{
    const QString& folder = relativeBaseFolder();
    // With no base set, the working folder is looked up anew on each call.
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

QString resolvePath(const QString& windowsPath, QChar slot)
{
    return resolvePath(DriveMap::current(), windowsPath, slot);
}

QString resolvePath(const DriveMap& map, const QString& windowsPath, QChar slot)
{
    if (windowsPath.isEmpty() || windowsPath.contains(QChar(0))) return QString();
    QString rest = windowsPath;
    QString base;
    if (rest.size() >= 2 && rest[1] == QLatin1Char(':')) {
        QChar letter = rest[0];
        // "*:" stands for the drive given by `slot`; with a null slot the path does not resolve.
        if (letter == QLatin1Char('*')) letter = slot;
        if (letter.isNull()) return QString();
        auto d = map.drive(letter);
        if (!d) return QString();
        base = d->root;
        // What follows the colon is taken from the drive's root, so "C:a" and "C:\a" resolve
        // alike.
        rest = rest.mid(2);
    } else if (rest.startsWith(QLatin1Char('\\')) || rest.startsWith(QLatin1Char('/'))) {
        auto d = map.drive(map.systemDrive());
        if (!d) return QString();
        base = d->root;
    } else {
        base = relativeBase();
    }

    // Either separator; no regular expression, since every file access resolves a path.
    const QStringList parts = QString(rest)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = base;
    bool walking = true; // still inside existing folders
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) continue;
        // Refused rather than followed, so that no path climbs above its starting folder.
        if (part == QLatin1String("..")) return QString();
        QString name = part;
        if (walking) {
            QString found = matchComponent(path, part);
            if (found.isEmpty())
                walking = false;
            else
                name = found;
        }
        path = path == QLatin1String("/") ? path + name : path + QLatin1Char('/') + name;
    }
    return path;
}

QString joinPath(const QString& folder, const QString& name)
{
    // A drive root such as "C:\" already ends in a separator.
    if (folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return folder + QLatin1Char('\\') + name;
}

bool isSafeComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        // Separators would split the name into several components, and a colon in second place
        // would read as a drive prefix.
        if (c.unicode() < 0x20 || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') ||
            c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            return false;
    }
    return true;
}

} // namespace platform
