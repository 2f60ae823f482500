#include "foundation/log/operation_log.h"

#include "foundation/session.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/machine.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <tuple>

namespace foundation {

namespace {

LogSettings& settings()
{
    static LogSettings s;
    return s;
}

// A name is cut to the 512 characters a log field holds.
QString machineText(const QString& text)
{
    if (text.isEmpty()) return QStringLiteral("----");
    return text.left(512);
}

// A line break (or any control character) inside a field would start a second, forged line.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    }
    return text;
}

// Positions are 1-based; a position past the end of the flags is off.
bool flagOn(const QString& flags, int position)
{
    return flags.size() >= position && flags.at(position - 1) == QLatin1Char('1');
}

bool passes(int level, int severity)
{
    switch (level) {
    case 0:
        return false;
    case 1:
        return severity >= 6;
    case 2:
        return severity >= 1;
    default:
        return true;
    }
}

} // namespace

void SetupOperationLog(int programNumber)
{
    LogSettings& s = settings();
    s = LogSettings();
    s.flags = session().profile.defaultLogFlags;
    s.programText = QString::number(programNumber);
    s.logDate = platform::Clock::current().today().toString(QStringLiteral("yyyyMMdd"));
    s.user = machineText(platform::userName());
    s.computer = machineText(platform::computerName());

    QStringList lines;
    if (platform::readTextLines(platform::resolvePath(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt")),
                                lines) != platform::TextStatus::Ok)
        return;
    for (const QString& line : std::as_const(lines)) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() == 2) {
            s.on = !(f[0] == QLatin1String("0") && f[1] == QLatin1String("9"));
        } else if (f.size() == 4 && platform::cAtoi(f[0]) == programNumber) {
            s.level = platform::cAtoi(f[3]);
            s.flags = f[2];
            break;
        }
    }
}

void WriteOperationLog(int severity, const QString& event, const QString& category, const QString& subject,
                       const QString& detail)
{
    LogSettings& s = settings();
    if (session().profile.logAlwaysWhole) {
        s.level = 3;
        s.flags = QStringLiteral("111111111");
    }
    if (s.logDate.isEmpty()) return; // never set up: the program keeps no log
    if (!s.on || !passes(s.level, severity)) return;
    const QString path =
        platform::resolvePath(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + s.logDate + QStringLiteral(".log"));
    if (path.isEmpty()) return;

    auto field = [&s](int position, const QString& text) {
        return flagOn(s.flags, position) ? oneLine(text) : QString();
    };
    const QString time = platform::Clock::current().now().toString(QStringLiteral("HH:mm:ss"));
    const QStringList fields{field(1, time),       field(2, s.programText), field(3, event),
                             field(4, category),   field(5, subject),       field(5, detail),
                             field(6, s.computer), field(7, s.user)};
    // appendCp932 never creates the folder: without the log folder the line is not written. A line
    // that cannot be written is lost; the work it reports goes on.
    std::ignore = platform::appendCp932(path, fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
}

const LogSettings& CurrentLogSettings()
{
    return settings();
}

void resetOperationLog()
{
    settings() = LogSettings();
}

} // namespace foundation
