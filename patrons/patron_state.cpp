#include "patrons/patron_state.h"

#include "patrons/mypage_account.h"
#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"

#include "foundation/lock/lock_file.h"
#include "foundation/session.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <optional>
#include <tuple>

namespace patrons {

namespace {

// Sets key 0 to "1" and, when `grade` is given, key 4 to it; each key must be there exactly once.
MarkResult markPupil(const QString& id, const std::optional<QString>& grade)
{
    const QString path = pupilFilePath(id);
    if (path.isEmpty()) return MarkResult::NoFile; // not a patron ID: no path, no lock name
    std::optional<foundation::LockHolder> lock;
    if (foundation::session().system.exclusiveLevel == 3) {
        lock.emplace(id, foundation::session().terminal.terminalNumber);
        if (!lock->held()) return MarkResult::LockNotObtained;
    }
    QStringList lines;
    if (!platform::fileExists(platform::resolvePath(path)) ||
        readPatronFile(path, lines) != PatronFileRead::Read)
        return MarkResult::NoFile;
    int stateChanges = 0;
    int gradeChanges = 0;
    for (QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        if (f[0] == QLatin1String("0")) {
            line = QStringLiteral("0,1");
            ++stateChanges;
        } else if (grade && f[0] == QLatin1String("4")) {
            line = QStringLiteral("4,") + cleanKeyValue(*grade);
            ++gradeChanges;
        }
    }
    if (stateChanges != 1 || (grade && gradeChanges != 1)) return MarkResult::BadLines;
    // A file that could not be saved is unchanged: reported as such, never as done.
    return writePatronFile(path, lines) == PatronWrite::Written ? MarkResult::Done : MarkResult::BadLines;
}

bool isPatronFileName(const QString& name)
{
    return platform::wildcardMatch(u"??????????.*", name) && isStandardPatronId(QStringView(name).left(10));
}

} // namespace

MarkResult MarkPupilGrade(const QString& id, const QString& grade)
{
    return markPupil(id, grade);
}

MarkResult MarkPupilValid(const QString& id)
{
    return markPupil(id, std::nullopt);
}

bool DeletePatron(const QString& patronFilePath)
{
    if (!isPatronFilePath(patronFilePath)) return true;
    const QString host = platform::resolvePath(patronFilePath);
    if (host.isEmpty() || !platform::fileExists(host)) return true;
    QStringList lines;
    if (readPatronFile(patronFilePath, lines) != PatronFileRead::Read)
        return false; // unreadable: never deleted for want of a state line
    for (QString& line : lines) {
        if (!line.isEmpty() && line.startsWith(QLatin1String("0,"))) {
            line = QStringLiteral("0,0");
            // A file that could not be saved still holds its patron: never reported as deleted.
            return writePatronFile(patronFilePath, lines) == PatronWrite::Written;
        }
    }
    return platform::removeFile(host);
}

FolderDeletion DeletePatronFolder(const QString& folder)
{
    FolderDeletion d;
    const QString base = patronFolderPath(folder);
    const QString host = isPatronFolderName(folder) ? platform::resolvePath(base) : QString();
    // A linked folder would empty the folder it points at: refused, nothing deleted.
    if (!host.isEmpty() && platform::isSymbolicLink(host)) {
        d.linkRefused = true;
    } else if (!host.isEmpty()) {
        // Left by a crash: neither a patron nor counted, so their number does not matter.
        std::ignore = platform::removeReplaceTemporaries(host);
        MypageAccounts accounts;
        const QStringList names = platform::listDirectory(host, QStringLiteral("*.*"));
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            const QString& name = names[i];
            if (!isPatronFileName(name)) continue;
            const QString path = host + QLatin1Char('/') + name;
            if (platform::isSymbolicLink(path)) {
                // The link only, unread: it is no patron of this folder.
                std::ignore = platform::removeFile(path);
                continue;
            }
            if (!platform::fileExists(path)) continue;
            QStringList lines;
            // An unreadable file names no account; the file itself still goes.
            std::ignore = readPatronFile(platform::joinPath(base, name), lines);
            QString id;
            QString account;
            for (const QString& line : lines) {
                const QStringList f = platform::splitCommaText(line);
                if (f.size() < 2) continue;
                if (f[0] == QLatin1String("1"))
                    id = f[1];
                else if (f[0] == QLatin1String("81"))
                    account = f[1];
                if (!id.isEmpty() && !account.isEmpty()) break;
            }
            std::ignore = platform::removeFile(path); // counted by its absence afterwards
            if (!platform::fileExists(path)) {
                ++d.deleted;
                ++d.patronFilesDeleted;
            }
            if (!id.isEmpty() && !account.isEmpty() &&
                accounts.ChangeAccountFile(MypageAccounts::DeleteSilently, id, account) ==
                    AccountChange::StillThere)
                ++d.mypageDeleteFailures;
        }
        if (d.mypageDeleteFailures > 0)
            d.failureText =
                QStringLiteral("マーページ %1 件\n削除できませんでした！").arg(d.mypageDeleteFailures);
        const QStringList rest = platform::listDirectory(host, QStringLiteral("*.*"));
        for (qsizetype i = rest.size() - 1; i >= 0; --i) {
            const QString path = host + QLatin1Char('/') + rest[i];
            if (platform::isSymbolicLink(path)) {
                std::ignore = platform::removeFile(path); // a link is never counted
                continue;
            }
            if (!platform::fileExists(path)) continue;
            std::ignore = platform::removeFile(path); // counted by its absence afterwards
            if (!platform::fileExists(path)) ++d.deleted;
        }
    }
    return d;
}

} // namespace patrons
