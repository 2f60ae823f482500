/*
 * Updates grade, class, seat or name in existing patron files from imported lines and records an
 * outcome for each line. RunPupilUpdate checks the request, turns the lines into records and then
 * goes one of two ways. Without a folder name, each record's ID leads to its file; with one, the
 * folder's files are read and paired with records by name before the first is written. Records,
 * statuses and candidates share one index, the line's position. Both ways change the text through
 * RewriteUpdatedLines and gather messages and counts in PupilUpdateResult. ShowRunFiles can then
 * list the files of a run.
 */
#include "patrons/pupil_update.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "patrons/import_write.h"
#include "patrons/patron_file_write.h"
#include "patrons/patron_folders.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace patrons {

namespace {

// Highest line position a run handles; RunPupilUpdate cuts the end of the range to it.
constexpr int LastLinePosition = 32767;
// Stays below PatronListRows (5010), so each row that ShowRunFiles addresses exists in the list.
constexpr int LastRunRow = 4999;
constexpr QChar FullWidthBlank(0x3000);
// Unicode's replacement character, which decoders put where bytes could not be read as text.
constexpr QChar ReplacementCharacter(0xFFFD);
const QString LinkRefusedText = QStringLiteral("リンクのため更新しません！");

QString key(const QString& line)
{
    const QStringList f = platform::splitCommaText(line);
    // A line with fewer than two fields gets an empty key, which matches none of the keys compared
    // in RewriteUpdatedLines, so it is kept as it is.
    return f.size() >= 2 ? f[0] : QString();
}

// A name that may stand for a patron file: ASCII letters and digits only.
bool isIdComponent(const QString& id)
{
    // An empty ID would make the path name the folder itself.
    if (id.isEmpty()) return false;
    for (QChar c : id) {
        const ushort u = c.unicode();
        // Shutting out dots, slashes, backslashes and colons keeps the ID a single name inside its
        // folder. Full-width digits fail as well, which QChar::isDigit() would let through.
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) return false;
    }
    return true;
}

// A line that was read with bytes replaced would not be written back as it was.
bool readWithReplacements(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.contains(ReplacementCharacter)) return true;
    return false;
}

void setHistoryLine(QStringList& lines, int grade, int classNumber, int seat)
{
    const QString keyText = QString::number(grade + 10) + QLatin1Char(',');
    const QString history = keyText + QString::number(classNumber) + QLatin1Char(',') + QString::number(seat);
    for (QString& line : lines) {
        if (line.startsWith(keyText)) {
            line = history;
            // Only the first line of the key is replaced; without one the history goes to the end
            // of the file.
            return;
        }
    }
    lines << history;
}

qint64 addWithoutOverflow(qint64 a, qint64 b)
{
    // Stops at the largest value, since signed overflow is undefined in C++. The test compares
    // with max - b because a + b itself could overflow. Only a positive b is guarded, and the
    // caller adds positive numbers only.
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b) return std::numeric_limits<qint64>::max();
    return a + b;
}

QString positionText(int i)
{
    return QString::number(i);
}

void logFailure(const char* event, int position)
{
    // The position is the 0-based line position, the same number as in the result list; the event
    // tells the way, 204 for a folder and 205 for IDs.
    foundation::WriteOperationLog(7, QString::fromLatin1(event), QStringLiteral("712"),
                                  QStringLiteral("更新失敗"), positionText(position));
}

} // namespace

bool SaveUpdateMapping(const QStringList& cells)
{
    const QString host = platform::resolvePath(ColumnMappingFilePath);
    if (host.isEmpty()) return false;
    // Without the folder the write below fails.
    std::ignore = platform::makeFolders(host.left(host.lastIndexOf(QLatin1Char('/'))));
    // The file gets exactly UpdateItemCount lines, one per item: surplus cells are cut and missing
    // ones written as blank lines, so a line's position tells its item.
    QStringList lines = cells.mid(0, UpdateItemCount);
    while (lines.size() < UpdateItemCount)
        lines << QString();
    return platform::writeTextLines(host, lines) == platform::TextStatus::Ok;
}

