#include "clock/sounds.h"

#include "foundation/session.h"
#include "platform/paths.h"
#include "platform/sound.h"

#include <QDir>

namespace tokei {

QString ResolveSoundPath(const QString& path)
{
    if (path.isEmpty()) return QString();
    if (platform::isSafeComponent(path)) {
        const QString folder = foundation::session().systemPath;
        return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(path);
    }
    return platform::resolvePath(path);
}

bool PlaySoundSync(const QString& path)
{
    const QString host = ResolveSoundPath(path);
    return !host.isEmpty() && platform::SoundPlayer::current().playFile(host, true);
}

} // namespace tokei
