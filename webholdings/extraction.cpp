#include "webholdings/extraction.h"

#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/commatext.h"
#include "platform/records.h"
#include "webholdings/catalogue.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace webholdings {

namespace {

constexpr int kKeyValueLength = 20;

// The views of the three tag values in a record's text (its units up to the first NUL), each cut
// before a ",$" among its at most 20 units; `found` tells which tags there were.
struct KeyViews
{
    QStringView isbn, nbn, catalogueId;
    bool isbnFound = false, nbnFound = false, catalogueIdFound = false;

    int result() const { return isbnFound ? 1 : nbnFound ? 2 : catalogueIdFound ? 3 : -1; }
};

// The first occurrence of each tag before the text's first NUL; no string is made. Only the ",$"
// pairs and the NUL are stops, found sixteen units at a time where the processor can. A tag's
// value runs to the next stop, at most 20 units: a NUL cuts it within them, and so does a pair
// whose "$" is within them too.
KeyViews findKeys(QStringView text)
{
    KeyViews k;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    QStringView* open = nullptr; // the value the next stop ends
    const char16_t* from = nullptr;
    auto close = [&](const char16_t* stop, bool nul) {
        const char16_t* const window = from + std::min<qsizetype>(kKeyValueLength, end - from);
        *open = QStringView(from, stop < window && (nul || stop + 1 < window) ? stop : window);
        open = nullptr;
    };
    // True once the scan is over.
    auto atStop = [&](const char16_t* q) {
        const bool nul = *q == 0;
        if (open) close(q, nul);
        if (nul || (k.isbnFound && k.nbnFound && k.catalogueIdFound)) return true;
        if (end - q < 3) return false;
        const auto take = [&](bool& found, QStringView& value) {
            if (found) return;
            found = true;
            open = &value;
            from = q + 3;
        };
        if (q[2] == u'i')
            take(k.isbnFound, k.isbn);
        else if (q[2] == u'L')
            take(k.nbnFound, k.nbn);
        else if (q[2] == u'Q')
            take(k.catalogueIdFound, k.catalogueId);
        return false;
    };
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(',');
    const __m128i dollar = _mm_set1_epi16('$');
    const __m128i zero = _mm_setzero_si128();
    auto stops = [&](const char16_t* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
        return _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi16(v, comma), _mm_cmpeq_epi16(next, dollar)),
                            _mm_cmpeq_epi16(v, zero));
    };
    // The pair's second unit is loaded too: a step needs seventeen units.
    while (end - p >= 17) {
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(stops(p), stops(p + 8))));
        for (; mask; mask &= mask - 1)
            if (atStop(p + __builtin_ctz(mask))) return k;
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if ((*p == 0 || (*p == u',' && end - p >= 2 && p[1] == u'$')) && atStop(p)) return k;
    if (open) close(end, false);
    return k;
}

bool asciiDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A key of at most ten units held without a string of its own.
struct KeyUnits
{
    char16_t units[10];
    qsizetype size = 0;
    QStringView view() const { return QStringView(units, size); }
};

// CatalogueIdKey of a view: 6 to 9 digits (a line feed may end them) as "0" and nine digits.
KeyUnits catalogueIdKeyOf(QStringView id)
{
    KeyUnits key;
    if (id.endsWith(u'\n')) id.chop(1);
    if (id.size() < 6 || id.size() > 9 || !asciiDigits(id)) return key;
    key.size = 10;
    char16_t* const digits = std::fill_n(key.units, 10 - id.size(), u'0');
    std::copy(id.utf16(), id.utf16() + id.size(), digits);
    return key;
}

// IsbnKey of a view.
KeyUnits isbnKeyOf(QStringView isbn)
{
    KeyUnits key;
    QStringView nine;
    if (isbn.size() == 17 && isbn[3] == QLatin1Char('-'))
        nine = isbn.mid(6, 9);
    else if (isbn.size() == 13 && isbn[1] == QLatin1Char('-'))
        nine = isbn.mid(2, 9);
    else
        return key;
    const qsizetype hyphen = nine.indexOf(QLatin1Char('-'));
    if (hyphen < 0) return key; // nine characters are no key
    const char16_t* const units = nine.utf16();
    std::copy(units + hyphen + 1, units + 9, std::copy(units, units + hyphen, key.units));
    if (isKeyOfKind(KeyKind::IsbnKey, QStringView(key.units, 8))) key.size = 8;
    return key;
}

