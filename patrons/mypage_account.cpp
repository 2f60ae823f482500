/*
 * Checks, resets and deletes the files of my-page accounts, writes new ones and takes the account
 * key out of patron files. Account paths come from one builder that returns an empty path for a
 * name or ID that breaks its rule, and the operations treat that as a missing account. Reading and
 * writing meet in the lines in hand: a reset changes only those lines and notes the path, and the
 * file changes when the caller then writes them. Checking an account replaces the same lines, so
 * it must not come between a reset and its write.
 */
#include "patrons/mypage_account.h"

#include "patrons/account_coding.h"
#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"

#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <tuple>

namespace patrons {

namespace {

const QString NotFoundText = QStringLiteral("指定のマイページデータが見つかりません！");

void informNotFound()
{
    foundation::Prompter::current().inform(NotFoundText, foundation::session().profile.title);
}

// The name stands twice, as account and as starting password; CheckMypageAccount reads an equal
// third and fourth field as an unchanged password.
QString accountLine(const QString& id, const QString& name)
{
    return QStringLiteral("1,%1,%2,%2").arg(id, name);
}

} // namespace

// Only ASCII letters and digits pass, which keeps separators and dots out of the path and commas
// out of the account line.
bool isValidAccountName(QStringView name)
{
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!ok) return false;
    }
    return true;
}

// A valid name begins with a digit (48 to 57), a capital (65 to 90) or a small letter (97 to 122),
// so its bucket is that code itself; the modulo only alters units from 512 up.
int AccountBucket(const QString& name)
{
    return name.isEmpty() ? -1 : name[0].unicode() % 512;
}

QString accountBucketFolder(const QString& name)
{
    if (!isValidAccountName(name)) return {};
    return QStringLiteral("\\WDORVAMYPG\\") + QString::number(AccountBucket(name));
}

// Name "taro" and ID "0000000123" give \WDORVAMYPG\116\taro0000000123, "t" being 116. The ID's
// fixed length keeps the two apart although a name may end in digits.
QString mypageAccountPath(const QString& id, const QString& name)
{
    if (!isStandardPatronId(id) || !isValidAccountName(name)) return {};
    return accountBucketFolder(name) + QLatin1Char('\\') + name + id;
}

QStringList newAccountLines(const QString& id, const QString& name)
{
    return {QStringLiteral("0,0"), accountLine(id, name), QStringLiteral("2,") + name};
}

AccountWrite MypageAccounts::WriteAccountFile(const QString& windowsPath)
{
    if (lines.isEmpty()) return AccountWrite::NoLines;
    const QString host = platform::resolvePath(windowsPath);
    if (host.isEmpty()) return AccountWrite::NotWritten;
    return platform::replaceFile(host, encodeAccountFile(lines, m_whole)) == platform::FileStatus::Ok
               ? AccountWrite::Written
               : AccountWrite::NotWritten;
}

bool MypageAccounts::ReadAccountFile(const QString& windowsPath)
{
    // Emptied before anything can fail, so that a failed read does not leave another account's
    // lines in hand.
    lines.clear();
    m_whole = false;
    QByteArray bytes;
    const QString host = platform::resolvePath(windowsPath);
    if (host.isEmpty() || platform::readWholeFile(host, bytes) != platform::FileStatus::Ok) return false;
    lines = decodeAccountFile(bytes);
    return true;
}

AccountCheck MypageAccounts::CheckMypageAccount(const QString& id, const QString& name)
{
    const QString path = mypageAccountPath(id, name);
    if (path.isEmpty()) return AccountCheck::Missing;
    if (!platform::folderExists(platform::resolvePath(accountBucketFolder(name))) ||
        !platform::fileExists(platform::resolvePath(path)))
        return AccountCheck::Missing;
    if (!ReadAccountFile(path)) return AccountCheck::Missing;
    for (const QString& line : lines) {
        // The first line that begins with "1" decides, and it must have exactly four fields.
        // "1,0000000123,taro,taro" gives PasswordUnchanged, "1,0000000123,taro,abc9" gives
        // PasswordChanged.
        if (!line.startsWith(QLatin1Char('1'))) continue;
        const QStringList f = platform::splitCommaText(line);
        if (f.size() != 4) return AccountCheck::Missing;
        return f[3] == f[2] ? AccountCheck::PasswordUnchanged : AccountCheck::PasswordChanged;
    }
    return AccountCheck::Missing;
}

