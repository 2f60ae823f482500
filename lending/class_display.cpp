/*
 * Turns a stored class value into the form chosen for the terminal, and keeps that choice in a
 * one-line text file. Loading and saving share one path and the codes "0", "1" and "2"; the mode
 * reaches ClassDisplayText as an argument, so nothing is cached here.
 */
#include "lending/class_display.h"

#include "platform/atoi.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lending {

QString ClassDisplayText(const QString& value, int mode)
{
    // The first colon splits the value: "3:a:b" gives "a:b" by name and "3" by number.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0) return value;
    switch (mode) {
    case ClassNameOnly:
        return value.mid(colon + 1);
    case ClassNumberOnly:
        return value.left(colon);
    default:
        return value;
    }
}

int LookupClassNumber(const QString& text, const ClassNames& classes)
{
    if (classes.names.isEmpty()) {
        const int n = platform::cAtoi(text);
        return n == 0 ? 1 : n;
    }
    const qsizetype at = classes.names.indexOf(text);
    // value() gives an empty text when the numbers list is shorter than the names, where [] would
    // run past its end.
    return at < 0 ? 1 : platform::cAtoi(classes.numbers.value(at));
}

QString CutNameAtSlash(const QString& name)
{
    // The full-width slash wins even when an ASCII one stands earlier: "A/B／C" gives "A/B".
    qsizetype at = name.indexOf(QStringLiteral("／"));
    if (at < 0) at = name.indexOf(QLatin1Char('/'));
    return at < 0 ? name : name.left(at);
}

QString classDisplayModeFile()
{
    return QStringLiteral("C:\\LV41Lenv\\kumihyouzi.txt");
}

int LoadClassDisplayMode()
{
    QStringList lines;
    if (platform::readTextLines(platform::resolvePath(classDisplayModeFile()), lines) !=
            platform::TextStatus::Ok ||
        lines.isEmpty())
        return ClassAsStored;
    if (lines.first() == QLatin1String("1")) return ClassNameOnly;
    if (lines.first() == QLatin1String("2")) return ClassNumberOnly;
    return ClassAsStored;
}

bool SaveClassDisplayMode(int mode)
{
    const QString path = platform::resolvePath(classDisplayModeFile());
    if (path.isEmpty()) return false;
    // A mode outside the enum is written as "0" and so loads back as ClassAsStored.
    const QString line = mode == ClassNameOnly     ? QStringLiteral("1")
                         : mode == ClassNumberOnly ? QStringLiteral("2")
                                                   : QStringLiteral("0");
    return platform::writeTextLines(path, {line}) == platform::TextStatus::Ok;
}

} // namespace lending
