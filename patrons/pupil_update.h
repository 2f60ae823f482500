#pragma once
// The yearly update of pupils from a file: each chosen line of a cleaned file becomes an
// UpdateRecord, and each record rewrites the grade, class and seat lines (and, with the name
// replacement, the name line) of one patron file, plus the history line of the new grade. The
// patron file is found by the ID of the line (in the barcode layout in force) or, in one pupil
// folder, by matching the stored names with the names of the lines. Every other line of a patron
// file keeps its text and place; files are rewritten whole without a lock.
//
// The run keeps its own status per line and never edits the loaded lines, so a second run over the
// same lines reads the same fields. A name match that is not unique is reported, not taken.
#include "patrons/barcode_id.h"
#include "patrons/import_lines.h"
#include "patrons/patron_list.h"
#include "patrons/variant_dictionary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace patrons {

// The update items, by their column in the mapping grid.
enum UpdateItem : int {
    UpdateItemId = 1,
    UpdateItemName = 2,
    UpdateItemReading = 3,
    UpdateItemGrade = 4,
    UpdateItemClass = 5,
    UpdateItemSeat = 6,
};
inline constexpr int UpdateItemCount = 6;

struct UpdateMapping
{
    std::array<int, UpdateItemCount + 1> field{}; // [1..6], 1-based field numbers, 0 unused

    int operator[](int item) const { return field[item]; }
    int& operator[](int item) { return field[item]; }
};

// `ColumnMappingFile`: six lines, the mapping numbers of the six items (empty when unused).
inline const QString ColumnMappingFilePath = QStringLiteral("C:\\LV4tmp\\userkousintaiou.txt");
// Writes the six cells (C:\LV4tmp is made when missing): true when written.
[[nodiscard]] bool SaveUpdateMapping(const QStringList& cells);
// The lines of the file: false when there is none.
[[nodiscard]] bool LoadUpdateMapping(QStringList& lines);

// The ways of updating: "IDで更新", then every entry of the folder list that begins with "S".
QStringList FillEntranceYearFolders(const QStringList& folderList);

struct UpdateRecord
{
    QString id;
    QString name; // family name, full-width blank, given name once normalised
    QString reading;
    QString grade;
    QString classText;
    QString seat;
    QString joinedName;         // the name without blanks
    QString standardJoinedName; // name mode with variant replacement on
    QString rawName;            // the name field unchanged, with the name replacement only
};

// The name of the record as family name, full-width blank, given name, and the joined name.
void NormaliseUpdateName(UpdateRecord& record);

// The record of one loaded line for the mapping.
UpdateRecord BuildUpdateRecord(const QString& line, const UpdateMapping& mapping, bool nameReplacement,
                               ImportSeparator separator);

// What a run collects besides the statuses: the result list (`UpdateResultList`), the patron files
// it handled (Windows-form paths) and the count of updated patrons.
struct UpdateRun
{
    QStringList resultList;
    QStringList runFiles;
    int updated = 0;
};

// Rewrites the lines of keys 4, 5 and 6 for the record's grade, class and seat (a field that is
// empty leaves its line alone), the name line with the name replacement, and the history line of
// grades 1 to 12 when grade, class and seat are numbers above 0. True when a line was rewritten.
bool RewriteUpdatedLines(QStringList& lines, const UpdateRecord& record, bool nameReplacement);

// The class text as it is written: the class label when class names are loaded (a class number of
// 0 is looked up by name); an empty text stays empty.
QString UpdateClassText(const QString& classText);

// What UpdatePatronById gave.
enum class IdUpdate {
    Updated = 0,
    NoFile = -1,     // no file (or an ID or folder that cannot name one), or nothing to rewrite
    Unreadable = -2, // an empty file, or one whose text would not survive a rewrite
    NotWritten = -3, // the file could not be written, or it or its folder is a link (never followed)
};
// ID mode. `kind` "1" or "2", the year part from ParsePatronBarcodeId. `charactersReplaced` tells
// of a rewritten file that holds "?" for characters code page 932 cannot hold.
[[nodiscard]] IdUpdate UpdatePatronById(const UpdateRecord& record, const QString& kind,
                                        const QString& yearPart, bool nameReplacement, UpdateRun& run,
                                        bool* charactersReplaced = nullptr);

