#include "stocktaking/preparation.h"

#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/records.h"
#include "platform/text.h"
#include "stocktaking/derivation.h"

#include <QHash>

#include <tuple>

namespace stocktaking {

using stocktaking_run::StocktakeRecord;

namespace {

constexpr int kLendingRecordSize = 32;
constexpr int kLendingFlagOffset = 23;
const QString kLendingFolder = QStringLiteral("\\WDORVAGYO\\KASIKIROKU41");

// The lending blocks Kbook_<k>, each found by its exact name or, listing the folder once, by its
// name in another case.
class LendingBlocks
{
public:
    LendingBlocks() : m_folder(platform::resolvePath(kLendingFolder)) {}
    // `records` whole records read; Unopened also when the block cannot be read.
    [[nodiscard]] LendingBlockRead read(int block, QByteArray& buffer, int& records)
    {
        records = 0;
        if (m_folder.isEmpty()) return LendingBlockRead::Missing;
        const QString name = QStringLiteral("Kbook_") + QString::number(block);
        holdings::BlockStatus s =
            holdings::readBlock(m_folder + QLatin1Char('/') + name, kLendingRecordSize, buffer, records);
        if (s == holdings::BlockStatus::Missing) {
            if (!m_listed) {
                m_listed = true;
                for (const QString& n : platform::listDirectory(m_folder))
                    if (!m_folded.contains(n.toLower())) m_folded.insert(n.toLower(), n);
            }
            const QString other = m_folded.value(name.toLower());
            if (other.isEmpty()) return LendingBlockRead::Missing;
            s = holdings::readBlock(m_folder + QLatin1Char('/') + other, kLendingRecordSize, buffer, records);
        }
        return s == holdings::BlockStatus::Ok        ? LendingBlockRead::Read
               : s == holdings::BlockStatus::Missing ? LendingBlockRead::Missing
                                                     : LendingBlockRead::Unopened;
    }

private:
    QString m_folder;
    bool m_listed = false;
    QHash<QString, QString> m_folded;
};

BiblioRead readTextRecord(holdings::BlockKind kind, int number, QString& text)
{
    QByteArray bytes;
    switch (holdings::readHoldingRecord(kind, number, bytes)) {
    case platform::RecordStatus::Ok:
        text = holdings::recordText(bytes);
        return BiblioRead::Read;
    case platform::RecordStatus::Missing:
        return BiblioRead::NoBlockFile;
    case platform::RecordStatus::Short:
        return BiblioRead::BeyondEnd;
    default:
        return BiblioRead::CannotOpen;
    }
}

} // namespace

RegisteredCount CountRegisteredItems(const NumberRange& range)
{
    RegisteredCount result;
    holdings::BlockFolder flags(holdings::BlockKind::Flags);
    QByteArray buffer;
    for (int k = range.firstBlock(); k <= range.lastBlock(); ++k) {
        int records = 0;
        if (flags.read(k, buffer, records) != holdings::BlockStatus::Ok) continue;
        bool listed = false;
        for (int j = 0; j < records; ++j) {
            const int n = holdings::numberAt(k, j);
            if (range.start >= 1 && n < range.start) continue;
            if (range.end > 0 && n > range.end) break;
            if (!holdings::isCountedState(holdings::flagStateAt(buffer.constData(), j))) continue;
            ++result.count;
            if (!listed) {
                result.blocks << k;
                listed = true;
            }
            result.highestNumber = std::max(result.highestNumber, n);
        }
    }
    return result;
}

int CountItemsOnLoan(const NumberRange& range)
{
    LendingBlocks lending;
    QByteArray buffer;
    int count = 0;
    for (int k = range.firstBlock(); k <= range.lastBlock(); ++k) {
        int records = 0;
        if (lending.read(k, buffer, records) != LendingBlockRead::Read) continue;
        for (int j = 0; j < records; ++j) {
            const int n = holdings::numberAt(k, j);
            if (range.start >= 1 && n < range.start) continue;
            if (range.end > 0 && n > range.end) break;
            if (buffer[j * kLendingRecordSize + kLendingFlagOffset] != 0) ++count;
        }
    }
    return count;
}

QString RightChars(const QString& text, int n)
{
    return text.size() <= n ? text : text.right(n);
}

QString NormalizedRangeText(const QString& text)
{
    return QString::number(platform::cAtoi(RightChars(text, 6)));
}

int RequiredSpaceKb(int blocks, bool copyRunProgram)
{
    return blocks * 32 + (copyRunProgram ? 1300 : 0);
}

BiblioRead ReadLsyosiRecord(int number, QString& text)
{
    return readTextRecord(holdings::BlockKind::Short, number, text);
}

BiblioRead ReadBsyosiRecord(int number, QString& text)
{
    return readTextRecord(holdings::BlockKind::Long, number, text);
}

BlockWrite WriteStocktakeBlock(QChar drive, int block, const StocktakeBlock& records)
{
    if (!holdings::isBlockNumber(block)) return BlockWrite::NoFile;
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::blockFilePath(block));
    if (path.isEmpty()) return BlockWrite::NoFile;
    platform::RecordFile file;
    const auto r = file.open(path, platform::RecordFile::ReadWrite);
    if (r == platform::RecordStatus::Missing) return BlockWrite::NoFile;
    if (r != platform::RecordStatus::Ok) return BlockWrite::CannotOpen;
    if (file.write(0, stocktaking_run::encodeBlock(records)) != platform::RecordStatus::Ok || !file.sync())
        return BlockWrite::WrittenShort;
    return BlockWrite::Written;
}