bool LoadUpdateMapping(QStringList& lines)
{
    // Cleared before the path is resolved, so a failure there does not leave earlier lines with
    // the caller.
    lines.clear();
    const QString host = platform::resolvePath(ColumnMappingFilePath);
    if (host.isEmpty()) return false;
    return platform::readTextLines(host, lines) == platform::TextStatus::Ok;
}

QStringList FillEntranceYearFolders(const QStringList& folderList)
{
    // The by-ID way comes first, even when the list has no folder; of the folders only those
    // starting with S, the pupils' letter, are offered.
    QStringList ways{QStringLiteral("IDで更新")};
    for (const QString& entry : folderList)
        if (entry.startsWith(QLatin1Char('S'))) ways << entry;
    return ways;
}

void NormaliseUpdateName(UpdateRecord& record)
{
    // The standard name is derived from the name, so it is dropped here; BuildUpdateRecords sets
    // it again after this call.
    record.standardJoinedName.clear();
    QString first, second;
    FirstTwoNameParts(record.name, first, second);
    if (!first.isEmpty() && !second.isEmpty()) {
        // With two parts the name gets one full-width blank between them, whatever stood there,
        // and the joined name has none: parts AB and CD give the joined name ABCD.
        record.name = first + FullWidthBlank + second;
        record.joinedName = first + second;
    } else {
        // With a single part the name stays as it came. When the first part is empty, so is the
        // joined name, and MatchUpdateLineByName passes over the record.
        record.joinedName = first;
    }
}

UpdateRecord BuildUpdateRecord(const QString& line, const UpdateMapping& mapping, bool nameReplacement,
                               ImportSeparator separator)
{
    const QStringList fields = ImportLineFields(line, separator);
    // Mapped columns count from 1 and 0 or less means not mapped: 3 reads fields[2]. A line with
    // too few fields gives an empty text, as value() does not fail beyond the end.
    auto field = [&](int item) { return mapping[item] > 0 ? fields.value(mapping[item] - 1) : QString(); };
    UpdateRecord r;
    r.id = field(UpdateItemId);
    // Kept apart from the name because RewriteUpdatedLines writes this text to key 7, while the
    // normalised forms serve the matching.
    if (nameReplacement) r.rawName = field(UpdateItemName);
    if (mapping[UpdateItemReading] <= 0) {
        // Without a column of its own, the reading is taken out of the name field.
        r.name = TakeReadingFromName(field(UpdateItemName), r.reading);
    } else {
        r.name = field(UpdateItemName);
        r.reading = field(UpdateItemReading);
    }
    r.grade = field(UpdateItemGrade);
    r.classText = field(UpdateItemClass);
    r.seat = field(UpdateItemSeat);
    // Must follow the choice above, as it works on the name found there.
    NormaliseUpdateName(r);
    return r;
}

