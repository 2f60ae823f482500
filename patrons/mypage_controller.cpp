/*
 * Runs the window in which pupils get, reset and lose my-page accounts. The folder's pupils are
 * copied from the main list into a table of its own, which then carries the work: a "*" before the
 * number marks a row, and the account cell holds the name, whether typed, imported or drawn from
 * the word list. Creation goes through the marked rows and writes the account file before the
 * patron file's key. The row clicked last is the target of name entry, reset and single deletion.
 * Button flags follow the steps, and a Qt model shows the table.
 */
#include "patrons/mypage_controller.h"

#include "patrons/import_lines.h"
#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"
#include "patrons/window_files.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <tuple>

namespace patrons {

namespace {

using foundation::Prompter;

constexpr int ImportRows = 2000;
// At most this many words of the list take part in the automatic names; later ones are not drawn.
constexpr int WordLimit = 500;

void inform(const QString& text)
{
    Prompter::current().inform(text, foundation::session().profile.title);
}

void log(int severity, const char* event, const char* category, const QString& subject, const QString& detail)
{
    foundation::WriteOperationLog(severity, QString::fromLatin1(event), QString::fromLatin1(category),
                                  subject, detail);
}

// Writes the account name as the patron file's only key-81 line, at its end. A patron file that is
// not there is never made: a file holding only key 81 would list as a patron.
bool writeAccountKey(const QString& patronPath, const QString& name)
{
    if (!isPatronFilePath(patronPath)) return false;
    QStringList lines;
    if (readPatronFile(patronPath, lines) != PatronFileRead::Read) return false;
    lines.removeIf([](const QString& line) {
        // Blank lines stay where they are; only lines whose first field is exactly "81" go, so a
        // key such as "810" is kept.
        if (line.isEmpty()) return false;
        const QStringList f = platform::splitCommaText(line);
        return !f.isEmpty() && f[0] == QLatin1String("81");
    });
    lines << QStringLiteral("81,") + name;
    return writePatronFile(patronPath, lines) == PatronWrite::Written;
}

} // namespace

// The grid gets its full size here and keeps it: the other methods only change cell texts, so an
// index within Rows and Columns is always valid.
MypageTable::MypageTable() : m_rows(Rows, QList<QString>(Columns)) {}

// A position outside the grid reads as empty text. Callers rely on it: with `currentRow` at -1 a
// reset or deletion gets an empty ID and is turned down by ChangeAccountFile. The reference stays
// valid because the empty text is static.
const QString& MypageTable::cell(int row, int column) const
{
    static const QString empty;
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return empty;
    return m_rows[row][column];
}

void MypageTable::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return;
    m_rows[row][column] = text;
}

// Empties the cells one by one, since clearing `m_rows` itself would take away the rows that
// cell() indexes.
void MypageTable::clear()
{
    for (QList<QString>& row : m_rows)
        for (QString& cell : row)
            cell.clear();
}

MypageController::MypageController(quint64 seed) : m_rng(seed) {}

QString MypageController::countText() const
{
    return QString::number(m_count) + QStringLiteral(" ﾕｰｻﾞｰ");
}

QStringList MypageController::PupilFolders(const QStringList& mainFolders)
{
    QStringList pupils;
    for (const QString& f : mainFolders)
        if (f.startsWith(QLatin1Char('S'))) pupils << f;
    return pupils;
}

// The mark is part of the number's text, so "*12" gives "12" and "12" stays as it is.
QString MypageController::number(int row) const
{
    QString n = table.cell(row, MpNumber);
    if (n.startsWith(QLatin1Char('*'))) n.remove(0, 1);
    return n;
}

// Built from the bare number, so marking twice leaves "*12" and never "**12", and unmarking an
// unmarked row changes nothing.
void MypageController::mark(int row, bool on)
{
    table.setCell(row, MpNumber, (on ? QStringLiteral("*") : QString()) + number(row));
}

// States for an account that exists. Error, Duplicate and the deletion states are not among them,
// so such a row can be marked again while it has a name.
bool MypageController::created(int row) const
{
    const QString& s = table.cell(row, MpState);
    return s == AccountState::Created || s == AccountState::Unchanged || s == AccountState::Changed;
}

