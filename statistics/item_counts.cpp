#include "statistics/item_counts.h"

#include "holdings/block_files.h"
#include "holdings/classification.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "holdings/tagged_field.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "statistics/code_lists.h"
#include "statistics/settings.h"

#include <algorithm>
#include <array>
#include <map>
#include <thread>

namespace statistics {

using platform::cAtoi;

const QStringList& firstItemLabels()
{
    static const QStringList labels{"分類番号", "受入費目",   "受入年度", "資料区分",
                                    "受入区分", "別置",       "購入書店", "所属・教科",
                                    "書棚",     "禁帯・可貸", "出版年",   "版サイズ"};
    return labels;
}

const QStringList& secondItemLabels()
{
    static const QStringList labels{"分類番号",   "受入費目",   "×受入年度", "資料区分",
                                    "受入区分",   "別置",       "購入書店",  "教科",
                                    "所属・書棚", "禁帯・可貸", "出版年",    "版サイズ"};
    return labels;
}

void ItemFilters::setNumberRange(bool ticked, const QString& startText, const QString& endText)
{
    numberRangeOn = false;
    if (!ticked) return;
    firstNumber = cAtoi(startText);
    lastNumber = cAtoi(endText);
    if (lastNumber < firstNumber) std::swap(firstNumber, lastNumber);
    numberRangeOn = firstNumber >= 1;
}

void ItemFilters::setDateRange(bool on, const QString& y1, const QString& m1, const QString& d1,
                               const QString& y2, const QString& m2, const QString& d2)
{
    dateRangeOn = on;
    firstDate = dateNumberOf(cAtoi(y1), cAtoi(m1), cAtoi(d1));
    lastDate = dateNumberOf(cAtoi(y2), cAtoi(m2), cAtoi(d2));
}

int yearIndex(int year)
{
    return year >= 1951 && year <= 2050 ? (year - 1950) % 100 : 0;
}

int sizeClassOf(QStringView value)
{
    for (QChar c : value)
        if (c == QLatin1Char('*') || c == QLatin1Char('X') || c == QLatin1Char('x') || c == QChar(0x00D7))
            return 7;
    const int n = cAtoi(value);
    if (n == 0) return 0;
    if (n < 14) return 1;
    if (n <= 16) return 2;
    if (n <= 18) return 3;
    if (n <= 22) return 4;
    if (n <= 25) return 5;
    return 6;
}

int subjectValueOf(QStringView value)
{
    if (value == u"0a") return 0;
    if (value == u"0b") return 1;
    const int n = cAtoi(value);
    return n >= 1 ? n + 1 : 0;
}

namespace {

// The fields a holding's values come from, as views into its text (or into `kept`).
struct ItemFields
{
    QStringView Y, y, Z, z, b, u, q, M, p, B, F, C, c, d, o;
};

// What a tag does in the walk: a value kept (up to `limit` units), or one of the three tags that
// decide whether the holding counts.
struct TagRule
{
    enum Kind : quint8 { Ignored, Kept, Title, Number, State } kind = Ignored;
    quint8 limit = 0;
    QStringView ItemFields::*field = nullptr;
};

constexpr std::array<TagRule, 128> makeTagRules()
{
    std::array<TagRule, 128> r{};
    auto keep = [&](char tag, QStringView ItemFields::*field, int limit) {
        r[size_t(tag)] = {TagRule::Kept, quint8(limit), field};
    };
    keep('Y', &ItemFields::Y, 40);
    keep('y', &ItemFields::y, 40);
    keep('Z', &ItemFields::Z, 40);
    keep('z', &ItemFields::z, 40);
    keep('b', &ItemFields::b, 40);
    keep('u', &ItemFields::u, 40);
    keep('q', &ItemFields::q, 40);
    keep('M', &ItemFields::M, 40);
    keep('p', &ItemFields::p, 10);
    keep('B', &ItemFields::B, 10);
    keep('F', &ItemFields::F, 10);
    keep('C', &ItemFields::C, 10);
    keep('c', &ItemFields::c, 10);
    keep('d', &ItemFields::d, 10);
    keep('o', &ItemFields::o, 1);
    r['T'].kind = TagRule::Title;
    r['v'].kind = TagRule::Number;
    r['U'].kind = TagRule::State;
    return r;
}

constexpr std::array<TagRule, 128> kTagRules = makeTagRules();

// Whether one "$v" or "$U" field puts the holding outside the count.
bool rejects(TagRule::Kind kind, QStringView value, const ItemFilters& filters)
{
    if (kind == TagRule::Number) {
        if (!filters.numberRangeOn) return false;
        const int n = cAtoi(value.left(15));
        return n < filters.firstNumber || n > filters.lastNumber;
    }
    return !filters.withdrawn && value.left(1) != u"0";
}

// The verdict on a holding from what the walk over its fields saw.
bool isCounted(QStringView text, bool seenTitle, bool seenNumber, bool rejected, const ItemFilters& filters)
{
    if (!seenTitle) {
        // A "$T" anywhere in the text counts, not only at the start of a field.
        const qsizetype n = std::find(text.begin(), text.end(), u'\0') - text.begin();
        if (!text.first(n).contains(u"$T")) return false;
    }
    if (rejected) return false;
    // A record without a number lies outside any number range.
    return !(filters.numberRangeOn && !seenNumber);
}

// One walk over the record's fields without a string per field: false when the holding is not
// counted at all. `text` may run past the record's end mark (a NUL), where the walk stops.
// `kept` holds the rare quoted fields with doubled quotes, which the walk lends only briefly.
bool readItemFields(QStringView text, const ItemFilters& filters, ItemFields& out, QStringList& kept)
{
    out = ItemFields();
    kept.clear();
    bool seenNumber = false;
    bool seenTitle = false;
    bool rejected = false;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    // Only the non-empty fields can be tagged items ("$" and an ASCII letter).
    platform::forEachFilledCommaField(
        text, [&](QStringView f) __attribute__((always_inline)) {
            if (rejected || f.size() < 2 || f[0] != u'$' || f[1].unicode() >= 128) return;
            const TagRule& rule = kTagRules[f[1].unicode()];
            const QStringView v(f.utf16() + 2, f.size() - 2);
            switch (rule.kind) {
            case TagRule::Kept:
                if (f.utf16() < begin || f.utf16() >= end) [[unlikely]] {
                    kept.append(v.toString());
                    out.*rule.field = QStringView(kept.last()).left(rule.limit);
                } else {
                    out.*rule.field = v.left(rule.limit);
                }
                break;
            case TagRule::Title:
                seenTitle = true;
                break;
            case TagRule::Number:
                seenNumber = true;
                rejected = rejects(TagRule::Number, v, filters);
                break;
            case TagRule::State:
                rejected = rejects(TagRule::State, v, filters);
                break;
            default:
                break;
            }
        });
    return isCounted(text, seenTitle, seenNumber, rejected, filters);
}

// The tags one scan needs, each found in a record from masks of the "$" and of its letter at the
// fields' starts, without a step per field: the same result and the same values of those tags as
// readItemFields gives (it takes over a record where a field begins with a double quote).
class TagFinder
{
public:
    TagFinder(const ItemFilters& filters, std::initializer_list<char16_t> keptTags) : m_filters(filters)
    {
        m_units[m_count++] = u'$';
        m_units[m_count++] = u'"';
        m_units[m_count++] = u'T';
        if (filters.numberRangeOn) m_units[m_count++] = u'v';
        if (!filters.withdrawn) m_units[m_count++] = u'U';
        for (char16_t tag : keptTags)
            if (tag && std::find(m_units + 2, m_units + m_count, tag) == m_units + m_count)
                m_units[m_count++] = tag;
    }

