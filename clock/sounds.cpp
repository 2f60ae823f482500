/*
 * Converts sound paths between the stored Windows form and host files, and plays a stored path
 * through the platform's player after resolving it.
 */
#include "clock/sounds.h"

#include "foundation/session.h"
#include "platform/paths.h"
#include "platform/sound.h"

#include <QDir>

namespace tokei {

QString ResolveSoundPath(const QString& path)
{
    if (path.isEmpty()) return QString();
    // Tested first, so a bare file name lands in the program folder, or in the current directory
    // while systemPath is empty.
    if (platform::isSafeComponent(path)) {
        const QString folder = foundation::session().systemPath;
        return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(path);
    }
    if (path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
    return platform::resolvePath(path);
}

QString StoredSoundPath(const QString& hostPath)
{
    const QString clean = QDir::cleanPath(hostPath);
    const platform::DriveMap& map = platform::DriveMap::current();
    const QChar letter = map.driveOf(clean);
    const auto drive = letter.isNull() ? std::nullopt : map.drive(letter);
    if (!drive) return clean;
    // With root "/mnt/d" on drive D, "/mnt/d/Waves/a.wav" leaves "/Waves/a.wav" and is stored as
    // "D:\Waves\a.wav". A root that ends in a slash takes that slash away too, hence the prepend.
    QString rest = clean.mid(drive->root.size());
    if (!rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(letter) + QLatin1Char(':') + rest;
}

bool PlaySoundSync(const QString& path)
{
    const QString host = ResolveSoundPath(path);
    return !host.isEmpty() && platform::SoundPlayer::current().playFile(host, true);
}

} // namespace tokei
