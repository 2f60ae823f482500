// Web holdings registration: the web-operation settings (a shared-drive store on drive D with the
// FTP account of the region kept too), the account and school lists of the administration panel,
// a varied set of holding keys in the first long records (catalogue IDs, ISBNs of both hyphenated
// forms and without hyphens, national bibliography numbers) and the store folders their rows go to.
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "tools/sampletree/sample_tree.h"
#include "webholdings/extraction.h"
#include "webholdings/password.h"
#include "webholdings/send_list.h"

#include <QFile>

namespace sampletree {

namespace {

constexpr int kVariedHoldings = 60;

// The key tags of holding n: one of six kinds in turn.
QString keyTags(TreeWriter& tree, int n)
{
    const QString digits8 = QString::number(tree.uniform(10000000, 99999999));
    const QString group = QStringLiteral("%1").arg(tree.uniform(0, 99), 2, 10, QLatin1Char('0'));
    const QString title = QStringLiteral("%1").arg(tree.uniform(0, 99999), 5, 10, QLatin1Char('0'));
    switch (n % 6) {
    case 0:
        return QStringLiteral(",$Q%1,$i978-4-%2-%3-%4")
            .arg(tree.uniform(1000000, 9999999))
            .arg(group, title + QString::number(n % 7))
            .arg(n % 10);
    case 1:
        return QStringLiteral(",$L%1").arg(digits8);
    case 2:
        return QStringLiteral(",$i4-%1-%2-%3").arg(group, title + QString::number(n % 10)).arg(n % 10);
    case 3:
        return QStringLiteral(",$Q%1,$L%2").arg(tree.uniform(100000000, 999999999)).arg(digits8);
    case 4:
        return QStringLiteral(",$i978%1")
            .arg(tree.uniform(100000000, 999999999))
            .append(QString::number(n % 10));
    default:
        return QStringLiteral(",$Q%1").arg(tree.uniform(10000000, 99999999));
    }
}

} // namespace

bool writeWeb(TreeWriter& tree)
{
    const Options& o = tree.options();
    const QString password = webholdings::ScrambleFtpPassword(QStringLiteral("sakura-ftp"));
    bool ok = tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt"),
                              {"1,0", "2,D", "3,3", "5,12,さくら地区", "11,127.0.0.1", "12,school007",
                               QStringLiteral("13,") + password, "15,sakura"});
    ok = tree.writeCp932(QStringLiteral("C:\\LV41TMP\\syozou_server.txt"),
                         {QStringLiteral("さくら地区ストア,127.0.0.1,sakura,school007,%1,1").arg(password),
                          QStringLiteral("みなと地区ストア,127.0.0.1,minato,school107,%1,1")
                              .arg(webholdings::ScrambleFtpPassword(QStringLiteral("minato-ftp"))),
                          QStringLiteral("古い設定,127.0.0.1,old,school007,%1").arg(password)}) &&
         ok;
    ok = tree.writeCp932(QStringLiteral("C:\\LV41TMP\\syozou_user.txt"),
                         {QStringLiteral("%1,0,12,さくら地区").arg(o.schoolNumber), "107,0,13,みなと地区"}) &&
         ok;

    // The first long records get keys of every kind, before their other fields, so that no key is
    // the record's last field (that one carries the line end).
    const QString longBlock = holdings::blockWindowsPath(holdings::BlockKind::Long, 0);
    const QString longPath = tree.host(longBlock);
    QFile file(longPath);
    if (!file.open(QIODevice::ReadOnly)) return ok;
    QByteArray block = file.readAll();
    file.close();
    const webholdings::StoreTarget target{false, QString(), QLatin1Char('D')};
    const int size = holdings::kBsyosi.bytes();
    for (int n = 1; n <= kVariedHoldings && n * size <= block.size(); ++n) {
        QString text = holdings::recordText(block.mid((n - 1) * size, size));
        if (text.size() < 9) continue; // an empty slot
        text = text.mid(9);            // after the record's head
        const qsizetype tags = text.indexOf(QLatin1String(",$i"));
        if (tags >= 0) text.truncate(tags);
        if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
        const QString record = keyTags(tree, n) + text;
        const QByteArray written = holdings::writtenTextRecord(holdings::kBsyosi, n, record);
        if (written.isEmpty()) return false; // too long for its record: never written cut
        block.replace((n - 1) * size, size, written);

        // The store folders of the rows this holding gives.
        webholdings::BiblioKeys keys;
        webholdings::ScanBiblioKeys(record, keys);
        const webholdings::RowContext context{QStringLiteral("007"), QStringLiteral("0012"), target};
        for (const QString& row : webholdings::RowsOfHolding(n, keys, QStringLiteral("10"), context,
                                                             [](const QString&) { return QString(); })) {
            const QString path = row.section(QLatin1Char(','), 0, 0);
            ok = tree.makeFolder(QStringLiteral("\\") + path.section(QLatin1Char('\\'), 1, -2)) && ok;
        }
    }
    return tree.writeBytes(longBlock, block) && ok;
}

} // namespace sampletree
