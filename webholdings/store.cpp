#include "webholdings/store.h"

#include "foundation/lock/lock_file.h"
#include "foundation/session.h"
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <tuple>

namespace webholdings {

namespace {

// The lines of a file without their line ends; a final line end adds no empty line.
QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

// The fields a line is matched by: key, holding and school.
QByteArray matchOf(const QByteArray& line)
{
    const qsizetype first = line.indexOf(',');
    const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
    const qsizetype third = second < 0 ? -1 : line.indexOf(',', second + 1);
    return third < 0 ? line : line.left(third);
}

// A store file holds whole lines: a download that ends inside one was cut off.
bool endsInsideALine(const QByteArray& file)
{
    return !file.isEmpty() && !file.endsWith('\n');
}

// How often a file that takes the name while ours stands aside is merged with ours again.
constexpr int kMergeTries = 3;

} // namespace

QByteArray MergeStoreLine(const QByteArray& file, const QString& line, const QString& match)
{
    const QByteArray lineBytes = platform::encodeCp932(line);
    const QByteArray matchBytes = platform::encodeCp932(match);
    QList<QByteArray> lines = linesOf(file);
    bool replaced = false;
    for (QByteArray& l : lines) {
        if (l.contains(matchBytes)) {
            l = lineBytes;
            replaced = true;
            break;
        }
    }
    if (!replaced) lines << lineBytes;
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

QByteArray MergeMissingLines(const QByteArray& standing, const QByteArray& ours, const QString& line,
                             const QString& match)
{
    QList<QByteArray> lines = linesOf(standing);
    for (const QByteArray& l : linesOf(ours)) {
        const QByteArray key = matchOf(l);
        if (std::none_of(lines.cbegin(), lines.cend(), [&](const QByteArray& s) { return s.contains(key); }))
            lines << l;
    }
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return MergeStoreLine(out, line, match);
}

bool StoreHoldsLine(const QByteArray& file, const QString& line)
{
    return linesOf(file).contains(platform::encodeCp932(line));
}

StoreMerge MergeOnSharedDrive(const QString& path, const QString& line, const QString& match)
{
    const QString host = platform::resolvePath(path);
    if (host.isEmpty()) return StoreMerge::NotMerged;
    QByteArray current;
    const auto read = platform::readWholeFile(host, current);
    if (read != platform::FileStatus::Ok && read != platform::FileStatus::Missing)
        return StoreMerge::NotMerged;
    if (read == platform::FileStatus::Missing) current.clear();
    return platform::replaceFile(host, MergeStoreLine(current, line, match)) == platform::FileStatus::Ok
               ? StoreMerge::Merged
               : StoreMerge::NotMerged;
}

StoreMerge MergeThroughFtp(platform::FtpSession& ftp, const QString& path, const QString& line,
                           const QString& match, QString* keptTemporary, QString* cutFile)
{
    if (keptTemporary) keptTemporary->clear();
    if (cutFile) cutFile->clear();
    // A download is taken whole on the server's word of its length, else on its closing reply and
    // its last line end.
    const auto download = [&](QByteArray& bytes) {
        bool lengthTold = false;
        const auto got = ftp.get(path, bytes, &lengthTold);
        if (got == platform::NetStatus::Ok && !lengthTold && endsInsideALine(bytes)) {
            bytes.clear();
            return platform::NetStatus::Failed;
        }
        return got;
    };
    QByteArray current;
    const auto got = download(current);
    if (got == platform::NetStatus::NotFound || got == platform::NetStatus::MaybeMissing) {
        // A new file, made only where the server says that no file has its name.
        const auto created = ftp.create(path, MergeStoreLine(QByteArray(), line, match), cutFile);
        if (created == platform::NetStatus::NameTaken) return StoreMerge::NotMerged;
        if (created != platform::NetStatus::Ok) return StoreMerge::NotStored;
    } else if (got != platform::NetStatus::Ok) {
        return StoreMerge::NotMerged;
    } else {
        QByteArray merged = MergeStoreLine(current, line, match);
        QString kept;
        QString cut;
        auto stored = ftp.put(path, merged, &kept, &cut);
        // Another school's file took the name after ours deleted the old one: the two are merged
        // and stored again, and ours, which holds the old lines, goes once a later one holds them.
        for (int tries = 0; stored == platform::NetStatus::NameTaken && tries < kMergeTries; ++tries) {
            QByteArray standing;
            if (download(standing) != platform::NetStatus::Ok) break;
            merged = MergeMissingLines(standing, merged, line, match);
            QString keptAgain;
            QString cutAgain;
            stored = ftp.put(path, merged, &keptAgain, &cutAgain);
            if (!cutAgain.isEmpty()) cut = cutAgain;
            if (stored != platform::NetStatus::Ok && keptAgain.isEmpty()) break;
            std::ignore = ftp.commands({QStringLiteral("DELE ") + kept}); // a spare temporary harms no file
            kept = keptAgain;
        }
        if (keptTemporary) *keptTemporary = kept;
        if (cutFile) *cutFile = cut;
        if (stored != platform::NetStatus::Ok) return StoreMerge::NotStored;
    }
    QByteArray stored;
    if (download(stored) != platform::NetStatus::Ok || !StoreHoldsLine(stored, line))
        return StoreMerge::NotStored;
    return StoreMerge::Merged;
}

MarkResult MarkHoldingSent(int n, int level)
{
    if (!holdings::isRegistrationNumber(n)) return MarkResult::NoFile;
    const int block = holdings::blockOf(n);
    const QString path = holdings::BlockFolder(holdings::BlockKind::Flags).existingPath(block);
    if (path.isEmpty()) return MarkResult::NoFile;

    const foundation::Session& s = foundation::session();
    std::optional<foundation::LockHolder> lock;
    if (s.system.exclusiveLevel > 2) {
        lock.emplace(holdings::blockLockName(holdings::BlockKind::Flags, block), s.terminal.terminalNumber);
        if (!lock->held()) return MarkResult::LockFailed;
    }
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return MarkResult::NotOpened;
    const qint64 offset = qint64(holdings::slotOf(n)) * holdings::HoldingsFlagRecord::kSize;
    QByteArray record;
    if (file.read(offset, holdings::HoldingsFlagRecord::kSize, record) != platform::RecordStatus::Ok)
        return MarkResult::NotRead;
    record[holdings::HoldingsFlagRecord::kPublicationLevelOffset] = char(int8_t(level));
    record[holdings::HoldingsFlagRecord::kSentOffset] = char(1);
    return file.write(offset, record) == platform::RecordStatus::Ok ? MarkResult::Done
                                                                    : MarkResult::NotWritten;
}

} // namespace webholdings