// The records of the range that a stored name matches: `exact` where the joined name (or its
// standard-character form) is the stored full name, `contained` where it contains the full name or
// the record holds both family and given name (in the name, the standard-character name or the
// reading). Records marked in `taken` are passed over.
struct NameCandidates
{
    QList<int> exact;
    QList<int> contained;
};
NameCandidates MatchUpdateLineByName(const NameParts& stored, const QList<UpdateRecord>& records, int start,
                                     int end, bool variantMode, const QList<bool>& taken = {});

enum class LineStatus : quint8 { Untouched, Updated, Failed, Refused };

struct PupilUpdateRequest
{
    QString folderName; // empty: by ID; otherwise the pupil folder of the name mode
    int startLine = 0;
    int endLine = -1;
    UpdateMapping mapping;
    bool nameReplacement = false;
    ImportSeparator separator = ImportSeparator::Comma; // the loaded file's
    qint64 addedNumber = 0;                             // `AddedNumber`
    int barcodeMode = 0;                                // `UpdateBarcodeMode`
    BarcodeLayout layout;                               // mode 3
    bool variantMode = false;
    const VariantDictionary* variants = nullptr;
};

struct PupilUpdateResult
{
    bool ran = false;         // false when the run stopped at a message
    QList<LineStatus> status; // one per loaded line
    UpdateRun run;
};

// The update run (`BtourokuClick` up to its end log line): the checks with their messages, log
// lines 202 to 206, the records of the range and the rewrites.
[[nodiscard]] PupilUpdateResult RunPupilUpdate(const QStringList& lines, const PupilUpdateRequest& request);

// The steps of the run, in their order.

// The checks with their messages and the start log line (202 by ID, 203 by name). In the name mode
// `folder` and `files` get the pupil folder and its files. False when the run stops at a message.
[[nodiscard]] bool StartPupilUpdate(const QStringList& lines, const PupilUpdateRequest& request,
                                    QString& folder, QStringList& files);

// One record per loaded line; lines start to end are read by the mapping (the others stay empty),
// with the standard-character name in the name mode with variant replacement on.
QList<UpdateRecord> BuildUpdateRecords(const QStringList& lines, const PupilUpdateRequest& request, int start,
                                       int end);

// ID mode: each record of the range rewrites the patron file its ID names; its status, result lines
// and, for a failure, log line 205.
void UpdateRecordsById(const QList<UpdateRecord>& records, int start, int end,
                       const PupilUpdateRequest& request, PupilUpdateResult& result);

// A patron file of the pupil folder in the name mode.
struct FolderPatron
{
    int position = 0; // in the folder listing
    QString windowsPath;
    QString hostPath;
    QStringList lines;
    NameParts name;
    QString id; // the file's name
    NameCandidates candidates;
    int match = -1; // the record it updates
};

// Name mode: every file of the folder, read; links and missing files are reported and left unread.
// `readable` gets the patrons with a stored name that are not deleted, with their candidates.
QList<FolderPatron> ReadFolderPatrons(const QString& folder, const QStringList& files,
                                      const QList<UpdateRecord>& records, int start, int end,
                                      bool variantMode, UpdateRun& run, QList<int>& readable);

// Gives each readable patron its record where each is the other's only candidate, exact names
// first; the patrons left ambiguous are returned.
QList<int> PairFolderPatrons(QList<FolderPatron>& patrons, const QList<int>& readable, int recordCount);

// Rewrites the file of each matched patron and marks its record updated; ambiguous patrons and
// failed rewrites are reported. Every patron file joins the run's files. The ID of the patron whose
// characters were replaced, by record.
[[nodiscard]] QStringList WriteFolderPatrons(QList<FolderPatron>& patrons, const QList<int>& ambiguous,
                                             const QList<UpdateRecord>& records, bool nameReplacement,
                                             PupilUpdateResult& result);

// Name mode: the result line of each line of the range; a line not updated fails, with log line 204.
void ReportFolderLines(int start, int end, const QStringList& replacedIds, PupilUpdateResult& result);

// The run's files in the patron list: columns 0 to 14 of rows 0 to 4999 emptied, then row k of
// each file that exists and has lines gets k + 1 and the values of keys 1, 7, 4, 5 and 6.
void ShowRunFiles(PatronList& list, const QStringList& runFiles);

} // namespace patrons