// `folderPath` ends with a backslash, so the ID is simply appended. ListFolder has to have set it
// first.
QString MypageController::patronPath(const QString& id) const
{
    return folderPath + id;
}

// The order matters: `load` fills the main list for the chosen folder, and only then are its rows
// copied. A folder "S2024" gives the year text "2024" and the path \WDORVAGYO\KASIDASI\S2024\.
void MypageController::ListFolder(const QString& chosen, const PatronList& mainList, const FolderLoader& load)
{
    table.clear();
    m_count = 0;
    folder = chosen;
    yearText = chosen.mid(1);
    folderPath = QStringLiteral("\\WDORVAGYO\\KASIDASI\\") + chosen + QLatin1Char('\\');
    if (load) load(chosen);
    // Copied whenever the load listed a pupil, whatever serial it found free.
    if (!mainList.cell(0, ColId).isEmpty()) {
        for (int r = 0; r < MypageTable::Rows; ++r) {
            // The first row without a number ends the list; the other loops that stop at an empty
            // number count on the rows being copied without gaps.
            if (mainList.cell(r, ColNumber).isEmpty()) break;
            ++m_count;
            listEnabled = true;
            table.setCell(r, MpNumber, mainList.cell(r, ColNumber));
            table.setCell(r, MpId, mainList.cell(r, ColId));
            table.setCell(r, MpName, mainList.cell(r, ColName));
            const QString account = mainList.cell(r, ColAccount);
            table.setCell(r, MpAccount, account);
            if (account.isEmpty()) continue;
            const AccountCheck state = accounts.CheckMypageAccount(mainList.cell(r, ColId), account);
            if (state == AccountCheck::PasswordUnchanged)
                table.setCell(r, MpState, AccountState::Unchanged);
            else if (state == AccountCheck::PasswordChanged)
                table.setCell(r, MpState, AccountState::Changed);
            else {
                // The patron file names an account whose own file is missing or cannot be used.
                // The name is left out of the table, so the row counts as having no account and a
                // click on it asks for a name.
                table.setCell(r, MpAccount, QString());
                table.setCell(r, MpState, QString());
            }
        }
    }
    buttons.selall = buttons.canall = buttons.usefile = buttons.delall = buttons.createAN = true;
}

// Decides by the row's content: without an account it opens the name entry, with an existing
// account it only offers reset and deletion, and with a name not yet turned into an account it
// switches the mark. The row is remembered before these tests, because EnterAccountName,
// ResetPassword and DeleteAccount work on it later.
MypageController::Click MypageController::ClickRow(int row)
{
    if (row < 0 || row >= MypageTable::Rows) return Click::Nothing;
    currentRow = row;
    if (table.cell(row, MpNumber).isEmpty() || table.cell(row, MpId).isEmpty() ||
        table.cell(row, MpName).isEmpty())
        return Click::Nothing;
    if (table.cell(row, MpAccount).isEmpty()) {
        accountPanelShown = true;
        return Click::AccountEntry;
    }
    buttons.passreset = buttons.delsel = true;
    if (created(row)) return Click::Nothing;
    mark(row, !table.cell(row, MpNumber).startsWith(QLatin1Char('*')));
    buttons.mkmypage = true;
    return Click::Marked;
}

// The name is taken as typed. One that breaks the naming rule shows up only in
// CreateMarkedAccounts, where its path comes out empty and the row turns to Error.
void MypageController::EnterAccountName(const QString& name)
{
    if (currentRow < 0) return;
    table.setCell(currentRow, MpAccount, name);
    mark(currentRow, true);
    accountPanelShown = false;
    buttons.mkmypage = true;
}

void MypageController::CancelAccountEntry()
{
    accountPanelShown = false;
}

void MypageController::SelectAll()
{
    // Off first, then on again only if at least one row could be marked; rows marked earlier
    // qualify again and so count.
    buttons.mkmypage = false;
    bool any = false;
    for (int r = 0; r < MypageTable::Rows; ++r) {
        if (table.cell(r, MpNumber).isEmpty()) break;
        if (table.cell(r, MpId).isEmpty() || table.cell(r, MpName).isEmpty() ||
            table.cell(r, MpAccount).isEmpty() || created(r))
            continue;
        mark(r, true);
        any = true;
    }
    if (any) buttons.mkmypage = true;
}

