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

#include <optional>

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

// What MypageAccounts::WriteAccountFile gave.
enum class AccountWrite {
    Written = 0,
    NoLines = -1, // no lines in hand (nothing opened)
    NotWritten = -2,
};
// What MypageAccounts::CheckMypageAccount found.
enum class AccountCheck {
    Missing = -1,
    PasswordUnchanged = 0, // still the account name
    PasswordChanged = 1,
};
// What MypageAccounts::ChangeAccountFile gave.
enum class AccountChange {
    Done = 0,
    NoId = -1,
    NoName = -2,
    StillThere = -7, // the file is there after its deletion
    Unreadable = -8, // a reset could not read the file
    Missing = -9,
};
// What MypageAccounts::RemoveAccountKey gave.
enum class AccountKeyRemoval {
    Removed = 0,   // removed and saved
    NotSaved = -1, // missing, not a patron file, or not saved
    NoKey = -2,    // no key-81 line (file untouched)
};

class MypageAccounts
{
public:
    enum ChangeMode { ResetPassword = 0, Delete = 2, DeleteSilently = 3 };

    QStringList lines;     // the account lines in hand
    QString accountInHand; // Windows-form path of the account file in hand
    QStringList words;     // `AccountWordList`

    [[nodiscard]] AccountWrite WriteAccountFile(const QString& windowsPath);
    // True when read (lines in hand replaced); false when the file cannot be opened (lines in hand
    // empty).
    [[nodiscard]] bool ReadAccountFile(const QString& windowsPath);
    [[nodiscard]] AccountCheck CheckMypageAccount(const QString& id, const QString& name);
    // A reset leaves the lines in hand for WriteAccountFile on the account file in hand; every line
    // but the account line goes through it unchanged.
    [[nodiscard]] AccountChange ChangeAccountFile(int mode, const QString& id, const QString& name);
    // Number of words read from \LV4\mpword.txt; nothing when the file is missing.
    [[nodiscard]] std::optional<int> LoadAccountWords();

    // Removes every key-81 line of a patron file.
    [[nodiscard]] static AccountKeyRemoval RemoveAccountKey(const QString& patronFilePath);

private:
    bool m_whole = false; // the lines in hand are a whole file read for a reset
};

} // namespace patrons
