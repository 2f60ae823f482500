#include "patrons/window_files.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

namespace patrons {

bool SetExplanationHidden(bool hidden)
{
    const QString host = platform::resolvePath(ExplanationFlagFile);
    if (host.isEmpty()) return false;
    const bool exists = platform::fileExists(host);
    if (hidden && !exists) {
        // Without the folder the write below fails.
        std::ignore = platform::makeFolders(QFileInfo(host).path());
        return platform::replaceFile(host, QByteArray()) == platform::FileOk;
    }
    if (!hidden && exists) return platform::removeFile(host);
    return true;
}

bool MakeSingleFolder(const QString& host)
{
    return QDir().mkdir(host);
}

std::optional<QByteArray> ReadFileBytes(const QString& windowsPath)
{
    if (QByteArray bytes;
        platform::readWholeFile(platform::resolvePath(windowsPath), bytes) == platform::FileOk)
        return bytes;
    return std::nullopt;
}

} // namespace patrons
