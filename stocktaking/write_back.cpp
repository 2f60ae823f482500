/*
 * Records a missing or found state for listed items in two places: the state field of their long
 * and short text records, and their registration flag. RecordItemStates drives it: the lines are
 * parsed, the affected block files are copied, and WriteBackItemStates goes through the items
 * unless a copy failed. For each item it rewrites the long record, then the short one, and sets
 * the flag last, so that within a pass the flag does not run ahead of the records. Results come
 * back as codes and counts, and failed items also go to the operation log.
 */
#include "stocktaking/write_back.h"

#include "foundation/lock/lock_file.h"
#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "stocktaking/preparation.h"
#include "stocktaking_run/run_core.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <initializer_list>
#include <optional>

namespace stocktaking {

namespace {

using holdings::BlockKind;

// Changes the state field in the text, or returns the reason why not. The early returns come
// first, so after them a text for RecordMissing holds no ",$U2" and one for RecordFound no ",$U0";
// that is why the normal and missing branches need not look at the mode.
StateRewrite rewriteState(QString& t, int mode, bool excludeWithdrawn,
                          std::initializer_list<const char16_t*> places)
{
    const qsizetype normal = t.indexOf(u",$U0");
    const qsizetype withdrawn = t.indexOf(u",$U1");
    const qsizetype missing = t.indexOf(u",$U2");
    if (withdrawn >= 0 && excludeWithdrawn) return StateRewrite::WithdrawnExcluded;
    if (missing >= 0 && mode == RecordMissing) return StateRewrite::AlreadyMissing;
    if (normal >= 0 && mode == RecordFound) return StateRewrite::AlreadyNormal;
    // The digit after ",$U" of the first occurrence of the pattern that applies.
    if (normal >= 0) {
        // ",$U" is three characters long, so the digit stands at the match plus 3: a field found
        // at 40 has its digit at 43. Overwriting it keeps the length of the text.
        t[normal + 3] = QLatin1Char('2');
        return StateRewrite::Changed;
    }
    if (missing >= 0) {
        t[missing + 3] = QLatin1Char('0');
        return StateRewrite::Changed;
    }
    if (withdrawn >= 0) {
        // Reached only when excludeWithdrawn is false; a withdrawn item then takes the requested
        // state like the others.
        t[withdrawn + 3] = mode == RecordFound ? QLatin1Char('0') : QLatin1Char('2');
        return StateRewrite::Changed;
    }
    if (mode == RecordFound) return StateRewrite::NoStateField;
    // The list is an order of preference, not of position: the first pattern found anywhere wins
    // and the new field goes in front of it. With ",$T" at 20 and ",$v" at 12, a long record gets
    // ",$U2" at 20. The text grows by four characters, which can make it too long to write.
    for (const char16_t* place : places) {
        const qsizetype at = t.indexOf(QStringView(place));
        if (at >= 0) {
            t.insert(at, QStringLiteral(",$U2"));
            return StateRewrite::Changed;
        }
    }
    return StateRewrite::NoPlaceForState;
}

// The existing block file of a kind, matched ignoring case; empty when there is none.
QString existingBlock(BlockKind kind, int block)
{
    return holdings::BlockFolder(kind).existingPath(block);
}

// Takes the block's lock when the exclusive level asks for one: false when it was not obtained.
bool lockWhenAsked(std::optional<foundation::LockHolder>& lock, BlockKind kind, int block)
{
    // Up to level 2 no lock is taken and the optional stays empty. From 3 on the holder lives in
    // the caller's variable, so it lasts through the caller's read and write.
    if (foundation::session().system.exclusiveLevel <= 2) return true;
    lock.emplace(holdings::blockLockName(kind, block), foundation::session().terminal.terminalNumber);
    return lock->held();
}

// The number and the text are checked before any file is opened, so NotAnItem and TextTooLong mean
// that the block file is unchanged. A lock that was not obtained is reported as NotWritten.
WriteResult writeTextRecord(BlockKind kind, const holdings::TextRecordKind& record, int number,
                            const QString& text)
{
    if (!holdings::isRegistrationNumber(number)) return WriteResult::NotAnItem;
    const QByteArray bytes = holdings::writtenTextRecord(record, number, TrimmedRecordText(text));
    if (bytes.isEmpty()) return WriteResult::TextTooLong;
    const int block = holdings::blockOf(number);
    const QString path = existingBlock(kind, block);
    if (path.isEmpty()) return WriteResult::NoBlockFile;
    std::optional<foundation::LockHolder> lock;
    if (!lockWhenAsked(lock, kind, block)) return WriteResult::NotWritten;
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return WriteResult::CannotOpen;
    // Records have a fixed size, so slot times size is the position: with records of 1000 bytes,
    // slot 5 starts at 5000. The write counts only once sync has succeeded too.
    if (file.write(qint64(holdings::slotOf(number)) * record.bytes(), bytes) != platform::RecordStatus::Ok ||
        !file.sync())
        return WriteResult::NotWritten;
    return WriteResult::Written;
}

// The block and slot fields of a missing line agree with its number.
bool agrees(const QStringList& elements, int number)
{
    if (!holdings::isRegistrationNumber(number)) return false;
    bool blockOk = false, slotOk = false;
    // The caller must have checked that there are three fields. A failed conversion yields 0, so
    // the ok flags are needed to keep bad text from passing as a real 0.
    const int block = elements[1].trimmed().toInt(&blockOk);
    // The third field is the slot minus one: an item in slot 5 must carry 4.
    const int slotMinusOne = elements[2].trimmed().toInt(&slotOk);
    return blockOk && slotOk && block == holdings::blockOf(number) &&
           slotMinusOne == holdings::slotOf(number) - 1;
}

// One record of an item: what it holds after this pass.
enum class RecordOutcome { NoFile, Holds, Written, Skipped, Failed, Refused };

// `failure` is set when the outcome is Failed or Refused.
RecordOutcome writeBackRecord(BlockKind kind, int number, int mode, bool excludeWithdrawn,
                              ItemFailureResult& failure)
{
    QString text;
    const BiblioRead read =
        kind == BlockKind::Long ? ReadBsyosiRecord(number, text) : ReadLsyosiRecord(number, text);
    // A kind without a block file has nothing to rewrite and does not hold the item back; any
    // other read failure does.
    if (read == BiblioRead::NoBlockFile) return RecordOutcome::NoFile;
    if (read != BiblioRead::Read) {
        failure = WriteResult::NotRead;
        return RecordOutcome::Failed;
    }
    const StateRewrite r = kind == BlockKind::Long ? RewriteBsyosiState(text, mode, excludeWithdrawn)
                                                   : RewriteLsyosiState(text, mode, excludeWithdrawn);
    switch (r) {
    case StateRewrite::Changed:
        break;
    case StateRewrite::AlreadyMissing:
    case StateRewrite::AlreadyNormal:
    case StateRewrite::NoStateField: // a record without a state field is normal
        return RecordOutcome::Holds;
    // Skipped is kept apart from Holds because the record is not in the wanted state, so the flag
    // must not follow it.
    case StateRewrite::WithdrawnExcluded:
        return RecordOutcome::Skipped;
    // NoPlaceForState ends here: the text offers nowhere to put the field.
    default:
        failure = r;
        return RecordOutcome::Refused;
    }
    const WriteResult w =
        kind == BlockKind::Long ? WriteBsyosiRecord(number, text) : WriteLsyosiRecord(number, text);
    if (w == WriteResult::Written) return RecordOutcome::Written;
    failure = w;
    // A text that is too long counts as refused, which stops the item; a file or lock failure
    // still lets the other record be tried.
    return w == WriteResult::TextTooLong ? RecordOutcome::Refused : RecordOutcome::Failed;
}

// A file exactly 60 seconds old is still kept; deletion starts at 61.
constexpr qint64 kCrashedBackupSeconds = 60;

// Deletes from `folder` the temporaries that cut-off copies of the `blocks` left: regular files
// ".<stem><block>-<stamp>.<suffix>.tmp" last written more than a minute ago (a copy being written
// now is younger). The stamp differs from pass to pass, so no later copy replaces them. The folder
// is listed once for all the blocks of a pass.
void removeCrashedBackupTemporaries(const QString& folder, const QString& stem, const QSet<int>& blocks)
{
    if (folder.isEmpty() || blocks.isEmpty()) return;
    const QDateTime now = platform::Clock::current().now();
    const QDir dir(folder, QStringLiteral("*.tmp"), QDir::NoSort,
                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : dir.entryInfoList()) {
        const QString name = entry.fileName();
        if (!platform::isReplaceTemporary(name) || !entry.isFile() || entry.isSymLink()) continue;
        // The name is taken apart from the outside: with S for the run stamp, ".BSYOSIn12-S.x.tmp"
        // becomes "BSYOSIn12-S.x", then "BSYOSIn12-S", and after the stem "12-S".
        const QStringView inner = QStringView(name).mid(1).chopped(4); // <target>.<suffix>
        const QStringView target = inner.left(inner.lastIndexOf(QLatin1Char('.')));
        if (!target.startsWith(stem, Qt::CaseInsensitive)) continue;
        const QStringView rest = target.mid(stem.size()); // <block>-<stamp>
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        // Needs at least one character before the dash and a run stamp after it, so other files
        // that begin with the stem are left alone.
        if (dash < 1 || !stocktaking_run::isRunStamp(rest.mid(dash + 1))) continue;
        bool ok = false;
        const int block = rest.left(dash).toInt(&ok);
        // Turning the number back into text rejects forms such as "012", which the copies' names
        // do not use. Blocks outside this pass are left too.
        if (!ok || QString::number(block) != rest.left(dash) || !blocks.contains(block)) continue;
        // The result of the removal is not checked: a temporary that stays does not count as a
        // backup failure.
        if (entry.lastModified().secsTo(now) > kCrashedBackupSeconds) QFile::remove(entry.absoluteFilePath());
    }
}

// The detail text is the six-digit number, a comma and the failure code, so an entry can be traced
// to its item.
void logFailure(const ItemFailure& failure)
{
    foundation::WriteOperationLog(6, QStringLiteral("112"), QStringLiteral("012"),
                                  QStringLiteral("書誌の状態を記録できませんでした"),
                                  holdings::sixDigits(failure.number) + QLatin1Char(',') +
                                      QString::number(failureCode(failure.result)));
}

} // namespace

// Turns whichever result enum the variant holds into its integer; the number alone no longer tells
// which enum it came from.
int failureCode(const ItemFailureResult& result)
{
    return std::visit([](auto r) { return int(r); }, result);
}

// The last pattern, ",$", matches the start of any field, so NoPlaceForState is returned only for
// a text without one.
StateRewrite RewriteBsyosiState(QString& text, int mode, bool excludeWithdrawn)
{
    return rewriteState(text, mode, excludeWithdrawn, {u",$T", u",$v", u",$"});
}

// Differs from the long form only in the preferred places: ",$q" is tried first, and ",$v" only
// after ",$b" and ",$M".
StateRewrite RewriteLsyosiState(QString& text, int mode, bool excludeWithdrawn)
{
    return rewriteState(text, mode, excludeWithdrawn, {u",$q", u",$b", u",$M", u",$v", u",$"});
}

// Strips carriage returns, line feeds and ASCII spaces from the end only: "AB C \r\n" becomes "AB
// C", and a text of nothing else becomes empty. Tabs and full-width spaces stay.
QString TrimmedRecordText(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\r') || text[end - 1] == QLatin1Char('\n') ||
                       text[end - 1] == QLatin1Char(' ')))
        --end;
    return text.left(end);
}

