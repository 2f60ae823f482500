#pragma once
// The patron file: one code page 932 text file per patron, CR LF line ends, named by the patron's
// ten-digit ID in the folder of its kind and entrance year, of lines "<key>,<value>..." split by
// the comma-text rule. Readers take the keys they need; writers rewrite only the lines they change
// and keep every other line. Values go into key lines cleaned (no comma, no half-width blank the
// reader would split at, no line break), so that what is saved reads back the same.
//
// School values come in a PatronContext that the program fills from its settings readers.
#include "patrons/patron_file_write.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace patrons {

enum class PatronKind { Pupil = 1, Staff = 2, General = 3 };
// 2 staff, 3 general user, anything else a pupil (as the kind digit of an ID is made).
PatronKind patronKindOf(int kind);

// `PatronState`, compared as text.
inline constexpr QStringView PatronStateDeleted = u"0";
inline constexpr QStringView PatronStateValid = u"1";
inline constexpr QStringView PatronStateNotUpdated = u"2";

// The keys of a `PatronFile`.
enum PatronFileKey : int {
    KeyState = 0,
    KeyId = 1,
    KeyUnused = 2,
    KeyKind = 3,
    KeyGrade = 4, // pupils: grade; staff: position in the affiliation list
    KeyClass = 5,
    KeySeat = 6,
    KeyName = 7,
    KeyAddress = 8,
    KeyContact = 9,
    KeyEnteredName = 10,
    KeyFirstHistory = 11, // `GradeHistoryLine` of grade g is key 10 + g
    KeyLastHistory = 22,
    KeyMypageAccount = 81,
};

inline constexpr int MaxGrade = 12;

// School and system values the patron routines need; filled from the settings readers.
struct PatronContext
{
    int schoolNumber = 0;
    int highestGrade = 0; // `GradeCount`
    int classes = 0;
    int seats = 0;
    int barcodeMode = 0;     // `BarcodeMode` of the patron barcode
    int patronIdDigits = 10; // total digits of the patron barcode

    // The last three digits of the school number plus 1000: 7 gives "007".
    QString schoolNumberText() const;
    // "1", "2" or "3" followed by the three-digit school number.
    QString idPrefix(PatronKind kind) const;
};

// The patron folders under \WDORVAGYO\KASIDASI.
QString patronRootFolder(); // \WDORVAGYO\KASIDASI
QString patronFolderPath(const QString& folderName);

// True for a `StandardPatronId`: ten ASCII digits. Every ID that becomes a path or a lock name
// passes this first.
bool isStandardPatronId(QStringView id);
// The folder of an ID: "S" + characters 5-6 for pupils, "T00" staff, "E00" general users.
QString patronFolderOfId(const QString& id);
// \WDORVAGYO\KASIDASI\<folder>\<ID>; empty when the ID is not a standard ID.
QString patronFilePathOfId(const QString& id);
// \WDORVAGYO\KASIDASI\S<characters 5-6>\<ID> (the pupil file of an ID); empty for a bad ID.
QString pupilFilePath(const QString& id);

// Kind digit + school number + two-digit year + the last four digits of serial + 10000.
QString MakeStandardPatronId(PatronKind kind, int serial, const PatronContext& context,
                             const QString& yearText);
// The serial after the one the ID holds (digits by barcode mode); 0 when none.
int SerialAfterId(int barcodeMode, const QString& id);
// 0 when the ID has as many characters as the patron barcode's total digits, else -1.
int CheckPatronIdLength(const QString& id, int totalDigits);
QString RemoveHalfWidthBlanks(const QString& text);
// The first half-width blank becomes a full-width blank, every other half-width blank goes.
QString NormalizeNameSpaces(const QString& name);

// The class and seat a pupil had in one grade (key 10 + grade).
struct GradeHistoryLine
{
    bool present = false;
    int classNumber = 0;
    int seat = 0;
};

// The key-line values as written: commas become "，", half-width blanks "　", a double quote
// "＂"; line breaks and other control characters are dropped. Used for addresses and contacts.
QString cleanKeyValue(const QString& value);
// A name as written: the name-blank normalisation, then cleaned as any value.
QString cleanNameValue(const QString& name);

// The value of a kind of file being created. Grade, class and seat are the pupil fields as typed.
struct NewPatron
{
    PatronKind kind = PatronKind::Pupil;
    QString id{};
    QString grade{};       // pupils
    QString classText{};   // pupils
    QString seat{};        // pupils
    QString affiliation{}; // staff
    QString name{};        // key 7 (already in standard characters where that applies)
    QString enteredName{}; // key 10
    QString address{};     // general users
    QString contact{};     // general users
};
// The lines of a new patron file, in the order the single entry writes them. A pupil's history
// line is written only for a grade 1 to 12, so it can never meet another key.
QStringList newPatronFileLines(const NewPatron& patron);

// What the list load collects from one file (`PatronRecord`).
struct PatronRecord
{
    QString texts[KeyEnteredName + 1]; // first value of keys 0 to 10
    QString account;                   // key 81
    int kind = 0;
    int affiliationPosition = -1;           // staff only
    GradeHistoryLine history[MaxGrade + 1]; // [1..12]
    bool hasGradeLine = false;              // a key-4 line was read
    QString updateMark;                     // `UpdateMark`
    bool enablesGradeChoice = false;        // a "*未更新" pupil
    bool enablesMarkDone = false;           // a "?未更新" pupil
    bool stoppedAsDeleted = false;          // reading stopped at state "0"

    const QString& text(int key) const { return texts[key]; }
};
// Reads the lines as the list load does: half-width blanks removed, later lines of a key win; the
// mark uses the state read before the key-4 line. With `stopAtDeleted`, reading stops at a state
// "0" (the list then shows nothing of the patron).
PatronRecord parsePatronRecord(const QStringList& lines, int expectedGrade, bool stopAtDeleted);

// Rewrites the first line whose field 0 is the key (as an integer) to "<key>,<value>", or appends
// it; every other line stays as it was. The value is one field, cleaned as cleanKeyValue does
// (clean names with cleanNameValue first).
void setPatronKeyLine(QStringList& lines, int key, const QString& value);

// Reads a patron file at a Windows-form path.
enum class PatronFileRead {
    Read = 0,
    Missing = -1,    // or a folder, or a path that does not resolve
    Unreadable = -2, // or a symbolic link
};
[[nodiscard]] PatronFileRead readPatronFile(const QString& windowsPath, QStringList& lines);
// Writes one through replaceFile, keeping the bytes of the lines the file has already: Written;
// NotRead for a path that does not resolve; NotClean when the file there did not read cleanly (see
// patron_file_write.h); NotWritten otherwise.
[[nodiscard]] PatronWrite writePatronFile(const QString& windowsPath, const QStringList& lines);

} // namespace patrons
