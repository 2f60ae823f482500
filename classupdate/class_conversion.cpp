/*
 * Rewrites a class line of a patron file by looking its value up in the session's class list, by
 * number if it has one, else by name. ConvertClassLine walks the lines until one is converted or
 * one fails, so at most one line changes per call. A lookup that finds nothing gives a reason
 * code, which goes to the failure list and, through ReasonText, to the label of a single check.
 */
#include "classupdate/class_conversion.h"

#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "platform/atoi.h"
#include "platform/paths.h"

namespace classupdate {

QString ReasonText(const QString& reason)
{
    if (reason == ReasonNoClassLine) return QStringLiteral("利用者データに「組情報」が不在です。");
    if (reason == ReasonEmptyValue) return QStringLiteral("組データが不正です。");
    if (reason == ReasonNoName) return QStringLiteral("クラス名を取得できませんでした。");
    if (reason == ReasonNoNumber) return QStringLiteral("組番号を取得できませんでした。");
    return {};
}

QString ClassLabelByName(const QString& name)
{
    for (const QString& entry : foundation::session().classes.entries) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Only the first colon splits an entry, so for 3:A:B the name is A:B; of two classes with
        // the same name the first in the list wins.
        if (colon >= 0 && QStringView(entry).mid(colon + 1) == name) return entry;
    }
    return {};
}

ConversionResult ConvertClassLine(int mode, const QString& path, const QString& id, TextLines& lines,
                                  const ConversionContext& context)
{
    const QString prefix = QStringLiteral("5,");
    bool found = false;
    bool converted = false;
    QString reason;
    for (int i = 0; i < lines.size() && !converted && reason.isEmpty(); ++i) {
        const QString& line = lines.text(i);
        if (line.isEmpty() || !line.startsWith(prefix)) continue; // a key-15 line is not one
        found = true;
        const QString value = line.mid(prefix.size());
        if (value.isEmpty()) {
            reason = ReasonEmptyValue;
            break;
        }
        const bool colon = value.contains(QLatin1Char(':'));
        const int number = platform::cAtoi(value);
        if (colon && number > 0) {
            // Already in the new form; a later class line may still need converting.
            if (mode == SingleCheck && context.resultText) *context.resultText = AlreadyNewText;
            continue;
        }
        // For example, 3 goes on to the lookup by number and a plain name, which gives 0, to the
        // lookup by name; 0:A and -1 are passed over without a reason.
        if (colon || number < 0) continue; // a form this conversion does not handle
        const QString label = number > 0 ? foundation::ClassLabelByNumber(number) : ClassLabelByName(value);
        if (label.isEmpty()) {
            reason = number > 0 ? ReasonNoName : ReasonNoNumber;
            break;
        }
        lines.replace(i, prefix + label);
        converted = true;
    }
    if (!found) reason = ReasonNoClassLine;

    ConversionResult result = converted ? ConversionResult::Converted
                              : found   ? ConversionResult::NotConverted
                                        : ConversionResult::NoClassLine;
    // Only a bulk run writes to disk; a single check changes just the caller's lines.
    if (converted && mode == BulkRun && lines.save(platform::resolvePath(path)) != TextLines::Status::Ok) {
        reason = ReasonNotSaved;
        result = ConversionResult::NotSaved;
    }
    // A file whose class lines are all in the new or an unhandled form has no reason here, so it
    // stays off the failure list.
    if (!reason.isEmpty()) {
        if (context.failures) *context.failures << id + reason;
        if (mode == SingleCheck && context.resultText) *context.resultText = ReasonText(reason);
    }
    return result;
}

} // namespace classupdate