WriteResult WriteBsyosiRecord(int number, const QString& text)
{
    return writeTextRecord(BlockKind::Long, holdings::kBsyosi, number, text);
}

WriteResult WriteLsyosiRecord(int number, const QString& text)
{
    return writeTextRecord(BlockKind::Short, holdings::kLsyosi, number, text);
}

// Written means that the flag holds the wanted state, whether or not this call put it there. The
// optional changed tells the two apart: it is true only after a completed write.
WriteResult WriteRegistrationState(int number, int mode, bool excludeWithdrawn, bool* changed)
{
    if (changed) *changed = false;
    if (!holdings::isRegistrationNumber(number)) return WriteResult::NotAnItem;
    const int block = holdings::blockOf(number);
    const QString path = existingBlock(BlockKind::Flags, block);
    if (path.isEmpty()) return WriteResult::NoBlockFile;
    std::optional<foundation::LockHolder> lock;
    if (!lockWhenAsked(lock, BlockKind::Flags, block)) return WriteResult::NotWritten;
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return WriteResult::CannotOpen;
    const qint64 offset = qint64(holdings::slotOf(number)) * holdings::HoldingsFlagRecord::kSize;
    QByteArray record;
    if (file.read(offset, holdings::HoldingsFlagRecord::kSize, record) != platform::RecordStatus::Ok)
        return WriteResult::CannotOpen;
    const int state = holdings::flagStateAt(record.constData(), 0);
    // Comes before the mode is looked at, so with the option set a withdrawn item keeps its flag
    // in both modes.
    if (excludeWithdrawn && state == holdings::Withdrawn) return WriteResult::FlagWithdrawn;
    int8_t next = holdings::Missing;
    if (mode == RecordFound) {
        // Found again: a missing item, or a withdrawn one the option lets through; never an empty
        // slot or a discarded item.
        if (state == holdings::Registered) return WriteResult::Written;
        if (state != holdings::Missing && state != holdings::Withdrawn) return WriteResult::FlagKept;
        next = holdings::Registered;
    }
    if (state == next) return WriteResult::Written; // nothing to write
    // The whole record was read and goes back with one byte changed, so its other fields survive.
    record[holdings::HoldingsFlagRecord::kStateOffset] = char(next);
    if (file.write(offset, record) != platform::RecordStatus::Ok || !file.sync())
        return WriteResult::NotWritten;
    if (changed) *changed = true;
    return WriteResult::Written;
}