void MypageController::CancelAll()
{
    buttons.mkmypage = false;
    for (int r = 0; r < MypageTable::Rows; ++r) {
        if (table.cell(r, MpNumber).isEmpty()) break;
        mark(r, false);
    }
}

// Handles each marked row on its own: a failure sets that row's state and the loop goes on. The
// mark is removed only after success, so rows that ended in Error or Duplicate are tried again by
// the next run.
void MypageController::CreateMarkedAccounts()
{
    const QString root = platform::resolvePath(QStringLiteral("\\WDORVAMYPG"));
    // Without the folder each account fails on its own, below.
    if (!root.isEmpty() && !platform::folderExists(root)) std::ignore = platform::makeFolders(root);
    Prompter& prompter = Prompter::current();
    for (int r = 0; r < MypageTable::Rows; ++r) {
        if (table.cell(r, MpNumber).isEmpty()) break;
        if (!table.cell(r, MpNumber).startsWith(QLatin1Char('*'))) continue;
        const QString id = table.cell(r, MpId);
        const QString name = table.cell(r, MpAccount);
        const QString path = mypageAccountPath(id, name); // empty for a name or ID that breaks its rule
        if (path.isEmpty()) {
            table.setCell(r, MpState, AccountState::Error);
            continue;
        }
        // An account is made only for a pupil whose patron file is there to name it.
        const QString patronFile = patronPath(id);
        if (!isPatronFilePath(patronFile) || !platform::fileExists(platform::resolvePath(patronFile))) {
            table.setCell(r, MpState, AccountState::Error);
            continue;
        }
        const QString bucket = platform::resolvePath(accountBucketFolder(name));
        // Without the folder the account's write fails and the row says so.
        if (!platform::folderExists(bucket)) std::ignore = platform::makeFolders(bucket);
        // An existing file is replaced only after a "yes", and then wholly: the three new lines
        // put the password back to the account name. After a "no" the row becomes Duplicate and
        // both files stay as they are.
        if (platform::fileExists(platform::resolvePath(path))) {
            inform(QStringLiteral("同名のアカウントが既に存在します！\n作業を継続すると、現在のアカウントファ"
                                  "イルは初期化されます。"));
            if (!prompter.askYesNo(
                    QStringLiteral("現在のアカウントを初期化して新しいアカウントを作成しますか？"),
                    QStringLiteral("初期化の確認"))) {
                table.setCell(r, MpState, AccountState::Duplicate);
                continue;
            }
        }
        accounts.lines = newAccountLines(id, name);
        // Only a written account goes into the patron file and shows as created.
        if (accounts.WriteAccountFile(path) != AccountWrite::Written || !writeAccountKey(patronFile, name)) {
            table.setCell(r, MpState, AccountState::Error);
            continue;
        }
        mark(r, false);
        table.setCell(r, MpState, AccountState::Created);
    }
}

void MypageController::MakeAccountsClick()
{
    CreateMarkedAccounts();
    buttons.mkmypage = false;
    buttons.usefile = false;
}

// Takes the ID from the first field and the account name from the second, and ignores further
// fields. True means that the file was read, even if none of its IDs is in the table.
bool MypageController::ImportAccountNames(const QString& hostPath)
{
    const std::optional<ImportRecords> read = hostPath.isEmpty() ? std::nullopt : ReadImportFile(hostPath);
    if (!read) return false;
    for (const QString& line : read->lines) {
        const QStringList f = ImportLineFields(line, read->separator);
        if (f.size() < 2) continue;
        for (int r = 0; r < ImportRows; ++r) {
            if (table.cell(r, MpNumber).isEmpty()) break;
            if (table.cell(r, MpId) != f[0]) continue;
            // A name already in the table wins over the file, and of two lines with the same ID
            // the first one counts.
            if (table.cell(r, MpAccount).isEmpty()) {
                table.setCell(r, MpAccount, f[1]);
                mark(r, true);
            }
            break;
        }
    }
    return true;
}

