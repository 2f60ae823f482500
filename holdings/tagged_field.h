#pragma once
// Tagged fields of the bibliographic record text: a comma, "$", a one-letter tag (case matters)
// and the value, which runs to the next ",$" or to the end of the text.
// Two ways of reading them are in use: searching for ",$<tag>" (findTaggedField), and splitting the
// text by the comma-text rule and taking the items that begin with "$<tag>" (splitTaggedItems),
// which also ends a value at a comma or an unquoted blank.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include "platform/commatext.h"

#include <optional>

namespace holdings {

struct TaggedItem
{
    QChar tag;
    QString value; // the whole value; readers cut it to their own length
};

// The value of the first ",$<tag>" field, or nothing when the text has none.
std::optional<QString> findTaggedField(QStringView text, QChar tag);
// The items of the comma-text split whose first two characters are "$" and a letter, in order.
QList<TaggedItem> splitTaggedItems(QStringView text);
// The same without copying the values: fn(QChar tag, QStringView value) for each item; the view
// lives during the call only.
template <typename Fn> void forEachTaggedItem(QStringView text, Fn&& fn);

// Value of the "$U" field. A record without it, or with another value, is normal.
enum class ItemState { Normal = 0, Withdrawn = 1, Missing = 2 };
ItemState itemStateOf(QStringView value);
ItemState itemStateOfText(QStringView recordText);

// An item of the split that is a tagged field: "$" and an ASCII letter.
inline bool isTaggedItem(QStringView item)
{
    return item.size() >= 2 && item[0] == QLatin1Char('$') && item[1].unicode() < 128 && item[1].isLetter();
}

template <typename Fn> void forEachTaggedItem(QStringView text, Fn&& fn)
{
    const QStringList fields = platform::splitCommaText(text);
    for (const QString& f : fields)
        if (isTaggedItem(f)) fn(f[1], QStringView(f).mid(2));
}

} // namespace holdings
