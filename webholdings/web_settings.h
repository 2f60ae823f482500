#pragma once
// The settings of web holdings registration: the web-operation file
// \WDORVAGYO\LVI\web_kyouyuu_env.txt (store mode, shared drive, transfer mode, region, FTP account,
// subdomain) and the codes that every send-list row carries (school and region). Values that come
// from a settings file or a list and later become part of a path, an address or a store line are
// checked here against their form; a value that fails is not taken.
#include <QChar>
#include <QString>

namespace webholdings {

struct WebSettings
{
    bool ftpMode = false;      // key 1 "1": the store is an FTP server
    QString drive;             // key 2 as read (a letter without colon)
    QString transferModeText;  // key 3: "リアルタイム転送" ...; empty without key 3
    QString regionCode;        // key 5: four digits, empty when not taken
    QString regionLabel;       // key 5: number ":" name, as Ltiiki shows it
    QString ftpServer;         // key 11
    QString ftpUser;           // key 12
    QString ftpPasswordStored; // key 13, the scrambled form
    QString subdomain;         // key 15; in FTP mode cut to empty below 5 characters
    QString dataDriveText;     // what LdataDRV shows: the drive, or the server after key 1 "1"
    bool serverShownAsFtp = false; // Lservertype reads "FTPサーバー：" rather than "共有ドライブ名："

    // Lwebmode: "FTPサーバー/" or "共有サーバー/" and the transfer-mode text.
    QString webModeText() const;
};

// False when web_kyouyuu_env.txt does not exist (the settings then keep their defaults).
[[nodiscard]] bool ReadWebSettings(WebSettings& settings);

// The store as rows address it: FTP paths below an optional subdomain, or a shared drive.
struct StoreTarget
{
    bool ftpMode = false;
    QString subdomain; // FTP: the folder before "data/", empty for none
    QChar drive;       // shared drive: the letter, null when the setting is not a letter
};
StoreTarget StoreTargetOf(const WebSettings& settings);

// A school number 1..999 as three digits; empty for any other value.
QString SchoolCodeOf(int schoolNumber);
// A region number text of one to four ASCII digits as four digits; empty for any other text.
QString RegionCodeOf(const QString& numberText);
// A subdomain that may stand as one folder of a remote path: letters, digits, "-", "_", "."
// (not "." or ".."). The empty text (no subdomain) passes too.
bool isSubdomainForm(const QString& subdomain);

} // namespace webholdings