    // Only the views of the tags asked for are set in `out` (unless readItemFields takes over).
    bool read(QStringView text, ItemFields& out, QStringList& kept) const
    {
        switch (m_count) {
        case 3:
            return readWith<3>(text, out, kept);
        case 4:
            return readWith<4>(text, out, kept);
        case 5:
            return readWith<5>(text, out, kept);
        case 6:
            return readWith<6>(text, out, kept);
        case 7:
            return readWith<7>(text, out, kept);
        case 8:
            return readWith<8>(text, out, kept);
        default:
            return readWith<kMaxUnits>(text, out, kept);
        }
    }

private:
    // "$", the double quote, "T", "v" and "U" where a filter needs them, and up to four kept tags.
    static constexpr int kMaxUnits = 9;

    template <int N> bool readWith(QStringView text, ItemFields& out, QStringList& kept) const
    {
        char16_t units[N];
        std::copy(m_units, m_units + N, units);
        const char16_t* const base = text.utf16();
        const char16_t* const end = base + text.size();
        const qsizetype size = text.size();
        const char16_t* last[N] = {}; // the start of each kept tag's last field
        bool seenTitle = false, seenNumber = false, rejected = false;
        quint64 before = 1; // whether the unit before these 64 is a stop
        for (qsizetype w = 0; w < size; w += 64) {
            const char16_t* const p = base + w;
            quint64 found[N];
            bool nul = false;
            const quint64 stops =
                size - w >= 64
                    ? platform::commatext_detail::unitMasks64(p, units, found, nul)
                    : platform::commatext_detail::unitMasksTail(p, int(size - w), units, found, nul);
            const quint64 starts = ~stops & (stops << 1 | before);
            if (starts & found[1]) [[unlikely]]
                return readItemFields(text, m_filters, out, kept);
            if (const quint64 tagged = starts & found[0]) {
                const char16_t next = size - w > 64 ? p[64] : 0; // a letter after a "$" at unit 63
#pragma GCC unroll 16
                for (int k = 2; k < N; ++k) {
                    quint64 at = tagged & (found[k] >> 1 | quint64(next == units[k]) << 63);
                    if (!at) continue;
                    const TagRule& rule = kTagRules[units[k]];
                    if (rule.kind == TagRule::Kept) {
                        last[k] = p + 63 - __builtin_clzll(at);
                    } else if (rule.kind == TagRule::Title) {
                        seenTitle = true;
                    } else {
                        seenNumber = seenNumber || rule.kind == TagRule::Number;
                        for (; at; at &= at - 1) {
                            const char16_t* const v = p + __builtin_ctzll(at) + 2;
                            if (rejects(rule.kind,
                                        QStringView(v, platform::commatext_detail::plainFieldEnd(v, end)),
                                        m_filters))
                                rejected = true;
                        }
                    }
                }
            }
            if (nul) break;
            before = stops >> 63;
        }
        for (int k = 2; k < N; ++k) {
            const TagRule& rule = kTagRules[units[k]];
            if (rule.kind != TagRule::Kept) continue;
            if (!last[k]) {
                out.*rule.field = QStringView();
                continue;
            }
            const char16_t* const v = last[k] + 2;
            out.*rule.field =
                QStringView(v, platform::commatext_detail::plainFieldEnd(v, end)).left(rule.limit);
        }
        return isCounted(text, seenTitle, seenNumber, rejected, m_filters);
    }

