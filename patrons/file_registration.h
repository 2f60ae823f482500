#pragma once
// Registration of patrons from a file: every chosen line of a cleaned import file becomes one new
// patron file in the folder of its kind, the whole file written at once (no lock is taken).
// Without overwriting, a file is only ever created, never written over one that another terminal
// wrote after the check; an automatic number taken so is passed over like any number in use. The
// mapping tells which field of a line feeds which item; IDs come from the file or are numbered
// from a start number. The run keeps a result log ("成功：<ID>", "上書中止：<ID>", "ID不正：<line>",
// "書込失敗：<ID>", after a success "アカウント不正：<ID>" and the line of replaced characters),
// writes its operation-log lines and shows its messages through Prompter.
//
// An ID from the file is used only in a form that names a patron file of the chosen kind and
// school; nothing else from a line ever becomes a path.
#include "patrons/import_lines.h"
#include "patrons/patron_file.h"
#include "patrons/variant_dictionary.h"

#include <QString>
#include <QStringList>

#include <array>

namespace patrons {

// The kind chosen in the dialog (`CBusersyubetu`).
enum class RegistrationKind { Pupil = 0, Staff = 1, General = 2, FromFile = 3 };

// The nine registration items, by their column in the mapping grid.
enum RegistrationItem : int {
    ItemId = 1,
    ItemName = 2,
    ItemReading = 3,
    ItemGrade = 4, // grade of a pupil, affiliation of staff
    ItemClass = 5,
    ItemSeat = 6,
    ItemAddress = 7,
    ItemContact = 8,
    ItemAccount = 9,
};
inline constexpr int RegistrationItemCount = 9;

// The mapping numbers of the items: the 1-based field of a line that feeds each, 0 when unused.
struct RegistrationMapping
{
    std::array<int, RegistrationItemCount + 1> field{}; // [1..9]

    int operator[](int item) const { return field[item]; }
    int& operator[](int item) { return field[item]; }
};

// The mapping preset for the lines the previous version exported, by kind.
RegistrationMapping V3PresetMapping(RegistrationKind kind);

// Serial bounds of the automatic numbering: the four-digit serial of a patron ID.
inline constexpr int LastAutomaticSerial = 9999;
// `FindLastPatronNumber` looks at serials 1 to 1998 and stops after more than 500 misses.
inline constexpr int LastScannedSerial = 1998;
inline constexpr int ScanMissLimit = 500;

struct LastPatronNumber
{
    QString shownId;     // the stem and the last serial found ("0000" when none), or "---"
    int startNumber = 1; // the last serial found + 1
};
// The highest serial in use in the folder of the kind (`FindLastPatronNumber`); `yy` is the
// two-digit entrance year of pupils. "---" and 1 for "ファイルで指定" or a year that is not two
// digits.
LastPatronNumber FindLastPatronNumber(RegistrationKind kind, const QString& yy, const PatronContext& context);

// A four-digit year text ("2019"); the dialog's year box must hold one.
bool isFourDigitYear(const QString& yearText);

struct RegistrationRequest
{
    RegistrationKind kind = RegistrationKind::Pupil;
    QString yearText;    // four digits; characters 3 and 4 are the pupils' entrance year
    int startNumber = 1; // first automatic serial
    bool overwrite = false;
    bool idsFromFile = false; // the ID item is mapped and the clicked line shows a value there
    int startLine = 0;
    int endLine = -1;
    RegistrationMapping mapping;
    ImportSeparator separator = ImportSeparator::Comma; // the loaded file's
};

// What the run needs besides the session's settings (the staff affiliation list, the class names):
// the school and the variant dictionary.
struct RegistrationSettings
{
    PatronContext context;
    const VariantDictionary* variants = nullptr;
};

struct RegistrationResult
{
    bool ran = false; // false when the run stopped after its start log line
    int successes = 0;
    int failures = 0;
    QStringList resultLog;
    QStringList written; // Windows-form paths of the files written
};

// The lines of the patron file made from one line of the file (`LBtouroku`), for the given ID:
// 0,1 / 1,<ID> / 2,0 / 3,<kind> / then 4, 5, 6, 10, 7, 8, 9 and 81 for the mapped items and the
// grade history line of a pupil with grade 1 to 12, class and seat. `accountRefused` is set when a
// mapped account fails the account rule (the patron is written without key 81).
QStringList RegistrationRecordLines(const QStringList& fields, const QString& id, RegistrationKind kind,
                                    const RegistrationMapping& mapping, const RegistrationSettings& settings,
                                    bool* accountRefused = nullptr);

// The ID of a line when IDs come from the file: a ten-digit ID of the kind (any of the three kinds
// for "ファイルで指定") and school, with "00" as the year of staff and general users, is taken as it
// is; a number of one to seven digits is read as the previous version's numbers (the last five
// digits: two of the year, three of the number; the year is "00" but for pupils). Anything else
// gives an empty text: the line is "ID不正：".
QString RegistrationIdFromField(const QString& field, RegistrationKind kind, const PatronContext& context);

// The run (`BtourokuClick`) over lines startLine to endLine of the cleaned lines: log line 201,
// the folders, one patron file per line, the count messages and log lines 202 to 204, the restart
// message. A line whose written cells (the mapped ones, the ID cell only where IDs come from the
// file) show nothing, only white space and control or format characters, writes no file and fails
// as "ID不正：". A missing ID mapping for "ファイルで指定" or a year that is not four digits stops the
// run after its start log line with its message.
[[nodiscard]] RegistrationResult RegisterPatronsFromFile(const QStringList& lines,
                                                         const RegistrationRequest& request,
                                                         const RegistrationSettings& settings);

// The steps of the run, in their order.

// Where a run writes: the folder and ID stem of its automatic numbers, that folder on this host,
// and whether the IDs come from the file.
struct RegistrationTarget
{
    QString folder; // "S19", "T00" or "E00"
    QString stem;   // kind digit, school number, year
    QString host;
    bool idsFromFile = false;
};

// Log line 201, the data folders and the folder of the kind, the year and ID-mapping checks with
// their messages. False when the run stops.
[[nodiscard]] bool StartPatronRegistration(const RegistrationRequest& request,
                                           const RegistrationSettings& settings, RegistrationTarget& target);

// The automatic ID after `number`, which it advances; without overwriting, numbers whose file is
// there are passed over. Empty past the last serial.
QString NextAutomaticId(const RegistrationTarget& target, bool overwrite, int& number);

// One line of the run: its ID, its patron file, its result lines and its count.
void RegisterPatronLine(const QString& line, const RegistrationRequest& request,
                        const RegistrationSettings& settings, const RegistrationTarget& target, int& number,
                        RegistrationResult& result);

// The count messages, log lines 202 to 204 and the restart message.
void ReportPatronRegistration(const RegistrationResult& result);

} // namespace patrons
