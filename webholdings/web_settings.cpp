/*
 * Loads the web-operation settings and turns raw values into the checked forms that paths and
 * store lines need. ReadWebSettings fills a WebSettings key by key, padding the region through
 * RegionCodeOf, and StoreTargetOf then reduces the result to mode, subdomain and drive letter. A
 * value that fails its form becomes empty or null, so callers must test for that.
 */
#include "webholdings/web_settings.h"

#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"

#include <QRegularExpression>

namespace webholdings {

QString WebSettings::webModeText() const
{
    return (ftpMode ? QStringLiteral("FTPサーバー/") : QStringLiteral("共有サーバー/")) + transferModeText;
}

namespace {

QString transferModeName(const QString& value)
{
    switch (platform::cAtoi(value)) {
    case 1:
        return QStringLiteral("リアルタイム転送");
    case 2:
        return QStringLiteral("自動転送");
    case 3:
        return QStringLiteral("手動転送");
    default:
        return QStringLiteral("転送中止");
    }
}

} // namespace

bool ReadWebSettings(WebSettings& s)
{
    foundation::KeyedSettingsFile file;
    if (file.load(QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt")) != foundation::SettingsRead::Read)
        return false;
    // Lines apply in file order: a repeated key overwrites the earlier value, and an absent key
    // leaves what the caller passed in.
    for (const auto& line : file.lines()) {
        const QStringList& f = line.fields;
        if (f.size() < 2) continue;
        switch (line.key) {
        case 1:
            s.ftpMode = f[1] == QLatin1String("1");
            break;
        case 2:
            s.drive = f[1];
            s.dataDriveText = f[1];
            break;
        case 3:
            s.transferModeText = transferModeName(f[1]);
            break;
        case 5:
            if (f.size() < 3) break;
            s.regionCode = RegionCodeOf(f[1]);
            // The label keeps the number as typed while the code is padded: "12" gives code "0012"
            // and a label starting "12:".
            s.regionLabel = s.regionCode.isEmpty() ? QString() : f[1] + QLatin1Char(':') + f[2];
            break;
        case 11:
            s.ftpServer = f[1];
            // Tests the mode read so far, so key 1 must precede key 11 for the server to be shown.
            if (s.ftpMode) {
                s.dataDriveText = f[1];
                s.serverShownAsFtp = true;
            }
            break;
        case 12:
            s.ftpUser = f[1];
            break;
        case 13:
            s.ftpPasswordStored = f[1];
            break;
        case 15:
            s.subdomain = f[1];
            break;
        default:
            break;
        }
    }
    // Waits until the loop ends, so the order of keys 1 and 15 does not matter.
    if (s.ftpMode && s.subdomain.size() < 5) s.subdomain.clear();
    return true;
}

StoreTarget StoreTargetOf(const WebSettings& settings)
{
    StoreTarget t;
    t.ftpMode = settings.ftpMode;
    t.subdomain = settings.subdomain;
    // "z" becomes 'Z', while "Z:" leaves the drive null; the limit of 128 shuts out full-width
    // letters, which isLetter accepts.
    if (settings.drive.size() == 1 && settings.drive[0].unicode() < 128 && settings.drive[0].isLetter())
        t.drive = settings.drive[0].toUpper();
    return t;
}

QString SchoolCodeOf(int schoolNumber)
{
    if (schoolNumber < 1 || schoolNumber > 999) return QString();
    return QStringLiteral("%1").arg(schoolNumber, 3, 10, QLatin1Char('0'));
}

QString RegionCodeOf(const QString& numberText)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(numberText).hasMatch()) return QString();
    return QStringLiteral("%1").arg(numberText.toInt(), 4, 10, QLatin1Char('0'));
}

bool isSubdomainForm(const QString& subdomain)
{
    if (subdomain.isEmpty()) return true;
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // The pattern alone would admit "." and "..", which name the current and parent folders.
    return subdomain != QLatin1String(".") && subdomain != QLatin1String("..") &&
           form.match(subdomain).hasMatch();
}

} // namespace webholdings