void MypageController::ImportClick(const QString& hostPath)
{
    if (hostPath.isEmpty()) return;
    if (ImportAccountNames(hostPath)) buttons.mkmypage = true;
}

// Gives the numbers 1 to n in random order, each once; n must be at least 1. A number is placed
// only when the drawn slot is still 0, otherwise a new slot is drawn. For n = 3 the draws 1, 1, 0,
// 2 put 1 in slot 1, skip the repeat, put 2 in slot 0 and 3 in slot 2, giving 2, 1, 3.
QList<int> MypageController::randomOrder(int n)
{
    QList<int> slots(n, 0);
    std::uniform_int_distribution<int> draw(0, n - 1);
    for (int next = 1; next <= n;) {
        const int s = draw(m_rng);
        if (slots[s] == 0) slots[s] = next++;
    }
    return slots;
}

void MypageController::MakeAutomaticNames()
{
    buttons.createAN = false;
    buttons.delall = false;
    inform(QStringLiteral("アカウント名を、既定の単語を使って自動作成します。\n単語は400件登録されているので"
                          "、401以上の利用者には、\n同じ単語が割り当てられます。"));
    if (!Prompter::current().askYesNo(QStringLiteral("作業を継続しますか?"),
                                      QStringLiteral("ｱｶｳﾝﾄ名作成の確認")))
        return;
    const std::optional<int> count = accounts.LoadAccountWords();
    if (!count) {
        inform(QStringLiteral("単語ファイルが見つかりません！"));
        return;
    }
    // This return also protects randomOrder, which cannot draw from an empty range.
    if (*count == 0) {
        inform(QStringLiteral("単語が未登録です！"));
        return;
    }
    const int n = qMin(*count, WordLimit);
    const QList<int> order = randomOrder(n);
    int p = 0;
    for (int r = 0; r < MypageTable::Rows; ++r) {
        // Rows without an ID are skipped rather than ending the loop, and names already entered or
        // imported are kept.
        if (table.cell(r, MpId).isEmpty() || !table.cell(r, MpAccount).isEmpty()) continue;
        // `order` counts from 1 because 0 means a free slot while it is made; hence the minus one
        // for the word's index.
        table.setCell(r, MpAccount, accounts.words[order[p] - 1]);
        mark(r, true);
        // Starts over after the last word: with 400 words the 401st pupil without a name gets the
        // same word as the first.
        p = (p + 1) % n;
    }
    buttons.createAN = false;
    buttons.delall = false;
    buttons.mkmypage = true;
}

// Works in two steps: ChangeAccountFile puts the reset lines in hand, and the write saves them to
// the path it noted. Missing and Unreadable get no message here, because ChangeAccountFile has
// already shown one; what remains is an empty ID or an empty name.
void MypageController::ResetPassword()
{
    const QString id = table.cell(currentRow, MpId);
    const QString name = table.cell(currentRow, MpAccount);
    const AccountChange r = accounts.ChangeAccountFile(MypageAccounts::ResetPassword, id, name);
    if (r == AccountChange::Done)
        inform(accounts.WriteAccountFile(accounts.accountInHand) == AccountWrite::Written
                   ? QStringLiteral("初期化しました。")
                   : QStringLiteral("初期化できませんでした！"));
    else if (r != AccountChange::Unreadable && r != AccountChange::Missing)
        inform(QStringLiteral("ユーザーIDが不正です！"));
    buttons.passreset = buttons.delsel = false;
}