// The rows of one extraction: the context is judged once, and each row is written as one text
// of the six fields.
class RowMaker
{
public:
    explicit RowMaker(const RowContext& context) : m_context(context)
    {
        const StoreTarget& t = context.target;
        m_schoolAndRegion =
            QLatin1Char(',') + context.schoolCode + QLatin1Char(',') + context.regionCode + QLatin1Char(',');
        m_valid =
            !context.schoolCode.isEmpty() && SchoolCodeOf(context.schoolCode.toInt()) == context.schoolCode;
        if (t.ftpMode) {
            m_valid = m_valid && isSubdomainForm(t.subdomain);
            m_prefix = (t.subdomain.isEmpty() ? QString() : t.subdomain + QLatin1Char('/')) +
                       QStringLiteral("data/");
            m_separator = QLatin1Char('/');
        } else {
            m_valid = m_valid && !t.drive.isNull();
            m_prefix = t.drive + QStringLiteral(":\\DATA\\");
            m_separator = QLatin1Char('\\');
        }
    }

    // Appends the rows of holding n (at most two, in their order); `levelValid` is
    // isPublicationLevelText(level), judged once per level by the caller.
    void appendRows(int n, const KeyViews& keys, const QString& level, bool levelValid,
                    const std::function<QString(const QString&)>& lookupCatalogue, QStringList& rows) const
    {
        if (!m_valid || !levelValid || !holdings::isRegistrationNumber(n)) return;
        const KeyUnits idKey = catalogueIdKeyOf(keys.catalogueId);
        QStringView id = idKey.view();
        QString looked;
        if (id.isEmpty() && keys.isbn.size() > 9) {
            // One text serves every lookup; it detaches when a lookup kept it.
            m_isbn.resize(keys.isbn.size());
            std::copy(keys.isbn.begin(), keys.isbn.end(), m_isbn.begin());
            looked = lookupCatalogue ? lookupCatalogue(m_isbn) : LookupCatalogueId(m_isbn);
            id = looked;
        }
        if (isKeyOfKind(KeyKind::CatalogueId, id)) rows << row(KeyKind::CatalogueId, id, n, level);

        const KeyUnits isbnKey = isbnKeyOf(keys.isbn);
        if (isbnKey.size > 0)
            rows << row(KeyKind::IsbnKey, isbnKey.view(), n, level);
        else if (isKeyOfKind(KeyKind::Nbn, keys.nbn))
            rows << row(KeyKind::Nbn, keys.nbn, n, level);
    }

private:
    // path, key, holding, school, region, level; the key has its kind's form.
    QString row(KeyKind kind, QStringView key, int n, const QString& level) const
    {
        char16_t tail[kStoreFileTailMax];
        const int tailSize = writeStoreFileTail(tail, kind, key, m_separator.unicode());
        // Written in place into the row's own text, made at its final size.
        QString r(m_prefix.size() + tailSize + key.size() + 8 + m_schoolAndRegion.size() + level.size(),
                  Qt::Uninitialized);
        char16_t* p = reinterpret_cast<char16_t*>(r.data());
        auto put = [&](QStringView v) { p = std::copy(v.utf16(), v.utf16() + v.size(), p); };
        put(m_prefix);
        put(QStringView(tail, tailSize));
        *p++ = u',';
        put(key);
        *p++ = u',';
        for (int i = 5, m = n; i >= 0; --i, m /= 10)
            p[i] = char16_t(u'0' + m % 10);
        p += 6;
        put(m_schoolAndRegion);
        put(level);
        return r;
    }

    const RowContext& m_context;
    bool m_valid = false;
    QString m_prefix;
    QChar m_separator;
    QString m_schoolAndRegion; // ",school,region,"
    mutable QString m_isbn;
};

// The long records of one block after another. Each block file is opened once, when its first
// holding in use needs it, and read in runs of records into one small buffer that serves every
// block: a buffer of a whole block would be new memory on every extraction.
class LongRecords
{
public:
    // The units of holding n's record; empty when its block is missing or cannot be read, or the
    // file does not hold the record whole.
    QStringView record(int n)
    {
        const int block = holdings::blockOf(n);
        const int slot = holdings::slotOf(n);
        if (block != m_block) {
            m_block = block;
            m_file.close();
            m_records = m_runFirst = m_runEnd = 0;
            if (m_folder.open(block, m_file) == platform::RecordStatus::Ok)
                m_records = int(std::min<qint64>(holdings::kRecordsPerBlock, m_file.size() / kSize));
        }
        if (slot >= m_records) return QStringView();
        if (slot < m_runFirst || slot >= m_runEnd) {
            m_runFirst = slot;
            m_runEnd = std::min(m_records, slot + kRun);
            if (m_file.read(qint64(slot) * kSize, m_buffer.data(), qint64(m_runEnd - slot) * kSize) !=
                platform::RecordStatus::Ok) {
                m_runEnd = slot;
                return QStringView();
            }
        }
        return holdings::recordView(m_buffer.constData() + qsizetype(slot - m_runFirst) * kSize,
                                    holdings::kBsyosi.units, m_copy);
    }

private:
    static constexpr int kSize = holdings::kBsyosi.bytes();
    static constexpr int kRun = 64;
    holdings::BlockFolder m_folder{holdings::BlockKind::Long};
    platform::RecordFile m_file;
    QByteArray m_buffer = QByteArray(qsizetype(kRun) * kSize, Qt::Uninitialized);
    QString m_copy;
    int m_block = -1;
    int m_records = 0;
    int m_runFirst = 0;
    int m_runEnd = 0;
};

} // namespace

