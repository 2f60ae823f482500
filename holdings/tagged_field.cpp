/*
 * Finds tagged values in record text by direct search or through the comma-text walk, and maps the
 * U field to an item state.
 */
#include "holdings/tagged_field.h"

#include "platform/commatext.h"

namespace holdings {

std::optional<QString> findTaggedField(QStringView text, QChar tag)
{
    const QChar key[3] = {QLatin1Char(','), QLatin1Char('$'), tag};
    // The comma belongs to the key, so a field at the very start of the text, with no comma before
    // it, is not found.
    const qsizetype at = text.indexOf(QStringView(key, 3));
    if (at < 0) return std::nullopt;
    // An empty value, as in ",$U,$A", gives an empty string and not nullopt, so it differs from an
    // absent field.
    const qsizetype from = at + 3;
    qsizetype end = text.indexOf(QLatin1String(",$"), from);
    if (end < 0) end = text.size();
    return text.mid(from, end - from).toString();
}

QList<TaggedItem> splitTaggedItems(QStringView text)
{
    QList<TaggedItem> items;
    forEachTaggedItem(text, [&](QChar tag, QStringView value) { items.append({tag, value.toString()}); });
    return items;
}

ItemState itemStateOf(QStringView value)
{
    if (value == u"1") return ItemState::Withdrawn;
    if (value == u"2") return ItemState::Missing;
    return ItemState::Normal;
}

ItemState itemStateOfText(QStringView recordText)
{
    const auto v = findTaggedField(recordText, QLatin1Char('U'));
    // Only the first character counts: "10" reads as Withdrawn.
    return v ? itemStateOf(QStringView(*v).left(1)) : ItemState::Normal;
}

} // namespace holdings
