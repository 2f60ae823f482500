/*
 * Maps a kind and block number to folder, file and lock names, and reads the fixed-size records
 * stored there. A single-record read goes from registration number through the host path to a byte
 * offset, while passes over many blocks use a BlockFolder, which resolves its folder once in the
 * constructor. A pass reuses one buffer across blocks, so the record count returned with a read,
 * not the buffer's size, tells which bytes belong to the current block.
 */
#include "holdings/block_files.h"

#include "holdings/classification.h"
#include "holdings/registration.h"
#include "holdings/tagged_field.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"

#include <QFile>

#include <algorithm>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holdings {

namespace {

struct KindInfo
{
    const char* folder;
    const char* stem;
    int recordSize;
};

KindInfo info(BlockKind kind)
{
    switch (kind) {
    case BlockKind::Flags:
        return {"WZFLAG41", "WZFLAGn", HoldingsFlagRecord::kSize};
    case BlockKind::Short:
        return {"ZLDATA41", "LSYOSIn", kLsyosi.bytes()};
    case BlockKind::Long:
        break;
    }
    return {"ZBDATA41", "BSYOSIn", kBsyosi.bytes()};
}

QString fileName(BlockKind kind, int block)
{
    return QLatin1String(info(kind).stem) + QString::number(block);
}

} // namespace

int recordSizeOf(BlockKind kind)
{
    return info(kind).recordSize;
}

QString blockFolderWindowsPath(BlockKind kind)
{
    return QStringLiteral("\\WDORVADAT\\") + QLatin1String(info(kind).folder);
}

QString blockWindowsPath(BlockKind kind, int block)
{
    if (!isBlockNumber(block)) return QString();
    return blockFolderWindowsPath(kind) + QLatin1Char('\\') + fileName(kind, block);
}

QString blockHostPath(BlockKind kind, int block)
{
    const QString w = blockWindowsPath(kind, block);
    return w.isEmpty() ? QString() : platform::resolvePath(w);
}

// Lock stems differ from file stems: block 12 of Short is the file LSYOSIn12 but the lock
// lsyosi4112. Programs exclude each other only if they spell this name alike.
QString blockLockName(BlockKind kind, int block)
{
    if (!isBlockNumber(block)) return QString();
    const char* stem = kind == BlockKind::Flags   ? "wzflag41"
                       : kind == BlockKind::Short ? "lsyosi41"
                                                  : "bsyosi41";
    return QLatin1String(stem) + QString::number(block);
}

BlockFolder::BlockFolder(BlockKind kind) : m_kind(kind)
{
    m_hostFolder = platform::resolvePath(blockFolderWindowsPath(kind));
    // The prefix stays empty when the folder cannot be resolved, and read() then answers Missing
    // without trying to open anything.
    if (!m_hostFolder.isEmpty())
        m_prefix = QFile::encodeName(m_hostFolder + QLatin1Char('/') + QLatin1String(info(kind).stem));
}

QString BlockFolder::exactPath(int block) const
{
    if (!isBlockNumber(block) || m_hostFolder.isEmpty()) return QString();
    return m_hostFolder + QLatin1Char('/') + fileName(m_kind, block);
}

QString BlockFolder::foldedPath(int block) const
{
    if (!isBlockNumber(block) || m_hostFolder.isEmpty()) return QString();
    // The listing is kept for the life of the object, so a differently spelt file created later is
    // not found here; the callers still try the exact name anew.
    if (!m_listed) {
        m_listed = true;
        // Sorted ignoring case, so the first name of each folded spelling wins. Folders are listed
        // too: a folder where a block should be is a block that cannot be read.
        for (const QString& name :
             platform::listDirectory(m_hostFolder, QStringLiteral("*"), platform::ListKind::Both)) {
            const QString folded = name.toLower();
            if (!m_folded.contains(folded)) m_folded.insert(folded, name);
        }
    }
    const auto it = m_folded.constFind(fileName(m_kind, block).toLower());
    return it == m_folded.constEnd() ? QString() : m_hostFolder + QLatin1Char('/') + *it;
}

QString BlockFolder::existingPath(int block) const
{
    const QString exact = exactPath(block);
    if (exact.isEmpty()) return QString();
    struct stat st;
    if (::stat(QFile::encodeName(exact).constData(), &st) == 0) return exact;
    return foldedPath(block);
}

platform::RecordStatus BlockFolder::open(int block, platform::RecordFile& file) const
{
    const QString exact = exactPath(block);
    if (exact.isEmpty()) return platform::RecordStatus::Missing;
    if (file.open(exact, platform::RecordFile::ReadOnly) == platform::RecordStatus::Ok)
        return platform::RecordStatus::Ok;
    // Any failure comes here, not just a missing name. If the exact file exists, existingPath
    // returns it again and the second open reports the reason; otherwise the folded name is tried.
    const QString path = existingPath(block);
    if (path.isEmpty()) return platform::RecordStatus::Missing;
    return platform::RecordStatus(file.open(path, platform::RecordFile::ReadOnly));
}

