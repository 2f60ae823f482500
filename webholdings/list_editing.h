#pragma once
// What the main window does to its send list and its two administration lists, apart from the
// widgets: the list status text, the level buttons, deleting ticked rows, and the lines of the
// store-account list (C:\LV41TMP\syozou_server.txt: label, server, subdomain, user, stored
// password, a sixth value) and of the school-and-region list (C:\LV41TMP\syozou_user.txt: school,
// a value not used, region number, region name).
#include "webholdings/send_run.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace webholdings {

// "未送信のデータはありません。" for no row, else "未送信のデータは <n> 件あります。".
QString ListStatusText(int rows);

// The level buttons: each ticked row of exactly six fields gets the level as its last field and is
// unticked; other rows stay as they are. The number of rows changed.
int SetLevelOfCheckedRows(QList<CheckedRow>& rows, const QString& level);
// Deletes the ticked rows; the number deleted.
int DeleteCheckedRows(QList<CheckedRow>& rows);
int CheckedCount(const QList<CheckedRow>& rows);

struct StoreAccount
{
    QString server;
    QString subdomain;
    QString user;
    QString password; // the login form
};
// A line of exactly six comma-text fields whose server, subdomain and stored password have their
// forms; nothing otherwise (the click is then passed over).
std::optional<StoreAccount> StoreAccountOfLine(const QString& line);
// What the account list shows of a line: its first four fields (label, server, subdomain, user);
// the stored password is never shown.
QString StoreAccountListText(const QString& line);

struct SchoolRegion
{
    QString schoolText;  // field 1 as written (Lschlnum)
    QString schoolCode;  // three digits
    QString regionCode;  // four digits
    QString regionLabel; // field 3 ":" field 4 (Ltiiki)
};
// A line of exactly four fields whose school is 1 to 999 and whose region is one to four digits.
std::optional<SchoolRegion> SchoolRegionOfLine(const QString& line);

// Reads one of the two administration lists (Windows form) into `lines`: true when it was read.
[[nodiscard]] bool ReadAdministrationList(const QString& windowsPath, QStringList& lines);

} // namespace webholdings
