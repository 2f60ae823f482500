#pragma once
// My-page account files: one file per pupil account under \WDORVAMYPG\<bucket>\<account><ID>,
// read by the outside my-page service, and the account name as key 81 of the patron file.
// An account name is half-width letters and digits and a patron ID ten digits wherever they
// become a path; anything else is treated as an account that does not exist. Passwords are never
// logged or shown.
//
// MypageAccounts holds the working data of the operations: the lines in hand, the account file in
// hand (set by a password reset) and the words of the account word list.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace patrons {

bool isValidAccountName(QStringView name);
// The first UTF-16 unit of the name modulo 512 ("a..." 97, "A..." 65); -1 for an empty name.
int AccountBucket(const QString& name);
// \WDORVAMYPG\<bucket>; empty for a name that breaks the rule.
QString accountBucketFolder(const QString& name);
// \WDORVAMYPG\<bucket>\<name><ID>; empty when the name or the ID breaks its rule.
QString mypageAccountPath(const QString& id, const QString& name);
// The three lines of a new account file; the password starts as the account name.
QStringList newAccountLines(const QString& id, const QString& name);

class MypageAccounts
{
public:
    enum ChangeMode { ResetPassword = 0, Delete = 2, DeleteSilently = 3 };

    QStringList lines;     // the account lines in hand
    QString accountInHand; // Windows-form path of the account file in hand
    QStringList words;     // `AccountWordList`

    // 0 written; -1 no lines in hand (nothing opened); -2 not written.
    int WriteAccountFile(const QString& windowsPath);
    // 0 read (lines in hand replaced); -1 the file cannot be opened (lines in hand empty).
    int ReadAccountFile(const QString& windowsPath);
    // -1 no account; 0 password still the account name; 1 password changed.
    int CheckMypageAccount(const QString& id, const QString& name);
    // 0 done; -1 ID empty; -2 name empty; -7 still present after deletion; -8 unreadable
    // (reset); -9 missing. A reset leaves the lines in hand for WriteAccountFile on the
    // account file in hand; every line but the account line goes through it unchanged.
    int ChangeAccountFile(int mode, const QString& id, const QString& name);
    // Number of words read from \LV4\mpword.txt; -1 missing.
    int LoadAccountWords();

    // Removes every key-81 line of a patron file: 0 removed and saved; -1 missing (or not a
    // patron file, or not saved); -2 no key-81 line (file untouched).
    static int RemoveAccountKey(const QString& patronFilePath);

private:
    bool m_whole = false; // the lines in hand are a whole file read for a reset
};

} // namespace patrons
