/*
 * Checks how lines of the web settings file become a WebSettings, which forms of school code,
 * subdomain and drive are accepted, and how an FTP password is scrambled and recovered. The
 * settings cases write a small file into a TempTree, read it through ReadWebSettings and compare
 * the fields, so the tree has to exist before the read. What comes out depends on the order of the
 * lines as well as on their values. The password cases need no tree: they pass the key themselves,
 * except for the one that takes it from the environment.
 */
#include "foundation/session.h"
#include "tests/support/temp_tree.h"
#include "webholdings/password.h"
#include "webholdings/web_settings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using webholdings::WebSettings;

const QString kWebFile = QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt");

// Each call fills a new WebSettings and replaces the file, so no key of an earlier case is left
// over in the next one. A failed read is reported but does not stop the test.
WebSettings read(const testsupport::TempTree& tree, const QStringList& lines)
{
    tree.writeCp932(kWebFile, lines);
    WebSettings s;
    EXPECT_TRUE(webholdings::ReadWebSettings(s));
    return s;
}

TEST(WebSettingsTest, MissingFileKeepsDefaults)
{
    testsupport::TempTree tree;
    WebSettings s;
    EXPECT_FALSE(webholdings::ReadWebSettings(s));
    EXPECT_FALSE(s.ftpMode);
    EXPECT_EQ(s.webModeText(), QStringLiteral("共有サーバー/"));
}

TEST(WebSettingsTest, FtpSettingsAndTheOrderOfKeys)
{
    testsupport::TempTree tree;
    // The number before the first comma is the key. "4,ignored" and "14,x" change nothing checked
    // here and do not end the reading, since keys 5 and 15 behind them still arrive. Key 11 comes
    // after "1,1", so the server takes the place of the drive Z in dataDriveText.
    WebSettings s = read(tree, {"1,1", "2,Z", "3,2", "4,ignored", "5,12,さくら地区", "11,store.example.jp",
                                "12,school007", "13,0A1B", "14,x", "15,sakura", "", "9"});
    EXPECT_TRUE(s.ftpMode);
    EXPECT_EQ(s.drive, QStringLiteral("Z"));
    EXPECT_EQ(s.dataDriveText, QStringLiteral("store.example.jp"));
    EXPECT_TRUE(s.serverShownAsFtp);
    EXPECT_EQ(s.webModeText(), QStringLiteral("FTPサーバー/自動転送"));
    // The code is padded to four digits for the rows, while the label keeps the number as it was
    // written: "12" gives "0012" and "12:".
    EXPECT_EQ(s.regionCode, QStringLiteral("0012"));
    EXPECT_EQ(s.regionLabel, QStringLiteral("12:さくら地区"));
    EXPECT_EQ(s.ftpUser, QStringLiteral("school007"));
    EXPECT_EQ(s.ftpPasswordStored, QStringLiteral("0A1B"));
    EXPECT_EQ(s.subdomain, QStringLiteral("sakura"));

    // The server read before the store mode is not shown; the drive stays.
    s = read(tree, {"11,store.example.jp", "1,1", "2,Y", "15,abc"});
    EXPECT_TRUE(s.ftpMode);
    EXPECT_EQ(s.ftpServer, QStringLiteral("store.example.jp"));
    EXPECT_EQ(s.dataDriveText, QStringLiteral("Y"));
    EXPECT_FALSE(s.serverShownAsFtp);
    EXPECT_EQ(s.subdomain, QString()); // under five characters in FTP mode: none
    EXPECT_EQ(s.webModeText(), QStringLiteral("FTPサーバー/"));
}

TEST(WebSettingsTest, TransferModesAndRegions)
{
    testsupport::TempTree tree;
    // An unlisted digit such as 9 reads as the stopped transfer, just like 0. Without a key 3 line
    // there is no text after the slash at all, as the cases above show.
    const struct
    {
        const char* mode;
        const char* text;
    } modes[] = {{"1", "リアルタイム転送"},
                 {"2", "自動転送"},
                 {"3", "手動転送"},
                 {"0", "転送中止"},
                 {"9", "転送中止"}};
    for (const auto& m : modes) {
        const WebSettings s = read(tree, {QStringLiteral("3,") + QLatin1String(m.mode), "2,Z", "15,abc"});
        EXPECT_EQ(s.webModeText(), QStringLiteral("共有サーバー/") + QString::fromUtf8(m.text)) << m.mode;
        EXPECT_EQ(s.subdomain, QStringLiteral("abc")) << "a short subdomain stands in drive mode";
    }
    // A region needs a name and a number of one to four plain digits: 5 becomes "0005" and "0123"
    // stays, while five digits, a letter or a sign refuse the line.
    const struct
    {
        const char* line;
        const char* code;
    } regions[] = {{"5,5,北地区", "0005"}, {"5,0123,北", "0123"}, {"5,5", ""},
                   {"5,12345,広域", ""},   {"5,1a,北", ""},       {"5,-3,北", ""}};
    for (const auto& r : regions) {
        const WebSettings s = read(tree, {QString::fromUtf8(r.line)});
        EXPECT_EQ(s.regionCode, QString::fromUtf8(r.code)) << r.line;
        // Code and label are set together or not at all, so testing one of them is enough to know
        // about the other.
        EXPECT_EQ(s.regionLabel.isEmpty(), s.regionCode.isEmpty()) << r.line;
    }
}