// Lines that do not split into exactly three fields are dropped. Those whose fields disagree are
// kept with valid false, so that the write-back can report them as failures.
QList<ListedItem> ListedItems(const QStringList& shown)
{
    QList<ListedItem> items;
    for (const QString& line : shown) {
        const QStringList elements = platform::splitCommaText(line);
        if (elements.size() != 3) continue;
        ListedItem item;
        item.line = line;
        item.number = platform::cAtoi(elements[0]);
        item.valid = agrees(elements, item.number);
        items << item;
    }
    return items;
}

// Copies the long and short block files of the valid items; the flag files are not copied. Each
// block is taken once, in the order it first appears: items in blocks 7, 3 and 7 give 7, then 3.
BackupResult BackupBiblioBlocks(const QStringList& shown, QStringList* failed)
{
    QList<int> blocks;
    QSet<int> seen;
    for (const ListedItem& item : ListedItems(shown)) {
        if (!item.valid) continue;
        const int b = holdings::blockOf(item.number);
        if (!seen.contains(b)) {
            seen.insert(b);
            blocks << b;
        }
    }
    if (blocks.isEmpty()) return BackupResult::NoBlock;
    stocktaking_run::RunCore core(stocktaking_run::RunVariant::Management);
    // The stamp is made once, so all copies of a pass carry the same one.
    core.MakeTimeStamps();
    const QString stamp = core.stamps().runStamp;
    struct Kind
    {
        BlockKind kind;
        const char* folder;
        const char* stem;
    };
    // Each source below keeps a pointer into this table, so the table has to outlive the list of
    // sources.
    static constexpr Kind kinds[2] = {{BlockKind::Long, "\\WDORVADAT\\BKup\\ZBDATA41", "BSYOSIn"},
                                      {BlockKind::Short, "\\WDORVADAT\\BKup\\ZLDATA41", "LSYOSIn"}};
    // The existing block files of the list, block by block; nothing is kept of a block file that
    // does not exist.
    struct Source
    {
        int block;
        const Kind* kind;
        QString path;
    };
    QList<Source> sources;
    // Holds, for each kind, the blocks that have a file, so the clean-up considers just the blocks
    // this pass is about to copy.
    QSet<int> copied[2];
    for (const int b : blocks) {
        for (int i = 0; i < 2; ++i) {
            const QString path = existingBlock(kinds[i].kind, b);
            if (path.isEmpty()) continue;
            sources.append({b, &kinds[i], path});
            copied[i].insert(b);
        }
    }
    for (int i = 0; i < 2; ++i)
        removeCrashedBackupTemporaries(platform::resolvePath(QString::fromLatin1(kinds[i].folder)),
                                       QString::fromLatin1(kinds[i].stem), copied[i]);
    QStringList failures;
    // Every source is tried even after a failure, so the caller can name all the copies that could
    // not be made.
    for (const Source& source : sources) {
        const QString name = QString::fromLatin1(source.kind->folder) + QLatin1Char('\\') +
                             QString::fromLatin1(source.kind->stem) + QString::number(source.block) +
                             QLatin1Char('-') + stamp;
        const QString copy = platform::resolvePath(name);
        QByteArray bytes;
        auto r = platform::readWholeFile(source.path, bytes);
        // An unresolved target becomes a write failure here instead of reaching createNewFile as
        // an empty path.
        if (r == platform::FileStatus::Ok)
            r = copy.isEmpty() ? platform::FileStatus::WriteFailed : platform::createNewFile(copy, bytes);
        // A copy of that name already holds the block as it was before an earlier pass.
        if (r != platform::FileStatus::Ok && r != platform::FileStatus::Exists) failures << name;
    }
    if (failed) *failed = failures;
    return failures.isEmpty() ? BackupResult::Done : BackupResult::Failed;
}

