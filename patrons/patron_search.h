#pragma once
// The patron search of the main window: by name through the name index (PatronNameIndex), by ID
// directly in the patron file, the summary of one patron, the details of a result line, the
// grade history, and the switch of the patron list between standard and entered names. Only reads
// files. A patron ID read from a leaf or typed in is used as a path only in its ten-digit form.
#include "patrons/patron_list.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace patrons {

class VariantDictionary;

inline const QString IndexMissingText =
    QStringLiteral("利用者検索データが作成されていません！\nメニューバー「メニュー」から作成して下さい。");

// `KindFilter`: "1" or "0" for pupils, staff and general users.
QString KindFilterOf(bool pupils, bool staff, bool general);
// 1 when the digit is "1", "2" or "3" and the filter has "1" at its position, else 0.
int KindSelected(const QString& digit, const QString& filter);

// The eleven summary values of one patron file.
struct PatronSummary
{
    QString state;   // key 0 as a word
    QString id;      // key 1
    QString oldId;   // key 2
    QString kind;    // key 3 as a word
    QString grade;   // key 4
    QString classNo; // key 5
    QString seat;    // key 6
    QString name;    // key 7
    QString address; // key 8
    QString contact; // key 9
    QString entered; // key 10
};
// Number of lines of the patron file of the ID; nothing when it is missing or the ID is not a
// standard ID. The later line of a key wins.
[[nodiscard]] std::optional<int> ReadPatronSummary(const QString& id, PatronSummary& summary);
// `PatronSearchHit`: the twelve items of a result line.
QString PatronSearchHit(const QString& id, const PatronSummary& summary);
QString UnreadableHitLine(const QString& id); // "<ID>,利用者情報を取得できません！"

// What SearchPatronsByName gave.
enum class NameSearch {
    Listed = 0,        // `lines` is the result list
    IndexMissing = -1, // the index has not been built (after its message)
    EmptyText = -2,
};
// The result list of a name; `lines` is untouched unless Listed. `variants` is given while variant
// characters are replaced.
[[nodiscard]] NameSearch SearchPatronsByName(const QString& text, const QString& filter, QStringList& lines,
                                             const VariantDictionary* variants = nullptr);

// What the detail labels show.
struct PatronDetails
{
    QString name;        // Lusname
    QString kind;        // Lussyubetu
    QString state;       // Lusstate
    QString affiliation; // Lussyozoku
    QString id;          // Lusid
    QString oldId;       // Lusoldid
    QString address;     // Lusadrs
    QString contact;     // Lusrenraku
    QString entered;     // Lusname2
};
// The details of a result line; staff affiliations come from the affiliation list.
PatronDetails DetailsOfHit(const QString& line, const QStringList& affiliations);
// What SearchPatronById gave.
enum class IdSearch {
    Shown = 1,
    EmptyId = -1,
    NotFound = -2, // patron file missing or empty (nothing shown)
};
[[nodiscard]] IdSearch SearchPatronById(const QString& id, PatronDetails& details);
// "<grade>年<class>組<seat>席" for each grade with a history line, grade 1 first; false when the
// ID is not a pupil's or its file is missing.
[[nodiscard]] bool ShowGradeHistory(const QString& id, QStringList& entries);

// The patron list's name column shows the entered names (tag 0, becomes 1) or the standard names
// (tag 1, becomes 0); the new tag.
int SwitchNameDisplay(PatronList& list, int tag);

} // namespace patrons
