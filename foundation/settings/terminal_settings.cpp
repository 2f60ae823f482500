/*
 * Reads the terminal's and the library's settings files into the session by the rules of the
 * session's profile, which has to be set first. The terminal reader hands the loaded file to one
 * of two parsers. The system reader walks the wanted keys itself, then derives the notice flag
 * and, where the profile asks for it, insists on a digit setting. Both can show a message through
 * the Prompter.
 */
#include "foundation/settings/terminal_settings.h"

#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QSet>

#include <tuple>

namespace foundation {

namespace {

const QString kTerminalFile = QStringLiteral("C:\\LV41LENV\\wtanmatu.txt");
const QString kSystemFile = QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt");

void readClockTerminalNumber(const KeyedSettingsFile& file, TerminalSettings& t)
{
    for (const auto& line : file.lines()) {
        // Compared as text, because line.key is 0 also for a line whose key is empty or not a
        // number.
        if (line.fields.size() >= 2 && line.fields[0] == QLatin1String("0")) {
            t.terminalNumber = platform::cAtoi(line.fields[1]);
            break;
        }
    }
}

void readStandardTerminalKeys(const KeyedSettingsFile& file, const ProgramProfile& p, TerminalSettings& t)
{
    // Here -1 means not found yet. The loop ends once all three values are zero or more, and the
    // policy below decides what becomes of those still negative.
    t = TerminalSettings{-1, -1, -1};
    for (const auto& line : file.lines()) {
        if (line.fields.size() < 2) continue;
        const int value = platform::cAtoi(line.fields[1]);
        switch (line.key) {
        case 1:
            t.terminalNumber = value;
            break;
        case 4:
            t.touchMode = value;
            break;
        case 9:
            t.spreadsheetKind = value;
            break;
        default:
            break;
        }
        if (t.terminalNumber >= 0 && t.touchMode >= 0 && t.spreadsheetKind >= 0) break;
    }
    // Zero raises all three unset values to 0 by falling through. NumberAndTouchZero leaves the
    // spreadsheet kind alone, so an unset one is still -1 after the switch.
    switch (p.terminalUnset) {
    case TerminalUnset::Zero:
        t.spreadsheetKind = qMax(t.spreadsheetKind, 0);
        [[fallthrough]];
    case TerminalUnset::NumberAndTouchZero:
        t.terminalNumber = qMax(t.terminalNumber, 0);
        t.touchMode = qMax(t.touchMode, 0);
        break;
    case TerminalUnset::StayNegative:
        break;
    }
    // Comes after the policy, so with this flag an unset -1 becomes 0 whatever the policy was, and
    // so does a value such as 2.
    if (p.spreadsheetKindOneOrZero && t.spreadsheetKind != 1) t.spreadsheetKind = 0;
}

// Values 1, 2, ... of a line up to `count`, stopping at the first empty one.
QList<int> leadingValues(const QStringList& fields, int count)
{
    QList<int> values;
    // Index 0 is the key. A gap ends the list: "4,8,1,,5" gives 8 and 1, and the 5 is not reached.
    for (int i = 1; i < fields.size() && i <= count && !fields[i].isEmpty(); ++i)
        values << platform::cAtoi(fields[i]);
    return values;
}

int clampedWaitCount(int count)
{
    // 0 or less gives 5, 12 stays 12, and 45 gives 30.
    return count < 1 ? 5 : qMin(count, 30);
}

} // namespace

SettingsRead ReadTerminalSettings()
{
    Session& s = session();
    const ProgramProfile& p = s.profile;
    // A program without a terminal reader gets Read, so the absent step does not count as a
    // failure; the session's terminal values are untouched.
    if (p.terminalReader == TerminalReader::None) return SettingsRead::Read;
    // Without the folder the settings read as missing, below.
    if (p.createsTerminalFolder)
        std::ignore = platform::makeFolders(platform::resolvePath(QStringLiteral("C:\\LV41LENV")));
    KeyedSettingsFile file;
    if (file.load(kTerminalFile) != SettingsRead::Read) {
        // The policy decides only what the session holds afterwards: Defaults resets all values,
        // AtOnce leaves them, and Message clears just the terminal number. The result is Missing
        // in each case.
        switch (p.terminalMissing) {
        case TerminalMissing::Defaults:
            s.terminal = TerminalSettings();
            break;
        case TerminalMissing::AtOnce:
            break;
        case TerminalMissing::Message:
            Prompter::current().showMessage(QStringLiteral("端末設定ファイルが見つかりません！"));
            s.terminal.terminalNumber = 0;
            break;
        }
        return SettingsRead::Missing;
    }
    // The clock parser sets the terminal number alone, and only when it finds its line; the
    // standard parser replaces all three values.
    if (p.terminalReader == TerminalReader::ClockKeyZero)
        readClockTerminalNumber(file, s.terminal);
    else
        readStandardTerminalKeys(file, p, s.terminal);
    return SettingsRead::Read;
}

SettingsRead ReadSystemSettings()
{
    Session& s = session();
    const ProgramProfile& p = s.profile;
    KeyedSettingsFile file;
    if (file.load(kSystemFile) != SettingsRead::Read) return p.systemMissingResult;
    const QSet<int> wanted(p.systemKeys.begin(), p.systemKeys.end());
    QSet<int> seen;
    // Nothing is reset here: a key that the file lacks keeps the value the session already has.
    SystemSettings& sys = s.system;
    bool digits = false;
    for (const auto& line : file.lines()) {
        if (line.fields.size() < 2 || !wanted.contains(line.key)) continue;
        const QStringList& f = line.fields;
        switch (line.key) {
        case 3:
            sys.exclusiveLevel = qMax(platform::cAtoi(f[1]), 0);
            // Without a third field the count stays as it is, unless the profile wants it clamped:
            // then "3,2" on a fresh session turns the count 0 into 5.
            if (f.size() >= 3)
                sys.lockWaitCount = clampedWaitCount(platform::cAtoi(f[2]));
            else if (p.lockWaitAlwaysClamped)
                sys.lockWaitCount = clampedWaitCount(sys.lockWaitCount);
            break;
        case 4:
            sys.bookBarcodeFormat = leadingValues(f, p.bookFormatValues);
            // One line with a second value is enough, from key 4 or key 5: "4,8,1" meets the
            // check, "4,8" does not. The flag is never taken back by a later line.
            digits = digits || sys.bookBarcodeFormat.size() >= 2;
            // Eight values and the key make nine fields; a shorter line leaves the text as it was.
            if (p.keepsBookFormatText && f.size() >= 9)
                sys.bookFormatText = f.mid(1, 8).join(QLatin1Char(','));
            break;
        case 5:
            sys.patronBarcodeFormat = leadingValues(f, 12);
            digits = digits || sys.patronBarcodeFormat.size() >= 2;
            break;
        case 7:
            // For keys 7, 9 and 10 a "1" holds: a later line with another value does not clear it.
            sys.webOff = sys.webOff || f[1] == QLatin1String("1");
            break;
        case 9:
            sys.checkOff = sys.checkOff || f[1] == QLatin1String("1");
            break;
        case 10:
            sys.localManual = sys.localManual || f[1] == QLatin1String("1");
            break;
        default:
            break;
        }
        // The filter above lets only wanted keys through, so equal sets mean that each wanted key
        // has come up at least once. Stopping there leaves later duplicates unread.
        seen.insert(line.key);
        if (p.systemStopsWhenAllSeen && seen == wanted) break;
    }
    sys.exclusiveNoticeShown = !p.exclusiveNotice.isEmpty() && sys.exclusiveLevel > 0;
    // The check follows the loop, so Unusable is returned with the session already holding what
    // was read.
    if (p.checksDigitSettings && !digits) {
        Prompter::current().showMessage(QStringLiteral(
            "蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。"));
        return SettingsRead::Unusable;
    }
    return SettingsRead::Read;
}

QString BarcodeModeName(int mode)
{
    return session().profile.barcodeModeNames.value(mode);
}

} // namespace foundation
