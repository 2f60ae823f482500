#pragma once
// The send list: one SendListRow per holding key, six fields joined by commas without quoting:
//   remote file path, HoldingKey, holding number (6 digits), SchoolCode (3), RegionCode (4 or
//   empty), PublicationLevel ("00", "10", "20", "30").
// Fields 2 to 6 are the line the store file receives. The path's file name tells the key kind by
// its zeros: "00" and a digit for catalogue IDs, "0" for ISBN keys, "000" for national
// bibliography numbers; FTP paths are "[subdomain/]data/.." and shared-drive paths
// "<drive>:\DATA\..".
// The list is kept between runs in C:\LV41TMP\websyozoutmp.$$$ (code page 932, CR LF, no header).
#include "webholdings/web_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace webholdings {

enum class KeyKind { CatalogueId, IsbnKey, Nbn };

// The forms of the keys: a catalogue ID of ten digits; an ISBN key of eight characters, digits
// with at most one hyphen; a national bibliography number of eight digits.
bool isKeyOfKind(KeyKind kind, QStringView key);
// The store file's path after "data/" (or "DATA\"), folders parted by `separator`, written at `out`:
// "78/56/004" for
// catalogue ID 0012345678, "78/56/04" for ISBN key 12345678, "78/56/0004" for national
// bibliography number 12345678. The key has its kind's form. Returns the units written (at most
// kStoreFileTailMax).
constexpr int kStoreFileTailMax = 10;
int writeStoreFileTail(char16_t* out, KeyKind kind, QStringView key, char16_t separator);
// The remote path of a key's store file; empty when the key or the target fails its form.
QString RemotePathFor(KeyKind kind, const QString& key, const StoreTarget& target);

bool isPublicationLevelText(const QString& level); // "00", "10", "20" or "30"

struct SendListRow
{
    QString path;
    QString key;
    QString holding; // six digits
    QString school;  // three digits
    QString region;  // four digits or empty
    QString level;

    QString text() const;      // the six fields joined
    QString storeLine() const; // fields 2 to 6
    QString match() const;     // fields 2 to 4: what names the school's line in a store file
    int holdingNumber() const;
    int levelValue() const;
};

// The six fields of a row split at commas; nothing when the row has another number of fields.
std::optional<SendListRow> SplitSendListRow(const QString& text);
// A row whose every field has its form, and whose path is the store file of its key on this
// target: for FTP any safe subdomain may stand before "data/" (rows keep the path they were
// extracted with), for the shared drive only the drive of the settings.
bool isSendableRow(const SendListRow& row, const StoreTarget& target);

QString SendListFile(); // C:\LV41TMP\websyozoutmp.$$$
// The rows of the file: false when it does not exist.
[[nodiscard]] bool LoadSendList(QStringList& rows);
// Rewrites the file whole (the folder is made when missing): true when written.
[[nodiscard]] bool SaveSendList(const QStringList& rows);

} // namespace webholdings
