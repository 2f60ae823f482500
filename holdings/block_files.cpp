#include "holdings/block_files.h"

#include "holdings/classification.h"
#include "holdings/registration.h"
#include "holdings/tagged_field.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"

#include <algorithm>

namespace holdings {

namespace {

struct KindInfo {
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

QString fileName(BlockKind kind, int block) { return QLatin1String(info(kind).stem) + QString::number(block); }

} // namespace

int recordSizeOf(BlockKind kind) { return info(kind).recordSize; }

QString blockFolderWindowsPath(BlockKind kind)
{
    return QStringLiteral("\\WDORVADAT\\") + QLatin1String(info(kind).folder);
}

QString blockWindowsPath(BlockKind kind, int block)
{
    if (!isBlockNumber(block))
        return QString();
    return blockFolderWindowsPath(kind) + QLatin1Char('\\') + fileName(kind, block);
}

QString blockHostPath(BlockKind kind, int block)
{
    const QString w = blockWindowsPath(kind, block);
    return w.isEmpty() ? QString() : platform::resolvePath(w);
}

BlockFolder::BlockFolder(BlockKind kind) : m_kind(kind)
{
    m_hostFolder = platform::resolvePath(blockFolderWindowsPath(kind));
    if (m_hostFolder.isEmpty())
        return;
    // The listing is sorted ignoring case, so the first name of each folded spelling wins.
    // Folders are listed too: a folder where a block should be is a block that cannot be read.
    for (const QString& name : platform::listDirectory(m_hostFolder, QStringLiteral("*"), platform::ListKind::Both)) {
        m_exact.insert(name);
        const QString folded = name.toLower();
        if (!m_folded.contains(folded))
            m_folded.insert(folded, name);
    }
}

QString BlockFolder::existingPath(int block) const
{
    if (!isBlockNumber(block) || m_hostFolder.isEmpty())
        return QString();
    const QString name = fileName(m_kind, block);
    if (m_exact.contains(name))
        return m_hostFolder + QLatin1Char('/') + name;
    const auto it = m_folded.constFind(name.toLower());
    return it == m_folded.constEnd() ? QString() : m_hostFolder + QLatin1Char('/') + *it;
}

int readBlock(const QString& hostPath, int recordSize, QByteArray& buffer, int& records)
{
    records = 0;
    if (hostPath.isEmpty())
        return BlockMissing;
    platform::RecordFile file;
    const int opened = file.open(hostPath, platform::RecordFile::ReadOnly);
    if (opened == platform::RecordMissing)
        return BlockMissing;
    if (opened != platform::RecordOk)
        return BlockUnreadable;
    const qint64 full = qint64(recordSize) * kRecordsPerBlock;
    if (buffer.size() < full)
        buffer.resize(full);
    const qint64 size = file.size();
    if (size < 0)
        return BlockUnreadable;
    const qint64 want = std::min(size, full) / recordSize * recordSize;
    const int r = want > 0 ? file.read(0, buffer.data(), want) : int(platform::RecordOk);
    if (r == platform::RecordShort) {
        // The file shrank while it was read: its whole records still count.
        const qint64 now = file.size();
        records = now < 0 ? 0 : int(std::min(now, want) / recordSize);
        return BlockOk;
    }
    if (r != platform::RecordOk)
        return BlockUnreadable;
    records = int(want / recordSize);
    return BlockOk;
}

int readHoldingRecord(BlockKind kind, int registrationNumber, QByteArray& out)
{
    if (!isRegistrationNumber(registrationNumber))
        return platform::RecordMissing;
    const QString path = blockHostPath(kind, blockOf(registrationNumber));
    const int size = recordSizeOf(kind);
    return platform::readRecord(path, qint64(slotOf(registrationNumber)) * size, size, out);
}

ClassLookup classNumberFromBsyosi(int registrationNumber)
{
    ClassLookup r;
    QByteArray record;
    const int s = readHoldingRecord(BlockKind::Long, registrationNumber, record);
    if (s == platform::RecordMissing) {
        r.status = BlockMissing;
        return r;
    }
    if (s == platform::RecordOpenFailed) {
        r.status = BlockUnreadable;
        return r;
    }
    if (s != platform::RecordOk)
        return r;
    const QString text = recordText(record);
    const qsizetype at = text.indexOf(QLatin1String(",$b"));
    if (at >= 0)
        r.text = classNumberText(QStringView(text).mid(at + 3, 4));
    return r;
}

LastNumberSearch findLastRegistrationNumber()
{
    LastNumberSearch r;
    const BlockFolder folder(BlockKind::Flags);
    QByteArray buffer;
    for (int b = 0; b < kBlockCount; ++b) {
        const QString path = folder.existingPath(b);
        if (path.isEmpty())
            continue;
        int records = 0;
        const int s = readBlock(path, HoldingsFlagRecord::kSize, buffer, records);
        if (s == BlockMissing)
            continue;
        if (s != BlockOk) {
            r.status = BlockUnreadable;
            r.failedBlock = b;
            r.number = 0;
            return r;
        }
        for (int i = 0; i < records; ++i)
            if (isCountedState(int8_t(buffer[i * HoldingsFlagRecord::kSize + HoldingsFlagRecord::kStateOffset])))
                r.number = std::max(r.number, numberAt(b, i));
    }
    return r;
}

} // namespace holdings