bool RewriteUpdatedLines(QStringList& lines, const UpdateRecord& record, bool nameReplacement)
{
    bool changed = false;
    // These three stay 0 unless both the record's field and the file's line exist; the history
    // below needs all of them.
    int grade = 0;
    int classNumber = 0;
    int seat = 0;
    for (QString& line : lines) {
        const QString k = key(line);
        // An empty field of the record keeps the file's line, so partial data does not erase
        // stored values.
        if (k == QLatin1String("4") && !record.grade.isEmpty()) {
            line = QStringLiteral("4,") + cleanKeyValue(record.grade);
            grade = platform::cAtoi(record.grade);
            // Tells that a line was set, not that its text differs: writing the same grade again
            // still counts as a change.
            changed = true;
        } else if (k == QLatin1String("5") && !record.classText.isEmpty()) {
            line = QStringLiteral("5,") + cleanKeyValue(record.classText);
            classNumber = platform::cAtoi(record.classText);
            changed = true;
        } else if (k == QLatin1String("6") && !record.seat.isEmpty()) {
            line = QStringLiteral("6,") + cleanKeyValue(record.seat);
            seat = platform::cAtoi(record.seat);
            changed = true;
        } else if (k == QLatin1String("7") && nameReplacement && !record.rawName.isEmpty()) {
            // Takes the name as imported; key 7 is touched only in a run with name replacement.
            line = QStringLiteral("7,") + cleanKeyValue(record.rawName);
            changed = true;
        }
    }
    // Keys 11 to 22 are the history of grades 1 to 12; any other grade would meet another key.
    if (grade >= 1 && grade <= MaxGrade && classNumber > 0 && seat > 0) {
        setHistoryLine(lines, grade, classNumber, seat);
        changed = true;
    }
    return changed;
}

QString UpdateClassText(const QString& classText)
{
    const foundation::ClassNameList& classes = foundation::session().classes;
    // Without a class list, or without a class, the text passes through unchanged.
    if (classText.isEmpty() || !classes.available()) return classText;
    int number = platform::cAtoi(classText);
    // Number 0 means the text gave no class number, so it is looked up as a class name; either way
    // the result is the label of the number.
    if (number == 0) number = ClassNumberByName(classText, classes.entries);
    return foundation::ClassLabelByNumber(number);
}

IdUpdate UpdatePatronById(const UpdateRecord& record, const QString& kind, const QString& yearPart,
                          bool nameReplacement, UpdateRun& run, bool* charactersReplaced)
{
    // Set first, so that each early return below leaves it false.
    if (charactersReplaced) *charactersReplaced = false;
    // Pupils are the default: year part 24 gives S24, and kind 2 turns it into T24, kind 3 into
    // E24.
    QString folder = QLatin1Char('S') + yearPart;
    if (kind == QLatin1String("2")) folder[0] = QLatin1Char('T');
    if (kind == QLatin1String("3")) folder[0] = QLatin1Char('E');
    const QString id = record.id;
    QString host;
    QString windowsPath;
    // Both parts are checked before a path is built. If one fails, host stays empty and the record
    // is reported below as having no file.
    if (isIdComponent(id) && isPatronFolderName(folder)) {
        windowsPath = platform::joinPath(patronFolderPath(folder), id);
        host = platform::resolvePath(windowsPath);
    }
    // Tested before the file is looked at or read, so a refused link is not reported as a missing
    // file.
    if (!host.isEmpty() && isLinkedPatronPath(host)) {
        run.resultList << LinkRefusedText + QStringLiteral(" id=") + id;
        return IdUpdate::NotWritten;
    }
    if (host.isEmpty() || !platform::fileExists(host)) {
        run.resultList << QStringLiteral("ユーザーファイル不在！ id=") + id;
        return IdUpdate::NoFile;
    }
    QStringList lines;
    std::ignore = platform::readTextLines(host, lines); // unreadable: no lines, told as blank
    if (lines.isEmpty()) {
        run.resultList << QStringLiteral("ユーザーファイル 空白！ id=") + id;
        return IdUpdate::Unreadable;
    }
    // Noted once the file has given lines, so it belongs to the run even when one of the later
    // steps turns it down.
    run.runFiles << windowsPath;
    // Writing such lines back would store the replacement characters in place of the original
    // bytes.
    if (readWithReplacements(lines)) {
        run.resultList << QStringLiteral("ユーザーファイル 文字不正！ id=") + id;
        return IdUpdate::Unreadable;
    }
    if (!RewriteUpdatedLines(lines, record, nameReplacement)) {
        run.resultList << QStringLiteral("利用者データ変更なし！ id=") + id;
        // UpdateRecordsById tells only Updated from the rest, so this counts as a failed line
        // there; the message carries the real reason.
        return IdUpdate::NoFile;
    }
    if (writeImportedPatronFile(host, lines) != ImportWriteResult::Written) {
        run.resultList << QStringLiteral("書込失敗！ id=") + id;
        return IdUpdate::NotWritten;
    }
    // Asked only after a successful write, since it describes what was stored.
    if (charactersReplaced) *charactersReplaced = importReplacesCharacters(lines);
    return IdUpdate::Updated;
}

