/*
 * Fills the school, lending, class and subject parts of the session from files in the settings
 * folder. The session's profile selects the keys and the form of the lists, so it has to be set
 * before these readers run. The school, lending and code list readers report a result; the class
 * and subject loaders return nothing, and a missing file shows only in what they leave in the
 * session.
 */
#include "foundation/settings/school_settings.h"

#include "foundation/session.h"
#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace foundation {

namespace {

const QString kSettingsFolder = QStringLiteral("\\WDORVAGYO\\LVI\\");
const QString kLendingFile = QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt");
// No grade of the suite goes beyond the twelfth ("1年生" to "12年生").
constexpr int kMaxGrades = 12;

QString valueOf(const KeyedSettingsFile::Line& line)
{
    return line.fields.value(1);
}

} // namespace

SettingsRead ReadSchoolSettings()
{
    KeyedSettingsFile file;
    if (file.load(kSettingsFolder + QStringLiteral("school41.txt")) != SettingsRead::Read)
        return SettingsRead::Missing;
    const QList<int>& keys = session().profile.schoolKeys;
    SchoolSettings& school = session().school;
    // The reset comes after a successful load, so a missing file leaves the earlier school values
    // in place.
    school = SchoolSettings();
    for (const auto& line : file.lines()) {
        // A key outside the profile's list is skipped even where the switch knows it, and its
        // field keeps the default. The loop runs to the end of the file, so of two lines with the
        // same key the later one counts.
        if (line.fields.size() < 2 || !keys.contains(line.key)) continue;
        switch (line.key) {
        case 1:
            school.numberText = valueOf(line);
            break;
        case 2:
            school.name = valueOf(line);
            break;
        case 3:
            school.highestGradeText = valueOf(line);
            break;
        case 4:
            school.classesText = valueOf(line);
            break;
        case 5:
            school.seatsText = valueOf(line);
            break;
        case 9:
            school.supportNumber = valueOf(line);
            break;
        default:
            break;
        }
    }
    school.number = platform::cAtoi(school.numberText);
    // Adding 1000 supplies the leading zeros: 7 becomes "1007", and the three characters from
    // index 1 are "007". The sum is made in 64 bits, so a number near the int limit does not
    // overflow.
    school.threeDigit = QString::number(qint64(school.number) + 1000).mid(1, 3);
    for (int kind = 0; kind < 3; ++kind)
        school.idPrefix[kind] = QString::number(kind + 1) + school.threeDigit;
    school.highestGrade = platform::cAtoi(school.highestGradeText);
    school.classes = platform::cAtoi(school.classesText);
    school.seats = platform::cAtoi(school.seatsText);
    school.grades.clear();
    // Only the lists are capped: a file value of 15 stays 15 in highestGrade but gives twelve
    // grades. Zero or a negative value gives none.
    for (int grade = 1; grade <= qMin(school.highestGrade, kMaxGrades); ++grade) {
        school.grades << QString::number(grade);
        if (session().profile.patronKindList) school.patronKinds << QStringLiteral("    %1年生").arg(grade);
    }
    // These two follow the grades, so their positions depend on the grade count: with six grades
    // they stand at index 6 and 7.
    if (session().profile.patronKindList)
        school.patronKinds << QStringLiteral("職員") << QStringLiteral("一般");
    return SettingsRead::Read;
}

