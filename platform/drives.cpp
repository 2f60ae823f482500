/*
 * Answers questions about the letters of the current drive map: which are there, what kind of
 * drive each is and how much space is free. A letter passed in is upper-cased and held to A to Z
 * before the map is asked. Free space goes through one replaceable query shared by all callers,
 * statvfs at first.
 */
#include "platform/drives.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QFile>

#include <sys/statvfs.h>

namespace platform {

namespace {

// Accepts capitals only, so callers with outside input upper-case it first.
bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

std::optional<DriveSpace> statvfsQuery(const QString& hostFolder)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(hostFolder).constData(), &st) != 0) return std::nullopt;
    DriveSpace space;
    space.freeClusters = quint64(st.f_bavail);
    // f_bavail counts units of f_frsize, so f_bsize serves only when that is zero.
    const quint64 fragment = st.f_frsize ? st.f_frsize : st.f_bsize;
    // Clusters of 512-byte sectors where the block size allows it.
    if (fragment >= 512 && fragment % 512 == 0) {
        // A fragment of 4096 gives 8 sectors of 512 per cluster.
        space.bytesPerSector = 512;
        space.sectorsPerCluster = quint32(fragment / 512);
    } else {
        space.bytesPerSector = quint32(fragment);
        space.sectorsPerCluster = 1;
    }
    return space;
}

FreeSpaceQuery& freeSpaceQuery()
{
    // Returned by reference so that setFreeSpaceQuery can assign to this one instance.
    static FreeSpaceQuery query = statvfsQuery;
    return query;
}

} // namespace

QList<QChar> driveLetters()
{
    QList<QChar> letters;
    for (const Drive& d : DriveMap::current().drives())
        if (isAsciiLetter(d.letter)) letters << d.letter;
    return letters; // the map keeps its drives in letter order
}

QStringList driveListTexts()
{
    QStringList texts;
    for (QChar c : driveLetters())
        texts << QString(c) + QLatin1Char(':');
    return texts;
}

QChar mappedDriveLetter(QStringView text)
{
    if (text.isEmpty()) return QChar();
    // Only the first character counts: "d:" and "data" both ask for D.
    const QChar c = text.front().toUpper();
    if (!isAsciiLetter(c) || !DriveMap::current().drive(c)) return QChar();
    return c;
}

DriveType driveType(QChar letter)
{
    letter = letter.toUpper();
    if (!isAsciiLetter(letter)) return DriveType::NoRootDir;
    const auto d = DriveMap::current().drive(letter);
    if (!d || !folderExists(d->root)) return DriveType::NoRootDir;
    return d->removable ? DriveType::Removable : DriveType::Fixed;
}

std::optional<DriveSpace> driveFreeSpace(QChar letter)
{
    letter = letter.toUpper();
    if (!isAsciiLetter(letter)) return std::nullopt;
    const auto d = DriveMap::current().drive(letter);
    if (!d) return std::nullopt;
    return freeSpaceQuery()(d->root);
}

void setFreeSpaceQuery(FreeSpaceQuery query)
{
    // Calling an empty std::function would throw, so statvfsQuery takes its place.
    freeSpaceQuery() = query ? std::move(query) : FreeSpaceQuery(statvfsQuery);
}

} // namespace platform