int ScanBiblioKeys(const QString& text, BiblioKeys& keys)
{
    const KeyViews found = findKeys(text);
    if (found.isbnFound) keys.isbn = found.isbn.toString();
    if (found.nbnFound) keys.nbn = found.nbn.toString();
    if (found.catalogueIdFound) keys.catalogueId = found.catalogueId.toString();
    return found.result();
}

BsyosiRecordRead LoadBsyosiRecord(int n, BiblioKeys& keys, QString* recordText)
{
    if (recordText) recordText->clear();
    QByteArray record;
    switch (holdings::readHoldingRecord(holdings::BlockKind::Long, n, record)) {
    case platform::RecordStatus::Ok:
        break;
    case platform::RecordStatus::Missing:
        return {BsyosiRead::NoFile, -1};
    case platform::RecordStatus::OpenFailed:
        return {BsyosiRead::NotOpened, -1};
    default:
        return {BsyosiRead::Short, -1};
    }
    const QString text = holdings::recordText(record);
    if (recordText) *recordText = text;
    return {BsyosiRead::Read, ScanBiblioKeys(text, keys)};
}

QString CatalogueIdKey(const QString& catalogueId)
{
    return catalogueIdKeyOf(catalogueId).view().toString();
}

QString IsbnKey(const QString& isbn)
{
    return isbnKeyOf(isbn).view().toString();
}

QStringList RowsOfHolding(int n, const BiblioKeys& keys, const QString& level, const RowContext& context,
                          const std::function<QString(const QString&)>& lookupCatalogue)
{
    KeyViews views;
    views.isbn = keys.isbn;
    views.nbn = keys.nbn;
    views.catalogueId = keys.catalogueId;
    QStringList rows;
    RowMaker(context).appendRows(n, views, level, isPublicationLevelText(level), lookupCatalogue, rows);
    return rows;
}

namespace {

// The flag record of each holding of [first, last], block by block, in order.
template <typename F> void forEachFlag(int first, int last, F&& take)
{
    const int firstBlock = holdings::blockOf(first);
    const int lastBlock = std::min(holdings::kBlockCount - 1,
                                   holdings::blockOf(std::min(last, holdings::kHighestRegistrationNumber)));
    const holdings::BlockFolder flags(holdings::BlockKind::Flags);
    QByteArray buffer;
    for (int k = firstBlock; k <= lastBlock; ++k) {
        int records = 0;
        if (flags.read(k, buffer, records) != holdings::BlockStatus::Ok) continue;
        for (int slot = 0; slot < records; ++slot) {
            const int n = holdings::numberAt(k, slot);
            if (n < first) continue;
            if (n > last) return;
            take(n, holdings::HoldingsFlagRecord::decode(buffer.constData() +
                                                         slot * holdings::HoldingsFlagRecord::kSize));
        }
    }
}

// A holding in use, not yet sent unless every one is asked for.
bool isToExtract(const holdings::HoldingsFlagRecord& flag, int mode)
{
    return flag.acceptanceDate != 0 && !(mode == 0 && flag.sent > 0);
}

} // namespace

QString ExtractionNumberText(int number)
{
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

int ExtractHoldings(const ExtractionRequest& request, const RowContext& context, QStringList& rows,
                    const ExtractionHooks& hooks)
{
    if (request.clearList) rows.clear();
    const bool whole = request.first == 0;
    const int first = whole ? 1 : request.first;
    const int last = whole ? holdings::kHighestRegistrationNumber : request.last;
    if (first < 1 || last < first) return int(rows.size());

    // The list is sized once for a row per holding to extract (most give one), so that it does not
    // move all the rows made so far each time it grows. The flags are read again below: they are
    // small beside the long records.
    qsizetype ahead = 0;
    forEachFlag(first, last, [&](int, const holdings::HoldingsFlagRecord& flag) {
        if (isToExtract(flag, request.mode)) ++ahead;
    });
    rows.reserve(rows.size() + ahead);

    const RowMaker maker(context);
    const QString setLevels[] = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
    const bool requestLevelValid = isPublicationLevelText(request.level);
    LongRecords longs;
    forEachFlag(first, last, [&](int n, const holdings::HoldingsFlagRecord& flag) {
        if (hooks.progress) hooks.progress(n);
        if (!isToExtract(flag, request.mode)) return;
        const KeyViews keys = findKeys(longs.record(n));
        if (keys.result() < 1) return;
        const int set = flag.publicationLevel;
        const bool setLevel = request.keepSetLevels && (set == 10 || set == 20 || set == 30);
        maker.appendRows(n, keys, setLevel ? setLevels[set / 10 - 1] : request.level,
                         setLevel || requestLevelValid, hooks.lookupCatalogue, rows);
    });
    return int(rows.size());
}

} // namespace webholdings