TEST(WebSettingsTest, CodesAndTargetsAreCheckedAgainstTheirForm)
{
    // The code has exactly three digits, so only 1 to 999 can be written; 0, negative numbers and
    // 1000 give a null string instead of a cut or longer code.
    EXPECT_EQ(webholdings::SchoolCodeOf(7), QStringLiteral("007"));
    EXPECT_EQ(webholdings::SchoolCodeOf(999), QStringLiteral("999"));
    EXPECT_EQ(webholdings::SchoolCodeOf(0), QString());
    EXPECT_EQ(webholdings::SchoolCodeOf(1000), QString());
    EXPECT_EQ(webholdings::SchoolCodeOf(-5), QString());
    for (const char* ok : {"", "sakura", "a-b_c.d"})
        EXPECT_TRUE(webholdings::isSubdomainForm(QString::fromUtf8(ok))) << ok;
    // Dots are allowed inside a name, but "." and ".." are refused along with separators: as path
    // parts they would name another folder.
    for (const char* bad : {"..", ".", "a/b", "a\\b", "x y", "さくら"})
        EXPECT_FALSE(webholdings::isSubdomainForm(QString::fromUtf8(bad))) << bad;

    WebSettings s;
    s.drive = QStringLiteral("z");
    EXPECT_EQ(webholdings::StoreTargetOf(s).drive, QLatin1Char('Z'));
    // One ASCII letter is wanted. The full-width Ｚ is a letter to Unicode but no drive, and a null
    // character means that there is none.
    for (const char* bad : {"", "ZZ", "1", ":", "Ｚ"}) {
        s.drive = QString::fromUtf8(bad);
        EXPECT_TRUE(webholdings::StoreTargetOf(s).drive.isNull()) << bad;
    }
}

TEST(FtpPasswordTest, ScrambledFormRoundTripsAndRefusesForeignText)
{
    const QString key = QStringLiteral("WinDorvaV41");
    // 'p' 0x70 ^ 'W' 0x57 = 0x27, 'a' 0x61 ^ 'i' 0x69 = 0x08, ...
    EXPECT_EQ(webholdings::ScrambleFtpPassword(QStringLiteral("pa"), key), QStringLiteral("2708"));
    // The 23 characters of the last password outrun the 11 of the key, so the key has to repeat.
    // The comma in another would split a settings line if it were stored as it is.
    for (const char* password :
         {"", "secret", "pass,word 1", "長いパスワード！", "x0123456789012345678901"}) {
        const QString p = QString::fromUtf8(password);
        const QString stored = webholdings::ScrambleFtpPassword(p, key);
        // Every string contains the empty one, so an empty password is checked with a character
        // that hex digits never include.
        EXPECT_FALSE(stored.contains(p.isEmpty() ? QStringLiteral("\x01") : p)) << password;
        EXPECT_TRUE(stored.contains(QRegularExpression(QStringLiteral("^[0-9A-F]*$")))) << password;
        bool ok = false;
        EXPECT_EQ(webholdings::UnscrambleFtpPassword(stored, &ok, key), p) << password;
        EXPECT_TRUE(ok);
        EXPECT_EQ(webholdings::UnscrambleFtpPassword(stored.toLower(), &ok, key), p) << password;
        // With nothing to combine, the key has no effect on an empty password, and the comparison
        // would fail.
        if (!p.isEmpty()) {
            EXPECT_NE(webholdings::UnscrambleFtpPassword(stored, &ok, QStringLiteral("other")), p);
        }
    }
    // Text scrambled by another scheme is not of this form: no password.
    for (const char* foreign : {"abc", "ZZ", "270", "%$#!", "2708 ", "0G"}) {
        // Starts as true so that the refusal has to set it to false. "abc", "270" and "2708 " have
        // an odd length, the others characters that are no hex digits.
        bool ok = true;
        EXPECT_EQ(webholdings::UnscrambleFtpPassword(QString::fromUtf8(foreign), &ok, key), QString())
            << foreign;
        EXPECT_FALSE(ok) << foreign;
    }
}

TEST(FtpPasswordTest, TheKeyIsADeploymentSetting)
{
    // Cleared first, since a value inherited from the shell would hide the built-in key.
    qunsetenv("LV41_FTP_SCRAMBLE_KEY");
    EXPECT_EQ(webholdings::ScrambleKey(), QStringLiteral("WinDorvaV41"));
    qputenv("LV41_FTP_SCRAMBLE_KEY", "library-key");
    EXPECT_EQ(webholdings::ScrambleKey(), QStringLiteral("library-key"));
    EXPECT_EQ(webholdings::UnscrambleFtpPassword(webholdings::ScrambleFtpPassword(QStringLiteral("pw"))),
              QStringLiteral("pw"));
    // Shows that the variable reaches the scrambling itself when no key is passed, not just
    // ScrambleKey().
    EXPECT_NE(webholdings::ScrambleFtpPassword(QStringLiteral("pw")),
              webholdings::ScrambleFtpPassword(QStringLiteral("pw"), QStringLiteral("WinDorvaV41")));
    qunsetenv("LV41_FTP_SCRAMBLE_KEY");
}

} // namespace
