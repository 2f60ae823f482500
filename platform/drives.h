#pragma once
// The drives a program offers for a work medium: the letters of the drive map (platform/paths) in
// letter order, whether a letter has a root folder, which drives the map marks removable, and the
// free space of a drive. A letter that comes from outside (the text of a drive box, typed or
// picked) is taken only when it is A to Z and present in the map.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// The mapped letters, A to Z, in letter order.
QList<QChar> driveLetters();
// "C:", "D:", ... of the mapped letters, the entries of a drive box.
QStringList driveListTexts();
// The letter that a drive box text names: its first character in upper case when that is a letter
// A to Z of the map; a null QChar otherwise.
QChar mappedDriveLetter(QStringView text);
inline QChar mappedDriveLetter(const QString& text)
{
    return mappedDriveLetter(QStringView(text));
}

enum class DriveType { NoRootDir, Removable, Fixed };
// NoRootDir for a letter outside the map or whose folder does not exist.
DriveType driveType(QChar letter);
inline bool hasRootFolder(QChar letter)
{
    return driveType(letter) != DriveType::NoRootDir;
}

// Free space as the system reports it: free clusters, bytes per sector, sectors per cluster.
struct DriveSpace
{
    quint64 freeClusters = 0;
    quint32 bytesPerSector = 0;
    quint32 sectorsPerCluster = 0;
    quint64 freeBytes() const { return freeClusters * bytesPerSector * sectorsPerCluster; }
};
// Empty when the letter is not mapped or its file system cannot be asked.
std::optional<DriveSpace> driveFreeSpace(QChar letter);

// Seam for tests: the free-space query of a host folder.
using FreeSpaceQuery = std::function<std::optional<DriveSpace>(const QString& hostFolder)>;
void setFreeSpaceQuery(FreeSpaceQuery query); // empty restores statvfs

} // namespace platform