QStringList headerLines(const HeaderFigures& f)
{
    return {QStringLiteral("0,") + f.creationDate,
            QStringLiteral("1,") + f.schoolNumber + QLatin1Char(',') + f.schoolName,
            QStringLiteral("2,") + f.bookFormatText,
            QStringLiteral("3,") + f.startText + QLatin1Char(',') + f.endText,
            QStringLiteral("4,%1,%2").arg(f.lastNumber).arg(f.registeredTotal),
            QStringLiteral("5,%1,%2").arg(f.itemsToCheck).arg(f.itemsOnLoan)};
}

MediumWrite WriteStocktakeHeader(QChar drive, const HeaderFigures& f)
{
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::kHeaderFile);
    if (path.isEmpty() || platform::writeTextLines(path, headerLines(f)) != platform::TextStatus::Ok)
        return MediumWrite::NotWritten;
    return MediumWrite::Written;
}

MediumWrite WriteStocktakeBlockList(QChar drive, const QList<int>& blocks)
{
    if (blocks.isEmpty()) return MediumWrite::Written;
    QStringList lines;
    for (int k : blocks)
        lines << QString::number(k);
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::kBlockListFile);
    if (path.isEmpty() || platform::writeTextLines(path, lines) != platform::TextStatus::Ok)
        return MediumWrite::NotWritten;
    return MediumWrite::Written;
}

bool CopyRunProgram(QChar drive)
{
    const QString bin = platform::resolvePath(QStringLiteral("\\LV41\\Bin"));
    const QString from =
        bin.isEmpty() ? QString() : platform::findProgram(bin, QStringLiteral("ztenkenrun.exe"));
    const QString to = stocktaking_run::mediumHostPath(drive, stocktaking_run::kRunProgramFile);
    if (from.isEmpty() || to.isEmpty()) return false;
    return platform::copyTree(from, to);
}

bool MediumHasFiles(QChar drive)
{
    const QString header = stocktaking_run::mediumHostPath(drive, stocktaking_run::kHeaderFile);
    if (header.isEmpty()) return false;
    if (platform::fileExists(header)) return true;
    const QString root = stocktaking_run::mediumHostPath(drive, QStringLiteral("*:\\"));
    return !platform::listDirectory(root, QStringLiteral("TENKEN4.*")).isEmpty();
}

namespace {

class CollectionSources
{
public:
    CollectionSources() : m_flags(holdings::BlockKind::Flags), m_shorts(holdings::BlockKind::Short) {}

