#pragma once
// The my-page dialog apart from its widgets: the list of the pupils of one folder with the state of
// their accounts (MypageTable, 15 columns x 5000 rows of text), the marks, typed, imported and
// automatic account names, the creation of the marked accounts, the password reset and the
// deletions, with the dialog's button states and working data. Messages and questions go through the
// Prompter. The folder is loaded through the main window's patron list, which the dialog empties
// again when it closes.
//
// Every account name and patron ID is checked by its rule before it becomes a path; a row whose
// values break them gets "エラー！" at creation and is treated as an account that does not exist
// elsewhere. No password is logged or shown.
#include "patrons/mypage_account.h"
#include "patrons/patron_list.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <random>

namespace patrons {

// `AccountState` texts of column 4.
namespace AccountState {
inline const QString Created = QStringLiteral("作成済／新規");
inline const QString Unchanged = QStringLiteral("作成済／無効");
inline const QString Changed = QStringLiteral("作成済／有効");
inline const QString Error = QStringLiteral("エラー！");
inline const QString Duplicate = QStringLiteral("エラー！重複");
inline const QString BothDeleted = QStringLiteral("削除完了");
inline const QString FileDeleted = QStringLiteral("ﾏｲﾍﾟｰｼﾞ削除");
inline const QString KeyDeleted = QStringLiteral("ｱｶｳﾝﾄ削除");
} // namespace AccountState

enum MypageColumn : int { MpNumber = 0, MpId = 1, MpName = 2, MpAccount = 3, MpState = 4 };

class MypageTable
{
public:
    static constexpr int Rows = 5000;
    static constexpr int Columns = 15;
    MypageTable();
    const QString& cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void clear(); // all 15 columns of every row

private:
    QList<QList<QString>> m_rows;
};

// The dialog's buttons and panels that the operations switch.
struct MypageButtons
{
    bool mkmypage = false;  // Bmkmypage
    bool usefile = false;   // Busefile
    bool selall = false;    // Bselall
    bool canall = false;    // Bcanall
    bool passreset = false; // Bpassreset
    bool delsel = false;    // Bdelsel
    bool delall = false;    // Bdelall
    bool createAN = false;  // BcreateAN
};

class MypageController
{
public:
    // `seed` seeds the generator of the automatic names; the dialog gives the clock's time.
    explicit MypageController(quint64 seed);

    MypageTable table;
    MypageButtons buttons;
    bool listEnabled = false;
    bool accountPanelShown = false; // Pacount
    int currentRow = -1;

    // The folder listed, its entrance year and path "\WDORVAGYO\KASIDASI\<folder>\".
    QString folder, yearText, folderPath;
    QString patronFileInHand; // set by a single deletion
    MypageAccounts accounts;

    int listedCount() const { return m_count; }
    QString countText() const; // "<n> ﾕｰｻﾞｰ"

    // The entries of the main window's folder list that are pupil folders.
    static QStringList PupilFolders(const QStringList& mainFolders);

    // Resets the main window for pupils and loads the folder into the main patron list; the
    // result is the load's (the next free serial, nothing for a folder that is not there).
    using FolderLoader = std::function<std::optional<int>(const QString& folder)>;
    void ListFolder(const QString& folder, const PatronList& mainList, const FolderLoader& load);

    enum class Click { Nothing, AccountEntry, Marked };
    Click ClickRow(int row);                    // SGuserClick
    void EnterAccountName(const QString& name); // Enter in Eacount
    void CancelAccountEntry();                  // Biancan
    void SelectAll();                           // Bselall
    void CancelAll();                           // Bcanall
    void CreateMarkedAccounts();                // the work of Bmkmypage
    void MakeAccountsClick();                   // Bmkmypage: creation, then its buttons
    // Names from an import file ("ID , name" lines, code page 932) at a host path; false when it
    // is missing.
    [[nodiscard]] bool ImportAccountNames(const QString& hostPath);
    void ImportClick(const QString& hostPath); // Busefile with the chosen file (empty: cancelled)
    void MakeAutomaticNames();                 // BcreateAN
    void ResetPassword();                      // Bpassreset on the current row
    void DeleteAccount();                      // Bdelsel on the current row
    void DeleteAllAccounts();                  // Bdelall
    // Closing the dialog: both lists emptied, four buttons off.
    void Close(PatronList& mainList);

    // The 1-based word numbers of one automatic naming (exposed for tests).
    QList<int> randomOrder(int n);

private:
    QString number(int row) const; // column 0 without its mark
    void mark(int row, bool on);
    bool created(int row) const;
    QString patronPath(const QString& id) const;

    std::mt19937_64 m_rng;
    int m_count = 0;
};

// A read-only view of the dialog's list.
class MypageTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MypageTableModel(const MypageTable& table, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void refresh(); // after the table changed

private:
    const MypageTable& m_table;
};

} // namespace patrons
