/*
 * Carries out the windows' file steps through the platform functions and hands back a failure as a
 * value: false, 0, NotMade or an empty optional. Functions that take a Windows-form path resolve
 * it to a host path first; those that take a host path use it as given. The two marks are looked
 * up on disk at each call, nothing being cached here.
 */
#include "patrons/window_files.h"

#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

namespace patrons {

bool IsExplanationHidden()
{
    const QString host = platform::resolvePath(ExplanationFlagFile);
    return !host.isEmpty() && platform::fileExists(host);
}

bool SetExplanationHidden(bool hidden)
{
    const QString host = platform::resolvePath(ExplanationFlagFile);
    if (host.isEmpty()) return false;
    const bool exists = platform::fileExists(host);
    if (hidden && !exists) {
        // Without the folder the write below fails.
        std::ignore = platform::makeFolders(QFileInfo(host).path());
        // No content is needed, as IsExplanationHidden looks only at whether the file exists.
        return platform::replaceFile(host, QByteArray()) == platform::FileStatus::Ok;
    }
    if (!hidden && exists) return platform::removeFile(host);
    return true;
}

int ReadReadOnlyFlag()
{
    const QString host = platform::resolvePath(ReadOnlyFlagFile);
    QStringList lines;
    if (host.isEmpty() || platform::readTextLines(host, lines) != platform::TextStatus::Ok || lines.isEmpty())
        return 0;
    // A line "1 x" gives 1; one without a leading number gives 0, the same as no file.
    return platform::cAtoi(lines.first());
}

bool MakeSingleFolder(const QString& host)
{
    return QDir().mkdir(host);
}

NewFolderResult MakeMissingFolder(const QString& windowsPath)
{
    const QString host = platform::resolvePath(windowsPath);
    // Checked first because mkdir also returns false for a folder that exists, which would then
    // count as NotMade.
    if (host.isEmpty() || platform::folderExists(host)) return NewFolderResult::NotNew;
    return MakeSingleFolder(host) ? NewFolderResult::MadeNew : NewFolderResult::NotMade;
}

std::optional<QByteArray> ReadFileBytes(const QString& windowsPath)
{
    if (QByteArray bytes;
        platform::readWholeFile(platform::resolvePath(windowsPath), bytes) == platform::FileStatus::Ok)
        return bytes;
    return std::nullopt;
}

std::optional<QStringList> ReadChosenFile(const QString& hostPath)
{
    // A readable empty file still gives a value, so nullopt means that the read failed.
    if (QByteArray bytes; platform::readWholeFile(hostPath, bytes) == platform::FileStatus::Ok)
        return platform::splitLines(platform::decodeChosenText(bytes));
    return std::nullopt;
}

std::optional<ImportRecords> ReadImportFile(const QString& hostPath)
{
    if (std::optional<QStringList> lines = ReadChosenFile(hostPath)) return ImportFileRecords(*lines);
    return std::nullopt;
}

bool WriteChosenFile(const QString& hostPath, const QStringList& lines)
{
    return platform::writeTextLines(hostPath, lines) == platform::TextStatus::Ok;
}

} // namespace patrons
