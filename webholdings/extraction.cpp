#include "webholdings/extraction.h"

#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/records.h"
#include "webholdings/catalogue.h"

#include <QRegularExpression>

namespace webholdings {

int ScanBiblioKeys(const QString& text, BiblioKeys& keys)
{
    auto take = [&](const char* tag, QString& value) {
        const qsizetype p = text.indexOf(QLatin1String(tag));
        if (p < 0) return false;
        value = text.mid(p + 3, 20);
        const qsizetype next = value.indexOf(QLatin1String(",$"));
        if (next >= 0) value.truncate(next);
        return true;
    };
    const bool isbn = take(",$i", keys.isbn);
    const bool nbn = take(",$L", keys.nbn);
    const bool id = take(",$Q", keys.catalogueId);
    return isbn ? 1 : nbn ? 2 : id ? 3 : -1;
}

namespace {

// The long records of one block after another, each block file opened once.
class LongRecords
{
public:
    // As LoadBsyosiRecord.
    int scan(int n, BiblioKeys& keys)
    {
        const int block = holdings::blockOf(n);
        if (block != m_block) {
            m_block = block;
            m_file.close();
            const QString path = m_folder.existingPath(block);
            m_status = path.isEmpty()                                                            ? 0
                       : m_file.open(path, platform::RecordFile::ReadOnly) == platform::RecordOk ? 1
                                                                                                 : -1;
        }
        if (m_status < 1) return m_status;
        const int size = holdings::kBsyosi.bytes();
        if (m_file.read(qint64(holdings::slotOf(n)) * size, size, m_record) != platform::RecordOk) return -2;
        return ScanBiblioKeys(holdings::recordText(m_record), keys);
    }

private:
    holdings::BlockFolder m_folder{holdings::BlockKind::Long};
    platform::RecordFile m_file;
    QByteArray m_record;
    int m_block = -1;
    int m_status = 0;
};

} // namespace

int LoadBsyosiRecord(int n, BiblioKeys& keys, QString* recordText)
{
    if (recordText) recordText->clear();
    QByteArray record;
    switch (holdings::readHoldingRecord(holdings::BlockKind::Long, n, record)) {
    case platform::RecordOk:
        break;
    case platform::RecordMissing:
        return 0;
    case platform::RecordOpenFailed:
        return -1;
    default:
        return -2;
    }
    const QString text = holdings::recordText(record);
    if (recordText) *recordText = text;
    return ScanBiblioKeys(text, keys);
}

QString CatalogueIdKey(const QString& catalogueId)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,9}$"));
    if (!digits.match(catalogueId).hasMatch()) return QString();
    return QStringLiteral("0%1").arg(catalogueId.toInt(), 9, 10, QLatin1Char('0'));
}

QString IsbnKey(const QString& isbn)
{
    QString key;
    if (isbn.size() == 17 && isbn[3] == QLatin1Char('-'))
        key = isbn.mid(6, 9);
    else if (isbn.size() == 13 && isbn[1] == QLatin1Char('-'))
        key = isbn.mid(2, 9);
    const qsizetype hyphen = key.size() == 9 ? key.indexOf(QLatin1Char('-')) : -1;
    if (hyphen >= 0) key.remove(hyphen, 1);
    return isKeyOfKind(KeyKind::IsbnKey, key) ? key : QString();
}

QStringList RowsOfHolding(int n, const BiblioKeys& keys, const QString& level, const RowContext& context,
                          const std::function<QString(const QString&)>& lookupCatalogue)
{
    QStringList rows;
    if (context.schoolCode.isEmpty() || SchoolCodeOf(context.schoolCode.toInt()) != context.schoolCode ||
        !isPublicationLevelText(level) || !holdings::isRegistrationNumber(n))
        return rows;
    auto row = [&](KeyKind kind, const QString& key) {
        const QString path = RemotePathFor(kind, key, context.target);
        if (path.isEmpty()) return;
        rows << SendListRow{path, key, holdings::sixDigits(n), context.schoolCode, context.regionCode, level}
                    .text();
    };

    QString idKey = CatalogueIdKey(keys.catalogueId);
    if (idKey.isEmpty() && keys.isbn.size() > 9)
        idKey = lookupCatalogue ? lookupCatalogue(keys.isbn) : LookupCatalogueId(keys.isbn);
    if (isKeyOfKind(KeyKind::CatalogueId, idKey)) row(KeyKind::CatalogueId, idKey);

    const QString isbnKey = IsbnKey(keys.isbn);
    if (!isbnKey.isEmpty())
        row(KeyKind::IsbnKey, isbnKey);
    else if (keys.nbn.size() == 8)
        row(KeyKind::Nbn, keys.nbn);
    return rows;
}

int ExtractHoldings(const ExtractionRequest& request, const RowContext& context, QStringList& rows,
                    const ExtractionHooks& hooks)
{
    if (request.clearList) rows.clear();
    const bool whole = request.first == 0;
    const int first = whole ? 1 : request.first;
    const int last = whole ? holdings::kHighestRegistrationNumber : request.last;
    if (first < 1 || last < first) return int(rows.size());
    const int firstBlock = holdings::blockOf(first);
    const int lastBlock = std::min(holdings::kBlockCount - 1,
                                   holdings::blockOf(std::min(last, holdings::kHighestRegistrationNumber)));

    holdings::BlockFolder flags(holdings::BlockKind::Flags);
    LongRecords longRecords;
    QByteArray buffer;
    for (int k = firstBlock; k <= lastBlock; ++k) {
        int records = 0;
        const QString path = flags.existingPath(k);
        if (path.isEmpty() || holdings::readBlock(path, holdings::HoldingsFlagRecord::kSize, buffer,
                                                  records) != holdings::BlockOk)
            continue;
        for (int slot = 0; slot < records; ++slot) {
            const int n = holdings::numberAt(k, slot);
            if (n < first) continue;
            if (n > last) return int(rows.size());
            if (hooks.progress) hooks.progress(n);
            const auto flag = holdings::HoldingsFlagRecord::decode(
                buffer.constData() + slot * holdings::HoldingsFlagRecord::kSize);
            if (flag.acceptanceDate == 0 || (request.mode == 0 && flag.sent > 0)) continue;

            BiblioKeys keys;
            if (longRecords.scan(n, keys) < 1) continue;
            QString level = request.level;
            const int set = flag.publicationLevel;
            if (request.keepSetLevels && (set == 10 || set == 20 || set == 30)) level = QString::number(set);
            rows << RowsOfHolding(n, keys, level, context, hooks.lookupCatalogue);
        }
    }
    return int(rows.size());
}

} // namespace webholdings
