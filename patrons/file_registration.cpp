/*
 * Registers patrons from the lines of a text file, writing one patron file for each accepted line.
 * RegisterPatronsFromFile runs the whole job: StartPatronRegistration checks the request and fills
 * the target, RegisterPatronLine handles one line at a time, and ReportPatronRegistration tells
 * the totals. The target must be filled before the first line, since it decides whether IDs come
 * from a cell or from automatic numbering. The running number and the result are passed by
 * reference from line to line, so the order of the lines decides which patron gets which number.
 */
#include "patrons/file_registration.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "patrons/import_lines.h"
#include "patrons/import_write.h"
#include "patrons/mypage_account.h"
#include "patrons/patron_folders.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace patrons {

namespace {

// Line positions of a run are 16-bit values.
constexpr int LastLinePosition = 32767;

// Only ASCII digits count. Full-width digits are refused, and so is an empty text, which would
// otherwise pass the loop.
bool allDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Pads to four digits: 7 becomes 10007 and then "0007". It holds for 0 to 9999 only; 12345 would
// come out as "2345", the serial of another patron.
QString serialText(int serial)
{
    return QString::number(serial + 10000).right(4);
}

// FromFile falls to the default '1', so callers must take the digit from the ID itself for that
// kind, as RegistrationRecordLines does.
QChar kindDigit(RegistrationKind kind)
{
    switch (kind) {
    case RegistrationKind::Staff:
        return QLatin1Char('2');
    case RegistrationKind::General:
        return QLatin1Char('3');
    default:
        return QLatin1Char('1');
    }
}

// Folder and ID stem of the automatically numbered patrons of a kind.
struct KindFolder
{
    QString folder;
    QString stem; // kind digit, school number, year
};

// With school number "123" and year "19", pupils get folder "S19" and stem "112319", staff "T00"
// and "212300". The stem and serialText together make the ten-digit ID. Staff and general users
// ignore the year.
KindFolder kindFolder(RegistrationKind kind, const QString& yy, const PatronContext& context)
{
    const QString school = context.schoolNumberText();
    switch (kind) {
    case RegistrationKind::Staff:
        return {QStringLiteral("T00"), QStringLiteral("2") + school + QStringLiteral("00")};
    case RegistrationKind::General:
        return {QStringLiteral("E00"), QStringLiteral("3") + school + QStringLiteral("00")};
    default:
        return {QLatin1Char('S') + yy, QStringLiteral("1") + school + yy};
    }
}

// Gives a list entry for any code: one outside 0 to 99 or past the end of the list falls back to
// entry 0, and an empty list to the built-in text for an unknown subject.
QString subjectEntry(int code)
{
    const QStringList& subjects = foundation::session().subjects;
    if (code < 0 || code > 99) code = 0;
    if (code < subjects.size()) return subjects[code];
    return subjects.isEmpty() ? QStringLiteral("0:教科不明（未設定）") : subjects[0];
}

// Creates a folder one level below an existing one when it is missing; a folder that is not there
// afterwards fails each write into it.
void makeOneLevel(const QString& windowsFolder)
{
    const QString host = platform::resolvePath(windowsFolder);
    if (host.isEmpty() || platform::folderExists(host)) return;
    const qsizetype slash = host.lastIndexOf(QLatin1Char('/'));
    // Without an existing parent nothing is made, so a missing drive or root never leads to a
    // whole new chain of folders. Callers therefore have to make the outer folder first.
    if (slash <= 0 || !platform::folderExists(host.left(slash))) return;
    std::ignore = platform::makeFolders(host);
}

// A character that shows in a cell: neither white space nor a control or format character (a
// no-break space pasted from a web page, a DEL or C1 control of a binary file, U+200B, U+FEFF).
bool showsInCell(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// True when a cell that the run writes shows a value: a mapped one, the ID cell only where IDs come
// from the file. A line of a file picked by mistake shows garbage but nothing there: it makes no
// patron and takes no number.
bool holdsMappedValue(const QStringList& fields, const RegistrationMapping& mapping, bool idsFromFile)
{
    for (int item = 1; item <= RegistrationItemCount; ++item) {
        // A mapping value is a 1-based column, and 0 or less means not mapped. Under automatic
        // numbering the ID cell is never used, so a line with nothing but an ID there counts as
        // empty.
        if (mapping[item] <= 0 || (item == ItemId && !idsFromFile)) continue;
        // A column beyond the end of a short line reads as an empty text.
        const QString cell = fields.value(mapping[item] - 1);
        if (std::any_of(cell.cbegin(), cell.cend(), showsInCell)) return true;
    }
    return false;
}

} // namespace

// Sets the columns, counted from 1, at which each kind's file holds its items. For staff,
// ItemGrade points at the subject code, which RegistrationRecordLines turns into a subject entry.
// FromFile keeps just the ID and name columns set at the top.
RegistrationMapping V3PresetMapping(RegistrationKind kind)
{
    RegistrationMapping m;
    m[ItemId] = 1;
    m[ItemName] = 5;
    switch (kind) {
    case RegistrationKind::Staff:
        m[ItemGrade] = 4;
        break;
    case RegistrationKind::General:
        // General users have another column order, so the ID and name set above are replaced here.
        m[ItemId] = 2;
        m[ItemName] = 3;
        m[ItemAddress] = 5;
        m[ItemContact] = 6;
        break;
    case RegistrationKind::Pupil:
        m[ItemGrade] = 2;
        m[ItemClass] = 3;
        m[ItemSeat] = 4;
        break;
    case RegistrationKind::FromFile:
        break;
    }
    return m;
}

bool isFourDigitYear(const QString& yearText)
{
    return yearText.size() == 4 && allDigits(yearText);
}

// Finds the highest serial in use for the kind and year and returns its full ID with the number
// after it. An empty or unreachable folder gives serial "0000" and next number 1. Where no stem
// can be built, the ID is "---".
LastPatronNumber FindLastPatronNumber(RegistrationKind kind, const QString& yy, const PatronContext& context)
{
    if (kind == RegistrationKind::FromFile) return {QStringLiteral("---"), 1};
    if (kind == RegistrationKind::Pupil && (yy.size() != 2 || !allDigits(yy)))
        return {QStringLiteral("---"), 1};
    const KindFolder k = kindFolder(kind, yy, context);
    const QString host = platform::resolvePath(patronFolderPath(k.folder));
    // The folder is listed once, and the serials are then looked up in memory instead of asking
    // the disk for each one.
    QSet<QString> names;
    if (!host.isEmpty())
        for (const QString& name :
             platform::listDirectory(host, QStringLiteral("*"), platform::ListKind::Files))
            names.insert(name);
    int last = 0;
    int misses = 0;
    for (int n = 1; n <= LastScannedSerial; ++n) {
        if (names.contains(k.stem + serialText(n))) {
            last = n;
            // Only misses in a row count. A gap of up to ScanMissLimit serials is bridged, while
            // files behind a longer gap are not seen; NextAutomaticId still steps over those when
            // not overwriting.
            misses = 0;
        } else if (++misses > ScanMissLimit) {
            break;
        }
    }
    return {k.stem + serialText(last), last + 1};
}

// Returns a full ten-digit ID, or an empty text when the field gives none. A ten-digit field is
// checked and returned unchanged; a field of up to seven digits is rebuilt with the kind digit and
// school number in force. Eight or nine digits are refused.
QString RegistrationIdFromField(const QString& field, RegistrationKind kind, const PatronContext& context)
{
    if (!allDigits(field)) return {};
    const QString school = context.schoolNumberText();
    if (field.size() == 10) {
        const QChar digit = field[0];
        const bool kindMatches = kind == RegistrationKind::FromFile
                                     ? digit >= QLatin1Char('1') && digit <= QLatin1Char('3')
                                     : digit == kindDigit(kind);
        if (!kindMatches || field.mid(1, 3) != school) return {};
        // Staff and general IDs carry "00" in place of the year, as in the stems of kindFolder.
        if (digit != QLatin1Char('1') && field.mid(4, 2) != QLatin1String("00")) return {};
        if (field.mid(6, 4) == QLatin1String("0000")) return {};
        return field;
    }
    // The previous version's numbers: the kind cannot be told from them.
    if (field.size() > 7 || kind == RegistrationKind::FromFile) return {};
    // The last five digits count, two for the year and three for the number. For a pupil of school
    // "123", "1019045" gives 19045, year 19 and number 45, hence "1123190045". For staff the year
    // is dropped, giving "2123000045".
    const int n = platform::cAtoi(field) % 100000;
    const int year = kind == RegistrationKind::Pupil ? n / 1000 : 0;
    const int number = n % 1000;
    if (number == 0) return {};
    return kindDigit(kind) + school + QString::number(year + 100).right(2) + serialText(number);
}

// Builds the "key,value" lines of one patron file. Keys 0 to 3 are written in any case, and most
// others follow their mapping: a mapped but empty cell still gives its line, an unmapped item
// gives none. With FromFile the ID must not be empty, because its first digit tells the kind.
QStringList RegistrationRecordLines(const QStringList& fields, const QString& id, RegistrationKind kind,
                                    const RegistrationMapping& mapping, const RegistrationSettings& settings,
                                    bool* accountRefused)
{
    if (accountRefused) *accountRefused = false;
    auto mapped = [&](int item) { return mapping[item] > 0; };
    auto field = [&](int item) { return fields.value(mapping[item] - 1); };
    const QChar digit = kind == RegistrationKind::FromFile ? id.at(0) : kindDigit(kind);
    const auto& s = foundation::session();
    const bool classNames = s.classes.available();

    QStringList lines{QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"),
                      QStringLiteral("3,") + digit};
    // These stay 0 unless a usable value is read, and the history line needs all three. Grade 3,
    // class 2 and seat 15 give "13,2,15".
    int grade = 0;
    int classNumber = 0;
    int seat = 0;
    if (mapped(ItemGrade)) {
        // For staff the cell is a subject code. The grade stays 0, so no history line is written
        // for them.
        if (digit == QLatin1Char('2')) {
            lines << QStringLiteral("4,") + cleanKeyValue(subjectEntry(platform::cAtoi(field(ItemGrade))));
        } else {
            lines << QStringLiteral("4,") + cleanKeyValue(field(ItemGrade));
            grade = platform::cAtoi(field(ItemGrade));
        }
    }
    if (mapped(ItemClass)) {
        const QString text = field(ItemClass);
        classNumber = platform::cAtoi(text);
        // A cell without a leading number may hold a class name, so it is looked up in the class
        // list. When that list is available, the label of the number is stored instead of the
        // cell's own text.
        if (classNumber == 0 && classNames) classNumber = ClassNumberByName(text, s.classes.entries);
        lines << QStringLiteral("5,") +
                     cleanKeyValue(classNames ? foundation::ClassLabelByNumber(classNumber) : text);
    }
    if (mapped(ItemSeat)) {
        lines << QStringLiteral("6,") + cleanKeyValue(field(ItemSeat));
        seat = platform::cAtoi(field(ItemSeat));
    }
    QString replaced;
    if (mapped(ItemName)) {
        QString reading;
        // The reading is split off the name before the blanks are normalised, and comes back
        // through the second argument.
        const QString name = NormaliseNameBlanks(TakeReadingFromName(field(ItemName), reading));
        lines << QStringLiteral("10,") + cleanKeyValue(name);
        // Key 10 keeps the name as entered, while key 7 gets the form with variant characters
        // replaced. Without a variant table the two names are equal.
        replaced = settings.variants ? settings.variants->ReplaceVariantCharacters(name) : name;
        // A mapped reading column takes precedence: key 7 is then written further down, and a
        // reading found in the name cell is not used. This keeps key 7 to one line at most.
        if (!mapped(ItemReading)) {
            const QString stored = reading.isEmpty() ? replaced : replaced + QStringLiteral("／") + reading;
            lines << QStringLiteral("7,") + cleanKeyValue(stored);
        }
    }
    if (mapped(ItemReading))
        lines << QStringLiteral("7,") +
                     cleanKeyValue(replaced + QStringLiteral("／") + NormaliseNameBlanks(field(ItemReading)));
    if (mapped(ItemAddress)) lines << QStringLiteral("8,") + cleanKeyValue(field(ItemAddress));
    if (mapped(ItemContact)) lines << QStringLiteral("9,") + cleanKeyValue(field(ItemContact));
    if (mapped(ItemAccount)) {
        // An account name becomes part of a path later: only one of the account rule is kept.
        const QString account = field(ItemAccount);
        // A refused account name costs only its own line; the patron is still registered, and the
        // caller logs the refusal. An empty cell is no refusal.
        if (isValidAccountName(account))
            lines << QStringLiteral("81,") + account;
        else if (!account.isEmpty() && accountRefused)
            *accountRefused = true;
    }
    // Keys 11 to 22 are the history of grades 1 to 12; any other grade would meet another key.
    if (grade >= 1 && grade <= MaxGrade && classNumber > 0 && seat > 0)
        lines << QStringLiteral("%1,%2,%3").arg(grade + 10).arg(classNumber).arg(seat);
    return lines;
}

// Checks the request, makes the folders and fills the target. On false the user has been told why,
// the target is untouched and no line may be registered.
bool StartPatronRegistration(const RegistrationRequest& request, const RegistrationSettings& settings,
                             RegistrationTarget& target)
{
    foundation::Prompter& user = foundation::Prompter::current();
    foundation::WriteOperationLog(1, QStringLiteral("201"), QStringLiteral("106"),
                                  QStringLiteral("利用者ファイル登録：開始"), QStringLiteral("－"));

    // Outer folder first, since makeOneLevel does nothing when the parent is missing.
    makeOneLevel(QStringLiteral("\\WDORVAGYO"));
    makeOneLevel(patronRootFolder());
    const RegistrationKind kind = request.kind;
    QString yy = QStringLiteral("00");
    if (kind == RegistrationKind::Pupil) {
        if (!isFourDigitYear(request.yearText)) {
            user.showMessage(QStringLiteral("入学年度を西暦４桁で指定して下さい！"));
            return false;
        }
        yy = request.yearText.mid(2, 2);
    }
    const KindFolder automatic = kindFolder(kind, yy, settings.context);
    // When the IDs decide the folders, RegisterPatronLine makes each one as it is needed.
    if (kind != RegistrationKind::FromFile) makeOneLevel(patronFolderPath(automatic.folder));
    if (kind == RegistrationKind::FromFile && request.mapping[ItemId] <= 0) {
        user.showMessage(QStringLiteral("利用者IDデータへの対応が指定されていません！"));
        return false;
    }
    target.folder = automatic.folder;
    target.stem = automatic.stem;
    // For a fixed kind, IDs are read from the file only if that was asked for and a column is
    // mapped; otherwise numbering is automatic.
    target.idsFromFile =
        kind == RegistrationKind::FromFile || (request.idsFromFile && request.mapping[ItemId] > 0);
    target.host = platform::resolvePath(patronFolderPath(automatic.folder));
    return true;
}

// Moves number on to the next usable serial and returns its ID. On entry number is the last one
// used: with 4 and files for 5 and 6 present, the result is 7, or 5 when overwriting. Past
// LastAutomaticSerial the ID is empty, and number stays there, so later lines fail too.
QString NextAutomaticId(const RegistrationTarget& target, bool overwrite, int& number)
{
    ++number;
    while (!overwrite && number <= LastAutomaticSerial &&
           platform::fileExists(target.host + QLatin1Char('/') + target.stem + serialText(number)))
        ++number;
    return number <= LastAutomaticSerial ? target.stem + serialText(number) : QString();
}

// Handles one line from its fields to the written file. Every way out counts exactly one success
// or one failure and logs it, so the two totals add up to the lines handled.
void RegisterPatronLine(const QString& line, const RegistrationRequest& request,
                        const RegistrationSettings& settings, const RegistrationTarget& target, int& number,
                        RegistrationResult& result)
{
    const RegistrationKind kind = request.kind;
    const bool idsFromFile = target.idsFromFile;
    const ImportWrite how = request.overwrite ? ImportWrite::Replace : ImportWrite::CreateNew;
    const QStringList fields = ImportLineFields(line, request.separator);
    // Tested before an ID is chosen, so that an empty line leaves no gap in the numbering.
    if (!holdsMappedValue(fields, request.mapping, idsFromFile)) {
        ++result.failures;
        result.resultLog << QStringLiteral("ID不正：") + line;
        return;
    }
    QString id;
    QString hostFolder = target.host;
    if (idsFromFile) {
        id = RegistrationIdFromField(fields.value(request.mapping[ItemId] - 1), kind, settings.context);
        if (!id.isEmpty()) {
            // The folder follows from the ID.
            const QString folder = patronFolderPath(patronFolderOfId(id));
            makeOneLevel(folder);
            hostFolder = platform::resolvePath(folder);
        }
    } else {
        id = NextAutomaticId(target, request.overwrite, number);
    }
    if (id.isEmpty() || hostFolder.isEmpty()) {
        ++result.failures;
        result.resultLog << QStringLiteral("ID不正：") + line;
        return;
    }
    // IDs are digits only, so the name needs no case-insensitive match in the folder.
    QString host = hostFolder + QLatin1Char('/') + id;
    // Catches mainly IDs read from the file, because NextAutomaticId has already stepped over
    // existing ones.
    if (!request.overwrite && platform::fileExists(host)) {
        ++result.failures;
        result.resultLog << QStringLiteral("上書中止：") + id;
        return;
    }
    bool accountRefused = false;
    QStringList record =
        RegistrationRecordLines(fields, id, kind, request.mapping, settings, &accountRefused);
    ImportWriteResult written = writeImportedPatronFile(host, record, how);
    // Another terminal wrote this number after the check: the next free one is taken.
    while (written == ImportWriteResult::NameTaken && !idsFromFile) {
        id = NextAutomaticId(target, request.overwrite, number);
        if (id.isEmpty()) break;
        host = hostFolder + QLatin1Char('/') + id;
        // The record holds the ID in key 1, so it has to be rebuilt for the new number.
        // accountRefused is reset in that call and describes the last record built.
        record = RegistrationRecordLines(fields, id, kind, request.mapping, settings, &accountRefused);
        written = writeImportedPatronFile(host, record, how);
    }
    if (id.isEmpty()) {
        ++result.failures;
        result.resultLog << QStringLiteral("ID不正：") + line;
        return;
    }
    // Only an ID read from the file can get here; it has no substitute, so the line is given up.
    if (written == ImportWriteResult::NameTaken) {
        ++result.failures;
        result.resultLog << QStringLiteral("上書中止：") + id;
        return;
    }
    if (written != ImportWriteResult::Written) {
        ++result.failures;
        result.resultLog << QStringLiteral("書込失敗：") + id;
        return;
    }
    ++result.successes;
    result.resultLog << QStringLiteral("成功：") + id;
    // The notes follow the success line of the same ID, because the patron was written in spite of
    // them.
    if (accountRefused) result.resultLog << QStringLiteral("アカウント不正：") + id;
    if (importReplacesCharacters(record)) result.resultLog << replacedCharactersLine(id);
    result.written << patronFilePathOfId(id);
}

void ReportPatronRegistration(const RegistrationResult& result)
{
    using foundation::WriteOperationLog;
    foundation::Prompter& user = foundation::Prompter::current();
    user.showMessage(QString::number(result.successes) + QStringLiteral(" 件の登録に成功しました。"));
    WriteOperationLog(1, QStringLiteral("202"), QStringLiteral("107"), QStringLiteral("利用者登録成功数"),
                      QString::number(result.successes));
    // The failure message and its log entry appear only when there was a failure; the end of the
    // run is logged in either case.
    if (result.failures > 0) {
        user.showMessage(QString::number(result.failures) +
                         QStringLiteral(" 件の登録失敗・中止があります。"));
        WriteOperationLog(1, QStringLiteral("203"), QStringLiteral("108"), QStringLiteral("利用者登録失敗数"),
                          QString::number(result.failures));
    }
    WriteOperationLog(1, QStringLiteral("204"), QStringLiteral("109"),
                      QStringLiteral("利用者ファイル登録：終了"), QStringLiteral("－"));
    user.showMessage(
        QStringLiteral("登録データを有効にするには、\nこのメニューを再起動する必要があります。"));
}

// Registers the lines from startLine to endLine, both counted from 0 and included. When the start
// is refused, ran stays false and no report is shown; a run over no lines is still reported.
RegistrationResult RegisterPatronsFromFile(const QStringList& lines, const RegistrationRequest& request,
                                           const RegistrationSettings& settings)
{
    RegistrationResult result;
    RegistrationTarget target;
    if (!StartPatronRegistration(request, settings, target)) return result;
    result.ran = true;
    // NextAutomaticId adds 1 before it looks, so a start number of 5 is held as 4. A start of 0 or
    // less begins at 1.
    int number = qMax(request.startNumber - 1, 0);
    const int start = qMax(request.startLine, 0);
    // With 10 lines and an endLine of 99 the last position is 9. An empty list gives -1, and the
    // loop does not run.
    const int end = std::min({request.endLine, int(lines.size()) - 1, LastLinePosition});
    for (int i = start; i <= end; ++i)
        RegisterPatronLine(lines[i], request, settings, target, number, result);
    ReportPatronRegistration(result);
    return result;
}

} // namespace patrons
