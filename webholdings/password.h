#pragma once
// The stored form of the store's FTP password (key 13 of the web-operation settings, field 5 of
// the account list). It keeps the password out of plain sight in those files; it is no
// encryption: whoever has the key and the files can read the password.
//
// Scheme: the password's UTF-8 bytes p[i] are combined with the bytes k[j] of the scramble key as
// c[i] = p[i] XOR k[i mod len(k)], and c is written as upper-case hexadecimal, two digits per
// byte. The key is a deployment setting (LV41_FTP_SCRAMBLE_KEY), "WinDorvaV41" when unset.
// docs/ftp-password.md describes the form for whoever prepares the files; tools/lv41-scramble
// writes it.
#include <QString>

namespace webholdings {

// The key in use: LV41_FTP_SCRAMBLE_KEY, or the default when unset or empty.
QString ScrambleKey();

QString ScrambleFtpPassword(const QString& password, const QString& key = ScrambleKey());
// The login password of a stored text. A text that is not of the stored form (odd length, a
// character that is not a hexadecimal digit, bytes that are not UTF-8 or give a control
// character) gives the empty text and `ok` false.
QString UnscrambleFtpPassword(const QString& stored, bool* ok = nullptr, const QString& key = ScrambleKey());

} // namespace webholdings
