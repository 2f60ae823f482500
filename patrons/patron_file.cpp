/*
 * Builds patron IDs and the paths of patron files, and turns the lines of those files into records
 * and back. An ID leads to its folder through patronFolderOfId and to its path through
 * patronFilePathOfId; readPatronFile and writePatronFile resolve such a path to the host and move
 * whole lists of lines. Values pass cleanKeyValue on their way into a line, so that
 * parsePatronRecord, which drops half-width blanks and splits at commas, gets each back as one
 * field.
 */
#include "patrons/patron_file.h"

#include "patrons/patron_file_write.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace patrons {

namespace {

constexpr QChar FullWidthBlank(0x3000);

QString keyLine(int key, const QString& value)
{
    return QString::number(key) + QLatin1Char(',') + value;
}

} // namespace

PatronKind patronKindOf(int kind)
{
    if (kind == 2) return PatronKind::Staff;
    if (kind == 3) return PatronKind::General;
    return PatronKind::Pupil;
}

QString PatronContext::schoolNumberText() const
{
    // School 7 gives 1007 and so "007"; 1234 gives 234 + 1000 and so "234".
    return QString::number(schoolNumber % 1000 + 1000).right(3);
}

QString PatronContext::idPrefix(PatronKind kind) const
{
    return QString::number(static_cast<int>(kind)) + schoolNumberText();
}

QString patronRootFolder()
{
    return QStringLiteral("\\WDORVAGYO\\KASIDASI");
}

QString patronFolderPath(const QString& folderName)
{
    return platform::joinPath(patronRootFolder(), folderName);
}

bool isStandardPatronId(QStringView id)
{
    // Only ten ASCII digits pass, so the path builders below never join an ID that has a separator
    // in it.
    if (id.size() != 10) return false;
    for (QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString patronFolderOfId(const QString& id)
{
    if (id.startsWith(QLatin1Char('2'))) return QStringLiteral("T00");
    if (id.startsWith(QLatin1Char('3'))) return QStringLiteral("E00");
    // ID 1007190012 belongs to S19, from the characters at positions 4 and 5. The form of the ID
    // is not checked here; patronFilePathOfId does that before it calls.
    return QLatin1Char('S') + id.mid(4, 2);
}

QString patronFilePathOfId(const QString& id)
{
    if (!isStandardPatronId(id)) return {};
    return platform::joinPath(patronFolderPath(patronFolderOfId(id)), id);
}

QString pupilFilePath(const QString& id)
{
    if (!isStandardPatronId(id)) return {};
    // The S folder is used whatever the first digit is, unlike patronFilePathOfId, which sends 2
    // to T00 and 3 to E00.
    return platform::joinPath(patronFolderPath(QLatin1Char('S') + id.mid(4, 2)), id);
}

QString MakeStandardPatronId(PatronKind kind, int serial, const PatronContext& context,
                             const QString& yearText)
{
    // Prefix 1007, year 19 and serial 12 give 1007190012; yearText must have two digits for the
    // ten a standard ID needs. A serial above 9999 keeps only its last four digits.
    return context.idPrefix(kind) + yearText + QString::number(serial + 10000).right(4);
}

int SerialAfterId(int barcodeMode, const QString& id)
{
    QString digits;
    switch (barcodeMode) {
    case 0:
        digits = id.mid(6, 4);
        break;
    case 1:
        digits = id.mid(3, 4);
        break;
    case 2:
        digits = id.mid(3, 3);
        break;
    default:
        return 0;
    }
    const int n = platform::cAtoi(digits);
    // Mode 0 on 1007190012 reads "0012" and gives 13. A result of 0 means no next serial: an
    // unknown mode, or digits with a value below 1.
    return n >= 1 && n <= 99999 ? n + 1 : 0;
}

int CheckPatronIdLength(const QString& id, int totalDigits)
{
    return id.size() == totalDigits ? 0 : -1;
}

QString RemoveHalfWidthBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString NormalizeNameSpaces(const QString& name)
{
    QString out = name;
    const qsizetype first = out.indexOf(QLatin1Char(' '));
    if (first < 0) return out;
    out[first] = FullWidthBlank;
    out.remove(QLatin1Char(' '));
    return out;
}

QString cleanKeyValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue; // a line break would start a new key line
        if (c == QLatin1Char(','))
            out += QChar(0xFF0C);
        else if (c == QLatin1Char(' '))
            out += FullWidthBlank;
        else if (c == QLatin1Char('"'))
            out += QChar(0xFF02);
        else
            out += c;
    }
    return out;
}

QString cleanNameValue(const QString& name)
{
    // The order matters: cleanKeyValue turns every half-width blank full-width, and after it
    // NormalizeNameSpaces would find none to remove.
    return cleanKeyValue(NormalizeNameSpaces(name));
}