NameCandidates MatchUpdateLineByName(const NameParts& stored, const QList<UpdateRecord>& records, int start,
                                     int end, bool variantMode, const QList<bool>& taken)
{
    NameCandidates out;
    const QString full = stored.fullName();
    // An empty part is never found.
    auto has = [](const QString& text, const QString& part) {
        // QString::contains() is true for an empty text, so without the first test a patron with
        // no given name would match each record on that part.
        return !part.isEmpty() && text.contains(part);
    };
    // `end` is inclusive, hence the - 1. With no records it becomes -1 and the loop does not run.
    end = qMin(end, int(records.size()) - 1);
    for (int j = qMax(start, 0); j <= end; ++j) {
        // Positions beyond the end of `taken` count as free, so an empty list leaves all records
        // open.
        if (j < taken.size() && taken[j]) continue;
        const UpdateRecord& r = records[j];
        if (r.joinedName.isEmpty()) continue;
        const bool standard = variantMode && !r.standardJoinedName.isEmpty();
        if (!full.isEmpty() && (r.joinedName == full || (standard && r.standardJoinedName == full))) {
            out.exact << j;
            // An exact hit is also listed as contained, which makes `contained` a superset of
            // `exact`.
            out.contained << j;
            continue;
        }
        // c is the whole name, b the family name, a the given name. Stored AB and CD against a
        // joined name ABxCD gives c false but a and b true, which is still a hit.
        bool c = has(r.joinedName, full);
        bool b = has(r.joinedName, stored.family);
        bool a = has(r.joinedName, stored.given);
        // The standard form is consulted only if the whole name was not found, and adds to what
        // the plain form gave.
        if (!c && standard) {
            c = has(r.standardJoinedName, full);
            b = b || has(r.standardJoinedName, stored.family);
            a = a || has(r.standardJoinedName, stored.given);
        }
        // A reading can stand in for each part separately: the family name may be found by its
        // characters and the given name by its reading.
        b = b || has(r.reading, stored.familyReading);
        a = a || has(r.reading, stored.givenReading);
        // One part alone is not enough, or people who share just a family name would become
        // candidates.
        if (c || (b && a)) out.contained << j;
    }
    return out;
}

namespace {

// Pairs patrons and records where each is the other's only candidate; a patron with several
// candidates, or whose only candidate another patron shares, is ambiguous.
void pairUnique(QList<FolderPatron>& patrons, const QList<int>& undecided, bool exact, QList<bool>& taken,
                QList<int>& ambiguous, int recordCount)
{
    // Counts for each record how many undecided patrons could take it. All claims must be counted
    // before the first decision, or the outcome would depend on the order of the patrons.
    QList<int> claims(recordCount, 0);
    auto candidatesOf = [&](const FolderPatron& p) {
        QList<int> c;
        for (int j : exact ? p.candidates.exact : p.candidates.contained)
            if (!taken[j]) c << j;
        return c;
    };
    for (int index : undecided)
        for (int j : candidatesOf(patrons[index]))
            ++claims[j];
    QList<int> matched;
    for (int index : undecided) {
        const QList<int> c = candidatesOf(patrons[index]);
        // A patron without a free candidate is neither matched nor ambiguous here.
        if (c.isEmpty()) continue;
        // If two patrons have record 4 as their only candidate, claims[4] is 2 and both become
        // ambiguous. A patron with candidates 4 and 5 also adds a claim to each, which blocks
        // another patron who has only record 4.
        if (c.size() == 1 && claims[c[0]] == 1) {
            patrons[index].match = c[0];
            matched << c[0];
        } else {
            ambiguous << index;
        }
    }
    // Marked after the loop because candidatesOf() reads `taken`; marking earlier would change the
    // candidates of patrons still to be decided.
    for (int j : matched)
        taken[j] = true;
}

} // namespace