namespace {

// One read of the whole file (a block is read with one system call), no more than 1000 records.
BlockStatus readBlockFile(const char* path, int recordSize, QByteArray& buffer, int& records)
{
    records = 0;
    const qint64 full = qint64(recordSize) * kRecordsPerBlock;
    if (buffer.size() < full) buffer.resize(full);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    // ENOTDIR means that a part of the path is no folder, so the block cannot exist. Other errors,
    // such as denied permission, must not look like a gap that scans skip.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? BlockStatus::Missing : BlockStatus::Unreadable;
    char* data = buffer.data();
    qint64 got = 0;
    while (got < full) {
        const ssize_t r = ::read(fd, data + got, size_t(full - got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            ::close(fd);
            return BlockStatus::Unreadable; // a folder in place of the block ends here too
        }
        if (r == 0) break;
        got += r;
    }
    ::close(fd);
    // The division drops a partial record at the end: 4010 bytes of 40-byte records give 100.
    records = int(got / recordSize);
    return BlockStatus::Ok;
}

} // namespace

BlockStatus BlockFolder::read(int block, QByteArray& buffer, int& records) const
{
    records = 0;
    if (!isBlockNumber(block) || m_prefix.isEmpty()) return BlockStatus::Missing;
    const BlockStatus s = readBlockFile((m_prefix + QByteArray::number(block)).constData(),
                                        recordSizeOf(m_kind), buffer, records);
    // Only a missing exact name leads to the folded search; with no match foldedPath is empty and
    // readBlock answers Missing.
    if (s != BlockStatus::Missing) return s;
    return readBlock(foldedPath(block), recordSizeOf(m_kind), buffer, records);
}

// The result points into m_buffer, which the next read overwrites and may reallocate. A failed
// read gives a count of 0, which makes passesOver false for any slot.
FlagSlots FlagSlotReader::read(int block)
{
    int records = 0;
    if (m_folder.read(block, m_buffer, records) != BlockStatus::Ok) return {};
    return {m_buffer.constData(), records};
}

BlockStatus readBlock(const QString& hostPath, int recordSize, QByteArray& buffer, int& records)
{
    records = 0;
    if (hostPath.isEmpty()) return BlockStatus::Missing;
    return readBlockFile(QFile::encodeName(hostPath).constData(), recordSize, buffer, records);
}

platform::RecordStatus readHoldingRecord(BlockKind kind, int registrationNumber, QByteArray& out)
{
    // Checked before the arithmetic, since number 0 would give slot -1 and a negative offset.
    // Number 1234 is slot 233 of block 1, so its flag record starts at byte 233 * 40 = 9320.
    if (!isRegistrationNumber(registrationNumber)) return platform::RecordStatus::Missing;
    const QString path = blockHostPath(kind, blockOf(registrationNumber));
    const int size = recordSizeOf(kind);
    return platform::RecordStatus(
        platform::readRecord(path, qint64(slotOf(registrationNumber)) * size, size, out));
}

ClassLookup classNumberFromBsyosi(int registrationNumber)
{
    ClassLookup r;
    QByteArray record;
    const platform::RecordStatus s = readHoldingRecord(BlockKind::Long, registrationNumber, record);
    if (s == platform::RecordStatus::Missing) {
        r.status = BlockStatus::Missing;
        return r;
    }
    if (s == platform::RecordStatus::OpenFailed) {
        r.status = BlockStatus::Unreadable;
        return r;
    }
    if (s != platform::RecordStatus::Ok) return r;
    const QString text = recordText(record);
    const qsizetype at = text.indexOf(QLatin1String(",$b"));
    if (at < 0) return r;
    // An empty value, with the next field straight after the tag, is no classification; otherwise
    // the four units after the tag are taken as they stand.
    const QStringView after = QStringView(text).mid(at + 3);
    // A record with ",$bK134" gives "0134" and one with ",$bE123" gives "700", while ",$b,$c"
    // leaves the text empty.
    if (!after.startsWith(u",$")) r.text = classNumberText(after.left(4));
    return r;
}

// Counts by position, not by the number stored in the record: a counted state in slot 4 of block 2
// gives 2005.
LastNumberSearch findLastRegistrationNumber()
{
    LastNumberSearch r;
    const BlockFolder folder(BlockKind::Flags);
    QByteArray buffer;
    for (int b = 0; b < kBlockCount; ++b) {
        int records = 0;
        const BlockStatus s = folder.read(b, buffer, records);
        if (s == BlockStatus::Missing) continue;
        if (s != BlockStatus::Ok) {
            r.status = BlockStatus::Unreadable;
            r.failedBlock = b;
            // Discards what lower blocks gave, so a caller who overlooks the status does not get a
            // plausible number.
            r.number = 0;
            return r;
        }
        for (int i = 0; i < records; ++i)
            if (isCountedState(flagStateAt(buffer.constData(), i)))
                r.number = std::max(r.number, numberAt(b, i));
    }
    return r;
}

} // namespace holdings
