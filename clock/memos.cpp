/*
 * Maps a memo number to its text file and loads, replaces or deletes that file as a whole, with no
 * state kept between calls; the captions are built from the same number.
 */
#include "clock/memos.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tokei {

namespace {
// Indexed by memo number, so n must be 0 to 3; 0 gives a caption without a digit.
const QString kDigits[4] = {QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
QString host(int n)
{
    return platform::resolvePath(memoFile(n));
}
} // namespace

QString memoFile(int n)
{
    return QStringLiteral("C:\\LV41LENV\\memo%1.txt").arg(n);
}

bool memoExists(int n)
{
    return platform::fileExists(host(n));
}

QString LoadMemo(int n)
{
    QStringList lines;
    if (platform::readTextLines(host(n), lines) != platform::TextStatus::Ok) return QString();
    return lines.join(QLatin1Char('\n'));
}

bool SaveMemo(int n, const QString& text)
{
    const QString path = host(n);
    if (path.isEmpty()) return false;
    // Clearing a memo's text writes a file of zero bytes; only EraseMemo() removes the file.
    if (text.isEmpty()) return platform::replaceFile(path, QByteArray()) == platform::FileStatus::Ok;
    return platform::writeTextLines(path, platform::splitLines(text)) == platform::TextStatus::Ok;
}

bool EraseMemo(int n)
{
    const QString path = host(n);
    return !path.isEmpty() && platform::removeFile(path);
}

QString memoCaption(int n)
{
    return QStringLiteral("メモ") + kDigits[n];
}

QString memoSavedHint(int n)
{
    return memoCaption(n) + QStringLiteral("：保存中");
}

} // namespace tokei