// Each listed item ends in exactly one place: written, unchanged or failures. An item listed twice
// and written the first time holds the state by then, so it counts as unchanged the second time.
WriteBackOutcome WriteBackItemStates(const QStringList& shown, int mode, bool excludeWithdrawn)
{
    WriteBackOutcome outcome;
    for (const ListedItem& item : ListedItems(shown)) {
        const int n = item.number;
        if (!item.valid) {
            outcome.failures << ItemFailure{n, WriteResult::NotAnItem};
            logFailure(outcome.failures.last());
            continue;
        }
        // allHold says that no record stands in the way of the flag, changed that at least one was
        // rewritten, and refused that the item stops at once.
        bool allHold = true, changed = false, refused = false;
        std::optional<ItemFailureResult> failure;
        for (const BlockKind kind : {BlockKind::Long, BlockKind::Short}) {
            ItemFailureResult f;
            // NoFile leaves allHold true, so an item with neither text block file still gets its
            // flag.
            switch (writeBackRecord(kind, n, mode, excludeWithdrawn, f)) {
            case RecordOutcome::NoFile:
            case RecordOutcome::Holds:
                break;
            case RecordOutcome::Written:
                changed = true;
                break;
            case RecordOutcome::Skipped:
                allHold = false;
                break;
            case RecordOutcome::Failed:
                allHold = false;
                // The first failure is kept: when the long record cannot be written and the short
                // one is refused as well, the long one's code is reported.
                if (!failure) failure = f;
                break;
            case RecordOutcome::Refused:
                allHold = false;
                refused = true;
                if (!failure) failure = f;
                break;
            }
            // Nothing more of an item whose record was refused is written.
            if (refused) break;
        }
        // The flag follows records that hold the state, also when they held it before this pass:
        // a pass cut off between an item's records and its flag is mended by the next one.
        if (!failure && allHold) {
            bool flagChanged = false;
            const WriteResult r = WriteRegistrationState(n, mode, excludeWithdrawn, &flagChanged);
            // Records that already held the state with a flag that did not still count as written.
            // If a record changed but the flag was kept, or excluded as withdrawn, neither count
            // fits and the result becomes the failure.
            if (r == WriteResult::Written && (changed || flagChanged))
                ++outcome.written;
            else if (!changed && (r == WriteResult::Written || r == WriteResult::FlagWithdrawn ||
                                  r == WriteResult::FlagKept))
                ++outcome.unchanged;
            else
                failure = r;
        } else if (!failure && changed) {
            failure = StateRewrite::WithdrawnExcluded; // one record written, the other kept as withdrawn
        } else if (!failure) {
            ++outcome.unchanged; // already in the state, or withdrawn and excluded
        }
        // A failure does not undo a record already rewritten for the item; the copies made by
        // BackupBiblioBlocks are where its earlier text remains.
        if (failure) {
            outcome.failures << ItemFailure{n, *failure};
            logFailure(outcome.failures.last());
        }
    }
    return outcome;
}