AccountChange MypageAccounts::ChangeAccountFile(int mode, const QString& id, const QString& name)
{
    if (id.isEmpty()) return AccountChange::NoId;
    if (name.isEmpty()) return AccountChange::NoName;
    lines.clear();
    m_whole = false;
    const QString path = mypageAccountPath(id, name);
    const QString host = path.isEmpty() ? QString() : platform::resolvePath(path);
    // A name or ID that breaks its rule ends here too, as Missing, since its path is empty.
    if (host.isEmpty() || !platform::fileExists(host)) {
        if (mode != DeleteSilently) informNotFound();
        return AccountChange::Missing;
    }
    if (mode == Delete || mode == DeleteSilently) {
        std::ignore = platform::removeFile(host); // the file's presence afterwards is the result
        return platform::fileExists(host) ? AccountChange::StillThere : AccountChange::Done;
    }
    if (mode != ResetPassword) return AccountChange::Done;
    QByteArray bytes;
    if (platform::readWholeFile(host, bytes) != platform::FileStatus::Ok) {
        informNotFound();
        return AccountChange::Unreadable;
    }
    // Read whole, so that lines written by the service come back as they were.
    lines = decodeAccountFile(bytes, true);
    m_whole = true;
    accountInHand = path;
    for (QString& line : lines) {
        if (line.isEmpty()) continue;
        const QStringList f = platform::splitCommaText(line);
        if (f.size() >= 2 && f[0] == QLatin1String("1")) {
            line = accountLine(id, name);
            return AccountChange::Done;
        }
    }
    // Without an account line the new one goes in second place, or first when the file had no
    // lines, because an insert at 1 would lie outside an empty list.
    lines.insert(qMin<qsizetype>(1, lines.size()), accountLine(id, name));
    return AccountChange::Done;
}

std::optional<int> MypageAccounts::LoadAccountWords()
{
    words.clear();
    const QString host = platform::resolvePath(QStringLiteral("\\LV4\\mpword.txt"));
    // No value means that the file could not be read, 0 that it holds no words; the caller has a
    // message for each. The words of an earlier load are gone either way.
    if (host.isEmpty() || platform::readTextLines(host, words) != platform::TextStatus::Ok)
        return std::nullopt;
    return int(words.size());
}

AccountKeyRemoval MypageAccounts::RemoveAccountKey(const QString& patronFilePath)
{
    if (!isPatronFilePath(patronFilePath)) return AccountKeyRemoval::NotSaved;
    QStringList fileLines;
    if (readPatronFile(patronFilePath, fileLines) != PatronFileRead::Read) return AccountKeyRemoval::NotSaved;
    bool removed = false;
    // Runs from the end, because a removal shifts only the lines behind it, which have been looked
    // at already.
    for (qsizetype i = fileLines.size() - 1; i >= 0; --i) {
        if (fileLines[i].isEmpty()) continue;
        const QStringList f = platform::splitCommaText(fileLines[i]);
        if (f.size() >= 2 && f[0] == QLatin1String("81")) {
            fileLines.removeAt(i);
            removed = true;
        }
    }
    if (!removed) return AccountKeyRemoval::NoKey;
    return writePatronFile(patronFilePath, fileLines) == PatronWrite::Written ? AccountKeyRemoval::Removed
                                                                              : AccountKeyRemoval::NotSaved;
}

} // namespace patrons