// Deletes the account file first and then the key in the patron file. The key is also tried when
// the account file was already missing, which clears a key left behind on its own. If the file is
// still there after the deletion, the key stays, so the patron file goes on naming an existing
// account.
void MypageController::DeleteAccount()
{
    const QString id = table.cell(currentRow, MpId);
    const QString name = table.cell(currentRow, MpAccount);
    patronFileInHand = patronPath(id);
    const AccountChange r = accounts.ChangeAccountFile(MypageAccounts::Delete, id, name);
    if (r == AccountChange::Done || r == AccountChange::Unreadable || r == AccountChange::Missing) {
        if (MypageAccounts::RemoveAccountKey(patronFileInHand) == AccountKeyRemoval::Removed) {
            inform(QStringLiteral("マイページ（アカウント）を削除しました。"));
            // The row is cleared only once the key is gone; when just the account file was
            // deleted, the name stays in the table as it does in the patron file.
            table.setCell(currentRow, MpAccount, QString());
            table.setCell(currentRow, MpState, QString());
            log(2, "403", "301", QStringLiteral("マイページ+アカウント削除：成功"), patronFileInHand);
        } else if (r == AccountChange::Done) {
            inform(QStringLiteral("マイページのみ削除しました。"));
            log(2, "404", "301", QStringLiteral("マイページ削除：成功"), patronFileInHand);
        }
        // Neither the account file nor key 81 was there: the missing-file message was shown and
        // nothing is reported as deleted.
    } else if (r == AccountChange::StillThere) {
        inform(QStringLiteral("削除できませんでした！"));
        log(9, "401", "823", QStringLiteral("マイページ削除：失敗"), patronFileInHand);
    } else {
        inform(QStringLiteral("ユーザーIDが不正です！"));
        log(9, "402", "823", QStringLiteral("マイページ削除：ID不正"), patronFileInHand);
    }
    buttons.passreset = buttons.delsel = false;
}

void MypageController::DeleteAllAccounts()
{
    if (!Prompter::current().askYesNo(
            QStringLiteral("表示されている全利用者のﾏｲﾍﾟｰｼﾞとｱｶｳﾝﾄを削除します。よろしいか?"),
            QStringLiteral("一括削除の確認")))
        return;
    for (int r = 0; r < MypageTable::Rows; ++r) {
        const QString id = table.cell(r, MpId);
        if (id.isEmpty()) continue;
        const QString name = table.cell(r, MpAccount);
        // An empty name skips the file step, but the key's removal below is still tried, since
        // ListFolder leaves the name cell empty for a key whose account file is missing.
        const AccountChange file = name.isEmpty()
                                       ? AccountChange::NoName
                                       : accounts.ChangeAccountFile(MypageAccounts::Delete, id, name);
        const AccountKeyRemoval key = MypageAccounts::RemoveAccountKey(patronPath(id));
        const bool fileDeleted = file == AccountChange::Done;
        const bool keyDeleted = key == AccountKeyRemoval::Removed;
        // File and key are judged apart, so the state tells which of the two went. When neither
        // did, the row keeps its state and only the log has an entry.
        if (fileDeleted && keyDeleted) {
            table.setCell(r, MpState, AccountState::BothDeleted);
            log(2, "405", "301", QStringLiteral("マイページ+アカウント削除：成功"), id);
        } else if (fileDeleted) {
            table.setCell(r, MpState, AccountState::FileDeleted);
            log(2, "406", "301", QStringLiteral("マイページ削除：成功"), id);
        } else if (keyDeleted) {
            table.setCell(r, MpState, AccountState::KeyDeleted);
            log(2, "407", "301", QStringLiteral("アカウント削除：成功"), id);
        } else {
            log(9, "408", "823", QStringLiteral("マイページ+アカウント削除：失敗"), id);
        }
    }
    buttons.createAN = false;
    buttons.delall = false;
}

void MypageController::Close(PatronList& mainList)
{
    table.clear();
    // The main list was filled by the load in ListFolder, so the same block of rows and columns is
    // emptied there too.
    for (int r = 0; r < MypageTable::Rows; ++r)
        for (int c = 0; c < MypageTable::Columns; ++c)
            mainList.setCell(r, c, QString());
    buttons.mkmypage = buttons.usefile = buttons.selall = buttons.canall = false;
    accountPanelShown = false;
    // With no row chosen, a late EnterAccountName does nothing.
    currentRow = -1;
}

MypageTableModel::MypageTableModel(const MypageTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
}

int MypageTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children; Qt expects 0 for them.
    return parent.isValid() ? 0 : MypageTable::Rows;
}

int MypageTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MypageTable::Columns;
}

QVariant MypageTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return m_table.cell(index.row(), index.column());
}

// Changes to the table send no signal, so this has to be called after them. The reset makes
// attached views read all they show again, and they lose their selection and current cell by it.
void MypageTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}

} // namespace patrons
