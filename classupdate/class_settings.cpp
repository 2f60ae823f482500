/*
 * Reads and writes the settings files around the class update, resolving the fixed Windows-form
 * paths at the time of each call. WriteClassNameSwitch is the one that touches shared state: it
 * loads the lending file, changes one line, saves, and then brings the session into line. The
 * other file functions just hand success or failure back to the caller.
 */
#include "classupdate/class_settings.h"

#include "foundation/features/main_form_features.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace classupdate {

// Both texts come from one reading of the clock, so they name the same day even around midnight.
DateTexts MakeDateTexts()
{
    const QDate today = platform::Clock::current().today();
    return {today.toString(QStringLiteral("yyyy/MM/dd")), today.toString(QStringLiteral("yyyyMMdd"))};
}

QString LendingSettingsFile()
{
    return QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt");
}

QString ClassNameFile()
{
    return QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv");
}

ClassSwitchWrite WriteClassNameSwitch(int value)
{
    // Read now, not at start: patron management writes key 18 of the same file meanwhile.
    const QString path = platform::resolvePath(LendingSettingsFile());
    TextLines lines;
    const auto read = lines.load(path);
    if (read == TextLines::Status::Missing) return ClassSwitchWrite::NoFile;
    if (read != TextLines::Status::Ok) return ClassSwitchWrite::NotWritten;
    const QString line = QStringLiteral("19,%1").arg(value);
    int index = -1;
    // The whole first field must equal 19, so a line starting with 190 does not match; the search
    // stops at the first hit and later duplicates stay.
    for (int i = 0; i < lines.size() && index < 0; ++i)
        if (platform::splitCommaText(lines.text(i)).value(0) == QLatin1String("19")) index = i;
    if (index >= 0)
        lines.replace(index, line);
    else
        lines.append(line);
    if (lines.save(path) != TextLines::Status::Ok) return ClassSwitchWrite::NotWritten;
    // The session changes only after a successful save, so on failure it keeps the old switch and
    // lines. Any value but 1 counts as off.
    foundation::LendingSettings& lending = foundation::session().lending;
    lending.classNamesInUse = value == 1;
    lending.lines = lines.texts();
    return ClassSwitchWrite::Written;
}

bool WriteCompletionRecord(const QString& slashedDate)
{
    const QString path = platform::resolvePath(foundation::ClassUpdateRecordFile());
    if (path.isEmpty()) return false;
    return platform::replaceFile(path, platform::encodeCp932(slashedDate + QStringLiteral("\r\n"))) ==
           platform::FileStatus::Ok;
}

TextLines::Status LoadClassNameFile(TextLines& lines)
{
    return lines.load(platform::resolvePath(ClassNameFile()));
}

bool SaveClassNameFile(const TextLines& lines)
{
    return lines.save(platform::resolvePath(ClassNameFile())) == TextLines::Status::Ok;
}

bool SaveListFile(const QString& hostPath, const QStringList& lines)
{
    // Unlike the fixed files above, this path does not go through resolvePath.
    if (hostPath.isEmpty()) return false;
    return platform::writeTextLines(hostPath, lines) == platform::TextStatus::Ok;
}

} // namespace classupdate