    // False when the block has no flag block that can be read.
    bool derive(int block, const NumberRange& range, StocktakeBlock& records, int& filled)
    {
        records.fill(StocktakeRecord::blank());
        int flagCount = 0;
        if (m_flags.read(block, m_flagBuffer, flagCount) != holdings::BlockStatus::Ok) return false;
        int shortCount = 0;
        const holdings::BlockStatus shortStatus = m_shorts.read(block, m_shortBuffer, shortCount);
        int loanCount = 0;
        const LendingBlockRead loanStatus = m_lending.read(block, m_loanBuffer, loanCount);
        for (int j = 0; j < flagCount; ++j) {
            const int n = holdings::numberAt(block, j);
            if (!range.contains(n) ||
                !holdings::isCountedState(holdings::flagStateAt(m_flagBuffer.constData(), j)))
                continue;
            const char* flag = m_flagBuffer.constData() + j * holdings::HoldingsFlagRecord::kSize;
            BiblioRead biblio;
            QString text;
            if (shortStatus == holdings::BlockStatus::Missing)
                biblio = BiblioRead::NoBlockFile;
            else if (shortStatus != holdings::BlockStatus::Ok)
                biblio = BiblioRead::CannotOpen;
            else if (j >= shortCount)
                biblio = BiblioRead::BeyondEnd;
            else {
                biblio = BiblioRead::Read;
                text = holdings::recordText(m_shortBuffer.constData() + j * holdings::kLsyosi.bytes(),
                                            holdings::kLsyosi.units);
            }
            records[size_t(j)] = DeriveStocktakeRecord(
                block, j, int8_t(flag[holdings::HoldingsFlagRecord::kPublicationLevelOffset]),
                int8_t(flag[holdings::HoldingsFlagRecord::kSentOffset]), biblio, text,
                loanStateAt(loanStatus, m_loanBuffer, loanCount, j));
            ++filled;
        }
        return true;
    }

private:
    holdings::BlockFolder m_flags;
    holdings::BlockFolder m_shorts;
    LendingBlocks m_lending;
    QByteArray m_flagBuffer;
    QByteArray m_shortBuffer;
    QByteArray m_loanBuffer;
};

} // namespace

void DeriveBlock(int block, const NumberRange& range, StocktakeBlock& records, int* filled)
{
    CollectionSources sources;
    int count = 0;
    sources.derive(block, range, records, count);
    if (filled) *filled = count;
}

BlocksCreated CreateStocktakeBlocks(QChar drive, const NumberRange& range, const QList<int>& blocks,
                                    const ProgressStep& step)
{
    auto fail = [](BlockWrite result, int block, int pass) {
        return BlocksCreated{0, CreationFailure{result, block, pass}};
    };
    // Pass 1 creates or empties every block; its bytes reach the disk with pass 2's flush of the
    // same file, and the new names with the flush of the folder.
    const QByteArray blank = stocktaking_run::blankBlockBytes();
    for (int k : blocks) {
        if (step) step();
        const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::blockFilePath(k));
        if (path.isEmpty() || !holdings::isBlockNumber(k)) return fail(BlockWrite::CannotOpen, k, 1);
        platform::RecordFile file;
        if (file.open(path, platform::RecordFile::CreateEmpty) != platform::RecordStatus::Ok)
            return fail(BlockWrite::CannotOpen, k, 1);
        if (file.write(0, blank) != platform::RecordStatus::Ok) return fail(BlockWrite::WrittenShort, k, 1);
    }
    // The blocks are written whole; a root flush that fails leaves them so.
    std::ignore = platform::syncFolder(stocktaking_run::mediumHostPath(drive, QStringLiteral("*:\\")));
    CollectionSources sources;
    StocktakeBlock records;
    int filled = 0;
    for (int k : blocks) {
        if (step) step();
        if (!sources.derive(k, range, records, filled)) continue; // stays blank
        const BlockWrite r = WriteStocktakeBlock(drive, k, records);
        if (r != BlockWrite::Written) return fail(r, k, 2);
    }
    return BlocksCreated{filled, std::nullopt};
}

} // namespace stocktaking
