#pragma once
// A send run: the ticked rows of the send list, from the last to the first, each merged into its
// store file through the store route of the settings (FTP server or shared drive); a row whose
// line is in the store is marked sent in the flag records and leaves the list. Malformed rows (not
// six fields) leave the list unsent; rows whose fields or path fail their form stay and count as
// failures, the store untouched. A pause of 500 ms follows each row (through Clock::current()),
// until the route has lost the store: the rows after that fail at once.
#include "webholdings/store.h"
#include "webholdings/web_settings.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace webholdings {

struct CheckedRow
{
    QString text;
    bool checked = false;
};

// Where the lines go for one run.
class StoreRoute
{
public:
    virtual ~StoreRoute() = default;
    [[nodiscard]] virtual bool begin() = 0; // false: the run ends at once (no connection)
    [[nodiscard]] virtual StoreMerge merge(const QString& path, const QString& line,
                                           const QString& match) = 0;
    // Where the last merge left the merged file when it could not put it under its own name, or
    // empty.
    virtual QString keptTemporary() const { return QString(); }
    // The store file that the last merge may have left holding a cut line, or empty.
    virtual QString cutFile() const { return QString(); }
    // True once the store cannot be reached again in this run (the server refused every login).
    virtual bool lost() const { return false; }
    virtual void end() = 0;
};

struct FtpAccount
{
    QString server;
    QString user;
    QString password; // the login form (unscrambled)
};

// The route of the store mode: the FTP server of the account, or the shared drive.
std::unique_ptr<StoreRoute> MakeStoreRoute(bool ftpMode, const FtpAccount& account);

struct SendHooks
{
    std::function<void(int handled, int of)> progress; // "k/n 件"
    std::function<void(int holding)> current;          // Lznum
};

struct SendOutcome
{
    bool connected = true;
    int successes = 0;
    int failures = 0;
};

// SendCheckedRows: `selectionCount` is the count shown when the run began. Saves the list, then
// shows the success and failure counts (through the Prompter), unless the connection failed. A
// merged file left under a temporary name is logged and named in a line of the failure message; a
// store file that may hold a cut line is logged.
[[nodiscard]] SendOutcome SendCheckedRows(QList<CheckedRow>& rows, int selectionCount, StoreRoute& route,
                                          const StoreTarget& target, const SendHooks& hooks = {});

QStringList RowTexts(const QList<CheckedRow>& rows);

// A send's progress as it is shown: "<handled>/<of> 件".
QString SendProgressText(int handled, int of);

} // namespace webholdings