bool StartPupilUpdate(const QStringList& lines, const PupilUpdateRequest& request, QString& folder,
                      QStringList& files)
{
    using foundation::WriteOperationLog;
    foundation::Prompter& user = foundation::Prompter::current();
    if (lines.isEmpty()) {
        user.showMessage(QStringLiteral("更新されたデータはありません！"));
        return false;
    }
    const QString root = platform::resolvePath(patronRootFolder());
    if (root.isEmpty() || !platform::folderExists(root)) {
        user.showMessage(QStringLiteral("KASIDASIフォルダーが見つかりません！"));
        return false;
    }
    // An empty folder name is the sign for the by-ID way; the later steps test the same field.
    const bool byId = request.folderName.isEmpty();
    if (byId) {
        WriteOperationLog(1, QStringLiteral("202"), QStringLiteral("110"), QStringLiteral("利用者更新・開始"),
                          QStringLiteral("IDで更新"));
    } else {
        // Only a pupil folder is listed. Any other name leaves `files` empty and is refused
        // further down with the message for a folder without patron files.
        if (isPatronFolderName(request.folderName) && request.folderName.startsWith(QLatin1Char('S'))) {
            folder = patronFolderPath(request.folderName);
            ListFolderFiles(folder, files);
        }
        // Through a linked folder the update would rewrite the files it points at.
        const QString host = platform::resolvePath(folder);
        if (!host.isEmpty() && platform::isSymbolicLink(host)) {
            user.showMessage(QStringLiteral("指定のフォルダーはリンクのため、更新できません！"));
            return false;
        }
        if (files.isEmpty()) {
            user.showMessage(QStringLiteral("指定のフォルダーに利用者ファイルはありません！"));
            return false;
        }
        WriteOperationLog(1, QStringLiteral("203"), QStringLiteral("111"), QStringLiteral("利用者更新・開始"),
                          QStringLiteral("氏名で更新"));
    }
    const UpdateMapping& m = request.mapping;
    struct Required
    {
        bool missing;
        const char* message;
    };
    // Name replacement can run without grade, class and seat, while the column that finds the
    // patron is needed in either case: the ID or the name.
    const Required required[] = {
        {byId && m[UpdateItemId] <= 0, "利用者｢ID｣データへの対応が指定されていません！"},
        {!byId && m[UpdateItemName] <= 0, "利用者｢氏名｣データへの対応が指定されていません！"},
        {!request.nameReplacement && m[UpdateItemGrade] <= 0,
         "利用者｢学年｣データへの対応が指定されていません！"},
        {!request.nameReplacement && m[UpdateItemClass] <= 0,
         "利用者｢組｣データへの対応が指定されていません！"},
        {!request.nameReplacement && m[UpdateItemSeat] <= 0,
         "利用者｢席｣データへの対応が指定されていません！"},
    };
    for (const Required& r : required) {
        // Stops at the first gap, so the user sees one message at a time, in the order of the
        // table.
        if (r.missing) {
            user.showMessage(QString::fromUtf8(r.message));
            return false;
        }
    }
    return true;
}

QList<UpdateRecord> BuildUpdateRecords(const QStringList& lines, const PupilUpdateRequest& request, int start,
                                       int end)
{
    const bool byId = request.folderName.isEmpty();
    // One record per line, even outside the range, so that a record's index equals its line
    // position; records outside the range stay empty.
    QList<UpdateRecord> records(lines.size());
    for (int i = start; i <= end; ++i) {
        UpdateRecord& r = records[i];
        r = BuildUpdateRecord(lines[i], request.mapping, request.nameReplacement, request.separator);
        // Must follow BuildUpdateRecord, which clears this field. The by-ID way does not compare
        // names and goes without it.
        if (!byId && request.variantMode && request.variants)
            r.standardJoinedName = StoreNameSearchKey(r.name, *request.variants);
    }
    return records;
}