// The outcome is cleared before anything can fail, so a failed backup leaves zero counts and not
// those of an earlier pass. NoBlock goes on: no line was valid then, so the pass rewrites nothing
// and just reports the lines that disagree.
BackupResult RecordItemStates(const QStringList& shown, int mode, bool excludeWithdrawn,
                              WriteBackOutcome& outcome, QStringList& backupFailures)
{
    outcome = WriteBackOutcome();
    const BackupResult backup = BackupBiblioBlocks(shown, &backupFailures);
    if (backup == BackupResult::Failed) return backup;
    outcome = WriteBackItemStates(shown, mode, excludeWithdrawn);
    return backup;
}

// The written count is shown even when it is 0, the other two only above 0: 5 written, 2 unchanged
// and no failures give the 5 and the 2 without a failure line.
QString writeBackMessage(const WriteBackOutcome& outcome)
{
    QString text = QStringLiteral("記録しました。\n記録した資料：%1 件").arg(outcome.written);
    if (outcome.unchanged > 0)
        text += QStringLiteral("\n記録済みまたは対象外の資料：%1 件").arg(outcome.unchanged);
    if (!outcome.failures.isEmpty())
        text += QStringLiteral("\n記録できなかった資料：%1 件（登録番号は操作ログにあります）")
                    .arg(outcome.failures.size());
    return text;
}

} // namespace stocktaking
