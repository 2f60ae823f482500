#pragma once
// The order of the program's sorted lists: as texts, ignoring letter case, in the Japanese locale
// collation; lines with equal keys keep their order of insertion.
#include <QCollator>
#include <QCollatorSortKey>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace lending {

const QCollator& listCollator();

// A stable sort of `items` by the text `keyOf` gives each of them.
template <typename T, typename KeyOf> void sortByCollation(QList<T>& items, KeyOf keyOf)
{
    const QCollator& c = listCollator();
    QList<QCollatorSortKey> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys << c.sortKey(keyOf(item));
    QList<qsizetype> order(items.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (qsizetype i : order)
        sorted << std::move(items[i]);
    items = std::move(sorted);
}

inline void sortByCollation(QStringList& texts)
{
    sortByCollation(texts, [](const QString& s) -> const QString& { return s; });
}

} // namespace lending