void UpdateRecordsById(const QList<UpdateRecord>& records, int start, int end,
                       const PupilUpdateRequest& request, PupilUpdateResult& result)
{
    UpdateRun& run = result.run;
    for (int i = start; i <= end; ++i) {
        // A copy, as class text and ID are changed for this update only.
        UpdateRecord r = records[i];
        r.classText = UpdateClassText(r.classText);
        if (request.addedNumber > 0)
            r.id = QString::number(addWithoutOverflow(platform::cAtoll(r.id), request.addedNumber));
        BarcodeIdParts parts;
        const int kind = ParsePatronBarcodeId(request.barcodeMode, r.id, parts, request.layout);
        // Judged on the ID after the addition. Kinds other than 1 and 2 are refused, and so is an
        // ID that parses but does not have the form of the barcode mode.
        if ((kind != 1 && kind != 2) || !isBarcodeIdForm(request.barcodeMode, r.id, request.layout)) {
            run.resultList << QStringLiteral("不正ID！ n=") + positionText(i);
            result.status[i] = LineStatus::Refused;
            continue;
        }
        bool replaced = false;
        // UpdatePatronById adds its own line with the reason, so a failed record usually shows two
        // lines: the reason by ID, then the failure by position.
        if (UpdatePatronById(r, QString::number(kind), parts.entranceYear, request.nameReplacement, run,
                             &replaced) == IdUpdate::Updated) {
            result.status[i] = LineStatus::Updated;
            run.resultList << QStringLiteral("更新成功　 n=") + positionText(i);
            if (replaced) run.resultList << replacedCharactersLine(r.id);
            ++run.updated;
        } else {
            result.status[i] = LineStatus::Failed;
            run.resultList << QStringLiteral("更新失敗！ n=") + positionText(i);
            logFailure("205", i);
        }
    }
}

QList<FolderPatron> ReadFolderPatrons(const QString& folder, const QStringList& files,
                                      const QList<UpdateRecord>& records, int start, int end,
                                      bool variantMode, UpdateRun& run, QList<int>& readable)
{
    const QString hostFolder = platform::resolvePath(folder);
    QList<FolderPatron> patrons;
    // Each file gets an entry, also one that cannot be used, so an index into `patrons` equals the
    // file's position in the folder list.
    for (int k = 0; k < files.size(); ++k) {
        FolderPatron p;
        p.position = k;
        p.windowsPath = platform::joinPath(folder, files[k]);
        p.hostPath = hostFolder + QLatin1Char('/') + files[k];
        p.id = files[k];
        // Tested before the file is opened, so nothing is read through a link; without candidates
        // the entry stays out of the pairing.
        if (platform::isSymbolicLink(p.hostPath)) {
            run.resultList << LinkRefusedText + QLatin1Char(' ') + p.windowsPath;
            patrons << p;
            continue;
        }
        if (!platform::fileExists(p.hostPath)) {
            run.resultList << QStringLiteral("ユーザーファイル不在！ ") + p.windowsPath;
            patrons << p;
            continue;
        }
        // An unreadable file has no lines, so no name to take.
        std::ignore = platform::readTextLines(p.hostPath, p.lines);
        // A result other than 0 means that no name was obtained; the patron then stays out of
        // `readable` and cannot claim a record.
        if (SplitPendingName(p.lines, p.name) != 0) {
            run.resultList << QStringLiteral("氏名取得失敗！ n=") + positionText(k);
        } else if (parsePatronRecord(p.lines, 0, false).text(KeyState) != PatronStateDeleted) {
            // Reached for patrons not marked deleted. A deleted one is passed over without a
            // message and cannot make another patron's match ambiguous.
            p.candidates = MatchUpdateLineByName(p.name, records, start, end, variantMode);
            // Taken before the entry is appended below, so the size is the index it will get.
            readable << int(patrons.size());
        }
        patrons << p;
    }
    return patrons;
}