QStringList newPatronFileLines(const NewPatron& p)
{
    const int kind = static_cast<int>(p.kind);
    QStringList lines{QStringLiteral("0,1"), keyLine(KeyId, p.id), QStringLiteral("2,0"),
                      keyLine(KeyKind, QString::number(kind))};
    const QString name = cleanNameValue(p.name);
    const QString entered = cleanNameValue(p.enteredName);
    switch (p.kind) {
    case PatronKind::Pupil: {
        lines << keyLine(KeyGrade, cleanKeyValue(p.grade)) << keyLine(KeyClass, cleanKeyValue(p.classText))
              << keyLine(KeySeat, cleanKeyValue(p.seat)) << keyLine(KeyName, name)
              << keyLine(KeyEnteredName, entered);
        const int g = platform::cAtoi(p.grade);
        if (g >= 1 && g <= MaxGrade)
            lines << QStringLiteral("%1,%2,%3")
                         .arg(g + 10)
                         .arg(platform::cAtoi(p.classText))
                         .arg(platform::cAtoi(p.seat));
        break;
    }
    case PatronKind::Staff:
        lines << keyLine(KeyGrade, cleanKeyValue(p.affiliation)) << keyLine(KeyName, name)
              << keyLine(KeyEnteredName, entered);
        break;
    case PatronKind::General:
        lines << keyLine(KeyName, name) << keyLine(KeyAddress, cleanKeyValue(p.address))
              << keyLine(KeyContact, cleanKeyValue(p.contact)) << keyLine(KeyEnteredName, entered);
        break;
    }
    // Keys from 11 up hold a pupil's grade history, so these fixed lines go only to the other
    // kinds.
    if (p.kind != PatronKind::Pupil)
        lines << QStringLiteral("11,0") << QStringLiteral("12,0") << QStringLiteral("13,0,0,0,0,0")
              << QStringLiteral("14,0,0,0,0,0,0,0,0,0,0,0");
    return lines;
}

PatronRecord parsePatronRecord(const QStringList& lines, int expectedGrade, bool stopAtDeleted)
{
    PatronRecord r;
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(RemoveHalfWidthBlanks(line));
        if (f.size() < 2) continue;
        const int key = platform::cAtoi(f[0]);
        if ((key >= 0 && key <= KeyEnteredName))
            r.texts[key] = f[1];
        else if (key == KeyMypageAccount)
            r.account = f[1];
        if (key == KeyKind) r.kind = platform::cAtoi(f[1]);
        if (key == KeyGrade) {
            r.hasGradeLine = true;
            // Each grade line starts the mark afresh, so the last one decides. The state compared
            // is the one read so far, so the state line has to come before the grade line.
            r.updateMark = QString(FullWidthBlank);
            r.enablesGradeChoice = r.enablesMarkDone = false;
            const int grade = platform::cAtoi(f[1]);
            const QString& state = r.texts[KeyState];
            // With expected grade 3, a valid patron in grade 2 gets "*未更新" and the grade choice;
            // one marked not updated gets "?未更新" and the mark-done choice in grade 3, but plain
            // "未更新" and neither choice in grade 2.
            if (grade < expectedGrade && state == PatronStateValid) {
                r.updateMark = QStringLiteral("*未更新");
                r.enablesGradeChoice = true;
            } else if (grade >= expectedGrade && state == PatronStateNotUpdated) {
                r.updateMark = QStringLiteral("?未更新");
                r.enablesMarkDone = true;
            } else if (state == PatronStateNotUpdated) {
                r.updateMark = QStringLiteral("未更新");
            }
        }
        if (key >= KeyFirstHistory && key <= KeyLastHistory) {
            GradeHistoryLine& h = r.history[key - 10];
            h.present = true;
            h.classNumber = platform::cAtoi(f[1]);
            h.seat = f.size() > 2 ? platform::cAtoi(f[2]) : 0;
        }
        // Lines after the one that shows the deletion are not read, and the affiliation position
        // below is not set, so such a record is partial.
        if (stopAtDeleted && r.texts[KeyState] == PatronStateDeleted) {
            r.stoppedAsDeleted = true;
            return r;
        }
    }
    if (r.texts[KeyKind] == QLatin1String("2")) r.affiliationPosition = platform::cAtoi(r.texts[KeyGrade]);
    return r;
}

void setPatronKeyLine(QStringList& lines, int key, const QString& value)
{
    // Only the first line of the key is replaced, losing any further fields, and later ones stay;
    // without such a line one is added at the end.
    for (QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() >= 2 && platform::cAtoi(f[0]) == key) {
            line = keyLine(key, cleanKeyValue(value));
            return;
        }
    }
    lines << keyLine(key, cleanKeyValue(value));
}

PatronFileRead readPatronFile(const QString& windowsPath, QStringList& lines)
{
    lines.clear();
    const QString host = platform::resolvePath(windowsPath);
    if (host.isEmpty()) return PatronFileRead::Missing;
    // Tested before the file is opened, and given as Unreadable so that the caller does not take
    // the patron file for an absent one.
    if (isLinkedPatronPath(host)) return PatronFileRead::Unreadable;
    const auto r = platform::readTextLines(host, lines);
    return r == platform::TextStatus::Ok        ? PatronFileRead::Read
           : r == platform::TextStatus::Missing ? PatronFileRead::Missing
                                                : PatronFileRead::Unreadable;
}

PatronWrite writePatronFile(const QString& windowsPath, const QStringList& lines)
{
    const QString host = platform::resolvePath(windowsPath);
    if (host.isEmpty()) return PatronWrite::NotRead;
    const PatronWrite written = writePatronLines(host, lines, true);
    // Every result but Written and NotClean is folded into NotWritten, so NotRead from this
    // function means that the path did not resolve to a host path.
    return written == PatronWrite::Written || written == PatronWrite::NotClean ? written
                                                                               : PatronWrite::NotWritten;
}

} // namespace patrons
