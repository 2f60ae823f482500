#include "webholdings/send_run.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "webholdings/send_list.h"
#include "webholdings/store.h"

#include <tuple>

namespace webholdings {

namespace {

class FtpRoute : public StoreRoute
{
public:
    explicit FtpRoute(FtpAccount account) : m_account(std::move(account)) {}
    bool begin() override
    {
        return m_ftp.open(m_account.server, m_account.user, m_account.password) == platform::NetStatus::Ok;
    }
    StoreMerge merge(const QString& path, const QString& line, const QString& match) override
    {
        return MergeThroughFtp(m_ftp, path, line, match, &m_kept, &m_cut);
    }
    QString keptTemporary() const override { return m_kept; }
    QString cutFile() const override { return m_cut; }
    bool lost() const override { return !m_ftp.isOpen(); }
    void end() override { m_ftp.close(); }

private:
    FtpAccount m_account;
    QString m_kept;
    QString m_cut;
    platform::FtpSession m_ftp;
};

class DriveRoute : public StoreRoute
{
public:
    bool begin() override { return true; }
    StoreMerge merge(const QString& path, const QString& line, const QString& match) override
    {
        return MergeOnSharedDrive(path, line, match);
    }
    void end() override {}
};

} // namespace

std::unique_ptr<StoreRoute> MakeStoreRoute(bool ftpMode, const FtpAccount& account)
{
    if (ftpMode) return std::make_unique<FtpRoute>(account);
    return std::make_unique<DriveRoute>();
}

QStringList RowTexts(const QList<CheckedRow>& rows)
{
    QStringList texts;
    for (const CheckedRow& r : rows)
        texts << r.text;
    return texts;
}

QString SendProgressText(int handled, int of)
{
    return QString::number(handled) + QLatin1Char('/') + QString::number(of) + QStringLiteral(" 件");
}

SendOutcome SendCheckedRows(QList<CheckedRow>& rows, int selectionCount, StoreRoute& route,
                            const StoreTarget& target, const SendHooks& hooks)
{
    SendOutcome outcome;
    if (!route.begin()) {
        outcome.connected = false;
        return outcome;
    }
    int handled = 0;
    QStringList keptLines;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (!rows[i].checked) continue;
        ++handled;
        if (hooks.progress) hooks.progress(handled, selectionCount);
        const auto row = SplitSendListRow(rows[i].text);
        if (!row) {
            rows.removeAt(i);
            continue;
        }
        if (hooks.current) hooks.current(row->holdingNumber());
        const StoreMerge result = isSendableRow(*row, target)
                                      ? route.merge(row->path, row->storeLine(), row->match())
                                      : StoreMerge::NotMerged;
        if (result == StoreMerge::Merged) {
            // The store holds the line, so the send stands; a holding left unmarked is only
            // extracted again.
            std::ignore = MarkHoldingSent(row->holdingNumber(), row->levelValue());
            rows.removeAt(i);
            ++outcome.successes;
        } else {
            ++outcome.failures;
            const QString kept = route.keptTemporary();
            for (const QString& file : {kept, route.cutFile()})
                if (!file.isEmpty())
                    foundation::WriteOperationLog(9, QStringLiteral("110"), QStringLiteral("806"),
                                                  QStringLiteral("所蔵データ送信失敗"), file);
            if (!kept.isEmpty())
                keptLines << QStringLiteral("サーバーの一時ファイル ") + kept +
                                 QStringLiteral(" にデータが残っています！");
        }
        if (!route.lost()) platform::Clock::current().waitMilliseconds(500);
    }
    route.end();
    // Rows already sent that stay in an unsaved list send the same lines again.
    std::ignore = SaveSendList(RowTexts(rows));
    foundation::Prompter& prompter = foundation::Prompter::current();
    if (outcome.successes > 0)
        prompter.showMessage(QString::number(outcome.successes) + QStringLiteral(" 件転送しました。"));
    if (outcome.failures > 0)
        prompter.showMessage(
            (QStringList{QString::number(outcome.failures) + QStringLiteral(" 件転送できませんでした！")} +
             keptLines)
                .join(QLatin1Char('\n')));
    return outcome;
}

} // namespace webholdings