QList<int> PairFolderPatrons(QList<FolderPatron>& patrons, const QList<int>& readable, int recordCount)
{
    // Exact names first, then names that the line's name holds.
    QList<bool> taken(recordCount, false);
    QList<int> ambiguous;
    pairUnique(patrons, readable, true, taken, ambiguous, recordCount);
    QList<int> rest;
    // Patrons with an exact candidate do not enter the second round, even if the first left them
    // ambiguous; they get no weaker match and are not listed as ambiguous twice.
    for (int index : readable)
        if (patrons[index].candidates.exact.isEmpty()) rest << index;
    // A record that one patron's exact name claims is not given to another's partial name.
    for (int index : readable)
        for (int j : patrons[index].candidates.exact)
            taken[j] = true;
    // If record 2 is one patron's exact name and another patron has 2 and 3 as contained names, 2
    // is taken by now and the other is paired with 3, provided nobody else claims it.
    pairUnique(patrons, rest, false, taken, ambiguous, recordCount);
    return ambiguous;
}

QStringList WriteFolderPatrons(QList<FolderPatron>& patrons, const QList<int>& ambiguous,
                               const QList<UpdateRecord>& records, bool nameReplacement,
                               PupilUpdateResult& result)
{
    UpdateRun& run = result.run;
    QStringList replacedIds(records.size()); // by record: the patron whose characters were replaced
    for (int index = 0; index < patrons.size(); ++index) {
        FolderPatron& p = patrons[index];
        // Here n is the file's position in the folder, whereas ReportFolderLines writes line
        // positions under the same label.
        if (ambiguous.contains(index)) {
            run.resultList << QStringLiteral("氏名該当複数！ n=") + positionText(p.position);
            continue;
        }
        // Patrons without a match leave no message; a line that found no patron is reported later
        // as failed.
        if (p.match < 0) continue;
        UpdateRecord r = records[p.match];
        r.classText = UpdateClassText(r.classText);
        if (readWithReplacements(p.lines)) {
            run.resultList << QStringLiteral("ユーザーファイル 文字不正！ n=") + positionText(p.position);
            continue;
        }
        // Changes p.lines in place, so the write and the character check below work on the new
        // text.
        if (!RewriteUpdatedLines(p.lines, r, nameReplacement)) {
            run.resultList << QStringLiteral("利用者データ変更なし！ n=%1/%2").arg(p.position).arg(p.match);
            continue;
        }
        if (writeImportedPatronFile(p.hostPath, p.lines) != ImportWriteResult::Written) {
            run.resultList << QStringLiteral("書込失敗！ n=") + positionText(p.position);
            continue;
        }
        // Set only after the file was written. The exits above leave the line's status alone, and
        // ReportFolderLines turns that into a failure.
        result.status[p.match] = LineStatus::Updated;
        if (importReplacesCharacters(p.lines)) replacedIds[p.match] = p.id;
        ++run.updated;
    }
    // Lists all files of the folder, changed or not, unlike the by-ID way, which notes only files
    // that gave lines.
    for (const FolderPatron& p : patrons)
        run.runFiles << p.windowsPath;
    return replacedIds;
}

