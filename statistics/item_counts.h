#pragma once
// Counting the holdings by one of twelve items, or crossing two, from the short bibliographic
// records, with the number of books and the sum of one kind of price; filters by registration
// number range, acceptance date range and withdrawn items. The tables are drawn into the item grid
// (105 columns x 110 rows): value v of an item at the position its head stands at.
//
//   ItemTables t;
//   countOneItem(kItemClass, filters, t);  showOneItemGrid(grid, kItemClass, t, fy);
//   countTwoItems(a, b, filters, t);       showTwoItemGrid(grid, a, b, t, byPrice, listCounts, fy);
#include "holdings/block_files.h"
#include "statistics/flag_counts.h"
#include "statistics/text_grid.h"

#include <QString>

#include <array>
#include <vector>

namespace statistics {

struct ExpenseItems;

enum ItemKind {
    kItemClass = 0,            // 分類番号
    kItemExpense = 1,          // 受入費目
    kItemAcceptanceYear = 2,   // 受入年度
    kItemMaterial = 3,         // 資料区分
    kItemAcceptanceKind = 4,   // 受入区分
    kItemSeparate = 5,         // 別置
    kItemBookshop = 6,         // 購入書店
    kItemSubject = 7,          // 所属・教科
    kItemShelf = 8,            // 書棚
    kItemLoan = 9,             // 禁帯・可貸
    kItemPublicationYear = 10, // 出版年
    kItemSize = 11,            // 版サイズ
};
constexpr int kItemCount = 12;
constexpr int kItemValues = 101; // values 0..100
const QStringList& firstItemLabels();
const QStringList& secondItemLabels();

inline const QString kSameItemMessage = QStringLiteral("同じ項目での集計はできません！");
inline const QString kNothingCountedMessage =
    QStringLiteral("集計データはありません！\n集計項目を変更して下さい。");

enum PriceKind { kListPrice = 0, kPriceWithoutTax = 1, kPriceWithTax = 2 };

struct ItemFilters
{
    bool numberRangeOn = false;
    int firstNumber = 0;
    int lastNumber = 0;
    bool dateRangeOn = false;
    int firstDate = 0; // yyyymmdd
    int lastDate = 0;
    bool withdrawn = false;
    int priceKind = kPriceWithTax;

    // The number range of the two edits: swapped when the end is smaller, on when the start is
    // then at least 1.
    void setNumberRange(bool ticked, const QString& startText, const QString& endText);
    // The date range of the six edits (non-numbers as 0), on unless the year filter is on its
    // first entry.
    void setDateRange(bool on, const QString& y1, const QString& m1, const QString& d1, const QString& y2,
                      const QString& m2, const QString& d2);
};

// The values of one holding, taken from its record text.
struct ItemHolding
{
    std::array<int, kItemCount> values{};
    long long price = 0;
    int dateNumber = 0;
};
// False when the record is not counted at all (no "$T", outside the number range, withdrawn or
// missing without the withdrawn option).
bool itemHoldingOf(const QString& recordText, const ItemFilters& filters, ItemHolding& out);

int yearIndex(int year); // (year - 1950) mod 100 for 1951..2050, else 0
int sizeClassOf(QStringView value);
int subjectValueOf(QStringView value);

class ItemTables
{
public:
    ItemTables();
    void clear();
    std::array<long long, kItemValues> counts{};
    std::array<long long, kItemValues> amounts{};
    long long twoCount(int second, int first) const { return m_twoCounts[second * kItemValues + first]; }
    long long twoAmount(int second, int first) const { return m_twoAmounts[second * kItemValues + first]; }
    void addTwo(int second, int first, long long price);
    // Adds the counts and amounts of another scan.
    void add(const ItemTables& other);

private:
    std::vector<long long> m_twoCounts;
    std::vector<long long> m_twoAmounts;
};

// 1 counted, 0 rejected by the date filter.
int addOneItem(int item, const ItemHolding& h, const ItemFilters& filters, ItemTables& tables);
int addTwoItems(int first, int second, const ItemHolding& h, const ItemFilters& filters, ItemTables& tables);

// Scans LSYOSIn0..999, each block beside the flag block of its number: the number of holdings
// counted. The two-item scan gives -1 when both items are the same (kSameItemMessage; no block is
// scanned); 0 counted means kNothingCountedMessage. `progress` is told of each of the 1000 blocks,
// in order, on the caller's thread (the odd blocks are read by a second thread at the same pace).
int countOneItem(int item, const ItemFilters& filters, ItemTables& tables,
                 const BlockProgress& progress = {});
int countTwoItems(int first, int second, const ItemFilters& filters, ItemTables& tables,
                  const BlockProgress& progress = {});
// The same over one block of records in memory, passing over the records whose slot the block's
// flag records mark as no holding or discarded.
int countItemRecords(const char* records, int count, int first, int second, const ItemFilters& filters,
                     ItemTables& tables, const holdings::FlagSlots& flags = {});

// Line counts of the code lists, for the values the two-item grid shows.
struct ItemListCounts
{
    int expense = 0, material = 0, acceptanceKind = 0, separate = 0, bookshop = 0, subject = 0, shelf = 0;
};
int itemValueCount(int item, const ItemListCounts& counts); // -1 for no item

// Grid position (row of the first item, column of the second) of value v of an item, -1 when it
// has none. Acceptance years show index 0 at 2 and the fiscal years FY-29..FY at 3..32;
// publication years index 0 at 2 and year 1950+i at i+3, below the heads "1950年以前" and on.
int valuePosition(int item, int value, int fiscalYear);

TextGrid makeItemGrid(); // 105 x 110
void showOneItemGrid(TextGrid& grid, int item, const ItemTables& tables, int fiscalYear);
void showTwoItemGrid(TextGrid& grid, int first, int second, const ItemTables& tables, bool byPrice,
                     const ItemListCounts& counts, int fiscalYear);

// Heads of an item: direction 2 across row 0, else down column 0. The code-list items read their
// file each time; the result is the line count of TANA.csv for the shelf item (else 0).
struct ItemHeadSources
{
    int fiscalYear = 0;
    const ExpenseItems* expenseItems = nullptr;
    QStringList materialComboItems;
};
int setItemHeads(TextGrid& grid, int item, int direction, const ItemHeadSources& sources);

} // namespace statistics