SettingsRead ReadLendingSettings()
{
    const ProgramProfile& p = session().profile;
    LendingSettings& lending = session().lending;
    KeyedSettingsFile file;
    // Returning before the reset keeps the lending values the session already has.
    if (file.load(kLendingFile) != SettingsRead::Read) return p.lendingMissingResult;
    lending = LendingSettings();
    // The lines are copied in a loop of their own because the key loop below can stop before the
    // end of the file.
    for (const auto& line : file.lines())
        lending.lines << line.text;
    // A key the profile does not read counts as seen from the start; otherwise the loop would wait
    // for it and never stop early.
    bool seen18 = !p.lendingKeys.contains(18);
    bool seen19 = !p.lendingKeys.contains(19);
    for (const auto& line : file.lines()) {
        if (line.fields.size() < 2 || !p.lendingKeys.contains(line.key)) continue;
        const bool one = line.fields[1] == QLatin1String("1");
        if (line.key == 18) {
            lending.variantMode = one;
            seen18 = true;
        } else if (line.key == 19) {
            // A "1" for key 19 holds even if a later line says otherwise, while key 18 takes the
            // last line read before the loop stops.
            lending.classNamesInUse = lending.classNamesInUse || one;
            seen19 = true;
        }
        if (seen18 && seen19) break;
    }
    return SettingsRead::Read;
}

bool SaveVariantMode(bool variantMode)
{
    // Only the file changes here; variantMode in the session keeps its value.
    return RewriteSettingsKey(kLendingFile, 18, variantMode ? QStringLiteral("1") : QStringLiteral("0")) ==
           SettingsKeyWrite::Written;
}

void LoadClassNames()
{
    const ClassListKind kind = session().profile.classList;
    ClassNameList& list = session().classes;
    // Emptied before the kind and the file are checked, so an early return leaves no names from a
    // previous load.
    list = ClassNameList();
    KeyedSettingsFile file;
    if (kind == ClassListKind::None ||
        file.load(kSettingsFolder + QStringLiteral("KUMI.csv")) != SettingsRead::Read)
        return;
    for (const auto& line : file.lines()) {
        // Taken before the field check, so the editor also gets the lines that have no name field.
        if (kind == ClassListKind::OneToTwenty) list.editorLines << line.text;
        if (line.fields.size() < 2) continue;
        // The number is written anew from the integer key and put in front, which is what
        // ClassLabelByNumber reads back.
        const QString entry = QString::number(line.key) + QLatin1Char(':') + line.fields[1];
        switch (kind) {
        case ClassListKind::BelowTwentyOne:
            if (line.key < 21) list.entries << entry;
            break;
        case ClassListKind::Parallel:
            list.numbers << line.fields[0];
            list.names << line.fields[1];
            break;
        case ClassListKind::OneToTwenty:
            // A number outside the range stays out of the entries and raises the flag, but the
            // remaining lines are still read.
            if (line.key >= 1 && line.key <= 20)
                list.entries << entry;
            else
                list.fileError = true;
            break;
        case ClassListKind::None:
            break;
        }
    }
}

QString ClassLabelByNumber(int classNumber)
{
    for (const QString& entry : session().classes.entries) {
        // The integer is read from the front of the entry, so "3:A" compares as 3; the first match
        // is returned. The parallel form fills no entries, so there the fallback below applies.
        if (platform::cAtoi(entry) == classNumber) return entry;
    }
    return session().profile.classLabelEmptyWhenNone ? QString() : QString::number(classNumber);
}

void LoadSubjects()
{
    QStringList lines;
    if (platform::readTextLines(platform::resolvePath(kSettingsFolder + QStringLiteral("kyouka.csv")),
                                lines) != platform::TextStatus::Ok)
        return;
    session().subjects = QStringList{QStringLiteral("0:教科不明（未設定）")} + lines;
}

SettingsRead LoadCodeList(const QString& fileName, QList<CodeEntry>& entries)
{
    entries.clear();
    KeyedSettingsFile file;
    // The name is joined to the settings folder, so it must pass as a single path component first.
    // A refused name gives Missing like an absent file, with the caller's list already emptied.
    if (!platform::isSafeComponent(fileName) || file.load(kSettingsFolder + fileName) != SettingsRead::Read)
        return SettingsRead::Missing;
    for (const auto& line : file.lines()) {
        if (line.fields.size() >= 2) entries << CodeEntry{line.key, line.fields[1]};
    }
    return SettingsRead::Read;
}

} // namespace foundation