void ReportFolderLines(int start, int end, const QStringList& replacedIds, PupilUpdateResult& result)
{
    UpdateRun& run = result.run;
    for (int i = start; i <= end; ++i) {
        if (result.status[i] == LineStatus::Updated) {
            run.resultList << QStringLiteral("更新成功　 n=") + positionText(i);
            if (!replacedIds[i].isEmpty()) run.resultList << replacedCharactersLine(replacedIds[i]);
        } else {
            // Covers lines without a matching patron as well as lines whose file could not be
            // updated. Lines outside the range keep Untouched.
            result.status[i] = LineStatus::Failed;
            run.resultList << QStringLiteral("更新失敗！ n=") + positionText(i);
            logFailure("204", i);
        }
    }
}

PupilUpdateResult RunPupilUpdate(const QStringList& lines, const PupilUpdateRequest& request)
{
    PupilUpdateResult result;
    QString folder;
    QStringList files;
    if (!StartPupilUpdate(lines, request, folder, files)) return result;
    result.ran = true;
    // One status per line of the input, not per line of the range, because the later steps index
    // it by line position.
    result.status = QList<LineStatus>(lines.size(), LineStatus::Untouched);

    const int start = qMax(request.startLine, 0);
    // The end is inclusive: with 100 lines and a requested end of 500 it becomes 99. If the start
    // lies behind it, the loops do nothing and the run ends with no updates.
    const int end = std::min({request.endLine, int(lines.size()) - 1, LastLinePosition});
    const QList<UpdateRecord> records = BuildUpdateRecords(lines, request, start, end);
    if (request.folderName.isEmpty()) {
        UpdateRecordsById(records, start, end, request, result);
    } else {
        QList<int> readable;
        QList<FolderPatron> patrons =
            ReadFolderPatrons(folder, files, records, start, end, request.variantMode, result.run, readable);
        // All files have been read by now and all pairs are settled before WriteFolderPatrons
        // starts, since a match depends on the claims of the other patrons.
        const QList<int> ambiguous = PairFolderPatrons(patrons, readable, int(records.size()));
        const QStringList replacedIds =
            WriteFolderPatrons(patrons, ambiguous, records, request.nameReplacement, result);
        ReportFolderLines(start, end, replacedIds, result);
    }
    // Logged for both ways once the run is through, with the number of files written, which may be
    // 0.
    foundation::WriteOperationLog(1, QStringLiteral("206"), QStringLiteral("112"),
                                  QStringLiteral("利用者更新・終了"), QString::number(result.run.updated));
    return result;
}

void ShowRunFiles(PatronList& list, const QStringList& runFiles)
{
    // Emptied first, because files skipped below write nothing and their rows would otherwise keep
    // old texts.
    for (int row = 0; row <= LastRunRow; ++row)
        for (int c = 0; c <= ColAccount; ++c)
            list.setCell(row, c, QString());
    const int keys[] = {KeyId, KeyName, KeyGrade, KeyClass, KeySeat};
    // The file's position is also its row, so a skipped file leaves an empty row and the others
    // keep their numbers. Files beyond row 4999 are not shown.
    for (int k = 0; k < runFiles.size() && k <= LastRunRow; ++k) {
        const QString host = platform::resolvePath(runFiles[k]);
        QStringList lines;
        // The list of a folder run also holds links, which the update refused; they are not read
        // here either.
        if (host.isEmpty() || isLinkedPatronPath(host) ||
            platform::readTextLines(host, lines) != platform::TextStatus::Ok || lines.isEmpty())
            continue;
        list.setCell(k, ColNumber, QString::number(k + 1));
        for (int column = 1; column <= 5; ++column) {
            // Columns 1 to 5 are ID, name, grade, class and seat, in the order of `keys`, so
            // column 3 takes keys[2], the grade.
            const QString wanted = QString::number(keys[column - 1]);
            for (const QString& line : lines) {
                const QStringList f = platform::splitCommaText(line);
                if (f.size() >= 2 && f[0] == wanted) {
                    list.setCell(k, column, f[1]);
                    // The first line of a key wins here, whereas ReadPatronSummary lets the last
                    // one win.
                    break;
                }
            }
        }
    }
}

} // namespace patrons