    const ItemFilters& m_filters;
    char16_t m_units[kMaxUnits] = {};
    int m_count = 0;
};

// The value of one item (0..100, each item held to its own range); `fiscalYear` is the
// acceptance date's.
int itemValueOf(int item, const ItemFields& f, int fiscalYear)
{
    int v = 0;
    switch (item) {
    case kItemClass:
        v = holdings::mainClassOf(f.b);
        return v < 0 || v > 10 ? 10 : v;
    case kItemLoan:
        v = cAtoi(f.o);
        return v < 0 || v > 1 ? 0 : v;
    case kItemSize:
        v = sizeClassOf(f.z);
        return v < 0 || v > 7 ? 0 : v;
    case kItemExpense:
        v = holdings::expenseSlot(cAtoi(f.Y));
        break;
    case kItemAcceptanceYear:
        v = yearIndex(fiscalYear);
        break;
    case kItemMaterial:
        v = cAtoi(f.q);
        break;
    case kItemAcceptanceKind:
        v = cAtoi(f.y);
        break;
    case kItemSeparate:
        v = cAtoi(f.B);
        break;
    case kItemBookshop:
        v = cAtoi(f.M);
        break;
    case kItemSubject:
        v = subjectValueOf(f.Z);
        break;
    case kItemShelf:
        v = cAtoi(f.F);
        break;
    case kItemPublicationYear:
        v = yearIndex(cAtoi(f.p));
        break;
    default:
        return 0;
    }
    return v < 0 || v > 100 ? 0 : v;
}

// The tag of the field an item's value comes from ("\0" for none, or for the acceptance year,
// which comes from the date).
char16_t tagOf(int item)
{
    switch (item) {
    case kItemClass:
        return u'b';
    case kItemLoan:
        return u'o';
    case kItemSize:
        return u'z';
    case kItemExpense:
        return u'Y';
    case kItemMaterial:
        return u'q';
    case kItemAcceptanceKind:
        return u'y';
    case kItemSeparate:
        return u'B';
    case kItemBookshop:
        return u'M';
    case kItemSubject:
        return u'Z';
    case kItemShelf:
        return u'F';
    case kItemPublicationYear:
        return u'p';
    default:
        return u'\0';
    }
}

char16_t priceTagOf(const ItemFilters& filters)
{
    return filters.priceKind == kListPrice ? u'C' : filters.priceKind == kPriceWithoutTax ? u'c' : u'd';
}

long long priceOf(const ItemFields& f, const ItemFilters& filters)
{
    return cAtoi(filters.priceKind == kListPrice ? f.C : filters.priceKind == kPriceWithoutTax ? f.c : f.d);
}

} // namespace

bool itemHoldingOf(const QString& text, const ItemFilters& filters, ItemHolding& out)
{
    out = ItemHolding();
    ItemFields f;
    QStringList kept;
    if (!readItemFields(text, filters, f, kept)) return false;
    AcceptanceDate date;
    parseAcceptanceDate(f.u, 0, date);
    for (int i = 0; i < kItemCount; ++i)
        out.values[i] = itemValueOf(i, f, date.fiscalYear);
    out.price = priceOf(f, filters);
    out.dateNumber = date.dateNumber;
    return true;
}

ItemTables::ItemTables() : m_twoCounts(kItemValues * kItemValues), m_twoAmounts(kItemValues * kItemValues) {}

void ItemTables::clear()
{
    counts.fill(0);
    amounts.fill(0);
    std::fill(m_twoCounts.begin(), m_twoCounts.end(), 0);
    std::fill(m_twoAmounts.begin(), m_twoAmounts.end(), 0);
}

void ItemTables::add(const ItemTables& other)
{
    for (int i = 0; i < kItemValues; ++i) {
        counts[i] += other.counts[i];
        amounts[i] += other.amounts[i];
    }
    for (size_t i = 0; i < m_twoCounts.size(); ++i) {
        m_twoCounts[i] += other.m_twoCounts[i];
        m_twoAmounts[i] += other.m_twoAmounts[i];
    }
}

void ItemTables::addTwo(int second, int first, long long price)
{
    m_twoCounts[second * kItemValues + first] += 1;
    m_twoAmounts[second * kItemValues + first] += price;
}

namespace {

bool outsideDates(const ItemHolding& h, const ItemFilters& f)
{
    return f.dateRangeOn && (h.dateNumber < f.firstDate || h.dateNumber > f.lastDate);
}

bool isItem(int item)
{
    return item >= 0 && item < kItemCount;
}

} // namespace

int addOneItem(int item, const ItemHolding& h, const ItemFilters& filters, ItemTables& tables)
{
    if (outsideDates(h, filters)) return 0;
    if (!isItem(item)) return 1;
    const int v = h.values[item];
    tables.counts[v] += 1;
    tables.amounts[v] += h.price;
    return 1;
}

int addTwoItems(int first, int second, const ItemHolding& h, const ItemFilters& filters, ItemTables& tables)
{
    if (outsideDates(h, filters)) return 0;
    if (!isItem(first) || !isItem(second)) return 1;
    tables.addTwo(h.values[second], h.values[first], h.price);
    return 1;
}

int countItemRecords(const char* records, int count, int first, int second, const ItemFilters& filters,
                     ItemTables& tables, const holdings::FlagSlots& flags)
{
    const int size = holdings::kLsyosi.bytes();
    // Only the counted items, the price and (for a date range or the acceptance year) the date
    // are worked out: the tables see nothing else of a holding.
    const bool wantsDate =
        filters.dateRangeOn || first == kItemAcceptanceYear || second == kItemAcceptanceYear;
    const TagFinder finder(filters,
                           {tagOf(first), tagOf(second), priceTagOf(filters), wantsDate ? u'u' : u'\0'});
    int counted = 0;
    ItemHolding h;
    ItemFields f;
    QStringList kept;
    QString copy;
    for (int r = 0; r < count; ++r) {
        // The block buffer is larger than the core's cache: the text of a record two ahead is
        // asked for while this one is walked.
        if (r + 2 < count)
            for (int line = 0; line < 256; line += 64)
                __builtin_prefetch(records + (r + 2) * size + line);
        if (flags.passesOver(r)) continue;
        if (!finder.read(holdings::recordView(records + r * size, holdings::kLsyosi.units, copy), f, kept))
            continue;
        AcceptanceDate date;
        if (wantsDate) parseAcceptanceDate(f.u, 0, date);
        h.dateNumber = date.dateNumber;
        if (isItem(first)) h.values[first] = itemValueOf(first, f, date.fiscalYear);
        if (isItem(second)) h.values[second] = itemValueOf(second, f, date.fiscalYear);
        h.price = priceOf(f, filters);
        counted += second < 0 ? addOneItem(first, h, filters, tables)
                              : addTwoItems(first, second, h, filters, tables);
    }
    return counted;
}

namespace {

// Blocks first, first + 2, ...: the number counted.
int scanEveryOtherBlock(const holdings::BlockFolder& folder, holdings::FlagSlotReader& flags, int firstBlock,
                        int first, int second, const ItemFilters& filters, ItemTables& tables,
                        const BlockProgress& progress)
{
    QByteArray buffer;
    int counted = 0;
    for (int k = firstBlock; k < holdings::kBlockCount; k += 2) {
        if (progress) {
            progress(k);
            if (k + 1 < holdings::kBlockCount) progress(k + 1);
        }
        int records = 0;
        if (folder.read(k, buffer, records) == holdings::BlockStatus::Ok)
            counted +=
                countItemRecords(buffer.constData(), records, first, second, filters, tables, flags.read(k));
    }
    return counted;
}

// The odd blocks are read and counted by a thread of its own into tables of its own, added at the
// end (sums, so the result is one thread's); the caller's thread tells the progress of both.
// The folders and flag readers of both threads are made here, on the caller's thread, since each
// resolves its folder through the drive map when it is made; each thread has its own, since a
// folder caches its listing and a reader its block.
int scanItems(int first, int second, const ItemFilters& filters, ItemTables& tables,
              const BlockProgress& progress)
{
    tables.clear();
    const holdings::BlockFolder folder(holdings::BlockKind::Short);
    const holdings::BlockFolder otherFolder(holdings::BlockKind::Short);
    holdings::FlagSlotReader flags;
    holdings::FlagSlotReader otherFlags;
    ItemTables odd;
    int oddCounted = 0;
    std::thread other([&] {
        oddCounted = scanEveryOtherBlock(otherFolder, otherFlags, 1, first, second, filters, odd, {});
    });
    const int counted = scanEveryOtherBlock(folder, flags, 0, first, second, filters, tables, progress);
    other.join();
    tables.add(odd);
    return counted + oddCounted;
}

} // namespace

int countOneItem(int item, const ItemFilters& filters, ItemTables& tables, const BlockProgress& progress)
{
    return scanItems(item, -1, filters, tables, progress);
}

int countTwoItems(int first, int second, const ItemFilters& filters, ItemTables& tables,
                  const BlockProgress& progress)
{
    if (first == second) return -1;
    return scanItems(first, second, filters, tables, progress);
}

int itemValueCount(int item, const ItemListCounts& c)
{
    switch (item) {
    case kItemClass:
        return 10;
    case kItemExpense:
        return c.expense;
    case kItemAcceptanceYear:
        return 100;
    case kItemMaterial:
        return c.material;
    case kItemAcceptanceKind:
        return c.acceptanceKind;
    case kItemSeparate:
        return c.separate;
    case kItemBookshop:
        return c.bookshop;
    case kItemSubject:
        return c.subject + 1;
    case kItemShelf:
        return c.shelf;
    case kItemLoan:
        return 2;
    case kItemPublicationYear:
        return 100;
    case kItemSize:
        return 8;
    default:
        return -1;
    }
}

int valuePosition(int item, int value, int fiscalYear)
{
    if (!isItem(item) || value < 0 || value >= kItemValues) return -1;
    if (item == kItemAcceptanceYear) {
        if (value == 0) return 2;
        const int year = 1950 + value;
        return year >= fiscalYear - 29 && year <= fiscalYear ? year - (fiscalYear - 29) + 3 : -1;
    }
    if (item == kItemPublicationYear) return value == 0 ? 2 : value + 3;
    return value + 2;
}

TextGrid makeItemGrid()
{
    return TextGrid(105, 110);
}

namespace {

// The highest value the one-item grid shows for an item.
int shownValues(int item)
{
    switch (item) {
    case kItemClass:
        return 10;
    case kItemAcceptanceYear:
    case kItemPublicationYear:
        return 100;
    case kItemLoan:
        return 1;
    case kItemSize:
        return 7;
    default:
        return 50;
    }
}

} // namespace

void showOneItemGrid(TextGrid& grid, int item, const ItemTables& tables, int fiscalYear)
{
    grid.clear(1, 1, 104, grid.rows() - 1);
    if (!isItem(item)) return;
    long long count = 0, amount = 0;
    if (item == kItemPublicationYear) {
        // "1950年以前" is counted with the holdings without a year.
        grid.set(1, 3, 0LL);
        grid.set(2, 3, 0LL);
    }
    for (int v = 0; v <= shownValues(item); ++v) {
        const int row = valuePosition(item, v, fiscalYear);
        if (row < 0) continue;
        grid.set(1, row, tables.counts[v]);
        grid.set(2, row, tables.amounts[v]);
        count += tables.counts[v];
        amount += tables.amounts[v];
    }
    grid.set(1, 1, count);
    grid.set(2, 1, amount);
}

void showTwoItemGrid(TextGrid& grid, int first, int second, const ItemTables& tables, bool byPrice,
                     const ItemListCounts& counts, int fiscalYear)
{
    grid.clear(1, 1, 104, grid.rows() - 1);
    if (!isItem(first) || !isItem(second)) return;
    std::map<int, long long> rowTotals, columnTotals;
    const int lastFirst = std::min(itemValueCount(first, counts), kItemValues - 1);
    const int lastSecond = std::min(itemValueCount(second, counts), kItemValues - 1);
    for (int j = 0; j <= lastSecond; ++j) {
        const int column = valuePosition(second, j, fiscalYear);
        if (column < 0 || column >= grid.columns()) continue;
        for (int i = 0; i <= lastFirst; ++i) {
            const int row = valuePosition(first, i, fiscalYear);
            if (row < 0 || row >= grid.rows()) continue;
            const long long n = byPrice ? tables.twoAmount(j, i) : tables.twoCount(j, i);
            grid.set(column, row, n);
            rowTotals[row] += n;
            columnTotals[column] += n;
        }
    }
    long long all = 0;
    for (const auto& [row, n] : rowTotals)
        grid.set(1, row, n);
    for (const auto& [column, n] : columnTotals) {
        grid.set(column, 1, n);
        all += n;
    }
    grid.set(1, 1, all);
}

int setItemHeads(TextGrid& grid, int item, int direction, const ItemHeadSources& sources)
{
    auto put = [&](int position, const QString& text) {
        if (direction == 2)
            grid.set(position, 0, text);
        else
            grid.set(0, position, text);
    };
    const QString total = QStringLiteral("合計");
    const QString spacedTotal = QStringLiteral("  合計");
    // A code list's lines at position i + offset as "code:name"; nothing when missing or empty.
    auto codeListHeads = [&](const char* file, const char* zeroHead, int offset) {
        CodeList list;
        if (loadCodeList(QString::fromLatin1(file), list) != CodeListRead::Read) return 0;
        put(1, spacedTotal);
        put(2, QString::fromUtf8(zeroHead));
        for (int i = 0; i < list.lines.size(); ++i) {
            const QStringList f = platform::splitCommaText(list.lines[i]);
            if (f.size() > 1) put(i + offset, f[0] + QLatin1Char(':') + f[1]);
        }
        return list.count();
    };
    switch (item) {
    case kItemClass:
        put(1, total);
        for (int i = 0; i < 11; ++i)
            put(i + 2, classHeads()[i]);
        return 0;
    case kItemExpense:
        if (sources.expenseItems) {
            TextGrid expense = makeExpenseGrid();
            writeExpenseHeads(*sources.expenseItems, expense);
            for (int c = 1; c <= 51; ++c)
                put(c, expense.cell(c, 0));
        }
        return 0;
    case kItemAcceptanceYear:
        put(1, total);
        put(2, QStringLiteral("年度不明"));
        for (int m = 0; m < 30; ++m)
            put(m + 3, QString::number(sources.fiscalYear - 29 + m));
        return 0;
    case kItemMaterial:
        put(1, total);
        put(2, QStringLiteral("0:不明"));
        for (int i = 1; i < sources.materialComboItems.size(); ++i)
            put(i + 2, sources.materialComboItems[i]);
        return 0;
    case kItemAcceptanceKind:
        codeListHeads("SYUBETU.csv", "0:不明", 3);
        return 0;
    case kItemSeparate:
        codeListHeads("BETU.csv", "0:未設定", 3);
        return 0;
    case kItemBookshop:
        codeListHeads("MISE.csv", "0:書店不明", 3);
        return 0;
    case kItemSubject: {
        CodeList list;
        if (loadCodeList(QStringLiteral("KYOUKA.csv"), list) != CodeListRead::Read) return 0;
        codeListHeads("KYOUKA.csv", "0a:開架", 4);
        put(3, QStringLiteral("0b:閉架"));
        return 0;
    }
    case kItemShelf:
        return codeListHeads("TANA.csv", "0:未設定", 3);
    case kItemLoan:
        put(1, spacedTotal);
        put(2, QStringLiteral("0:可貸"));
        put(3, QStringLiteral("1:禁帯"));
        return 0;
    case kItemPublicationYear:
        put(1, total);
        put(2, QStringLiteral("年度不明"));
        put(3, QStringLiteral("1950年以前"));
        for (int y = 1951; y <= 2049; ++y)
            put(y - 1947, QString::number(y));
        return 0;
    case kItemSize: {
        put(1, spacedTotal);
        const char* heads[] = {"0:不明",     "1:小型",     "2:文庫", "3:新書",
                               "4:22cm以下", "5:25cm以下", "6:大型", "7:変形本"};
        for (int i = 0; i < 8; ++i)
            put(i + 2, QString::fromUtf8(heads[i]));
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace statistics
