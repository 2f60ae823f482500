/*
 * Builds the text grid that shows, for the numbers of one block, their registration, lending,
 * reservation and reservation-file marks. BuildInspectionMatrix checks its argument, reads the
 * flag block and the lending-state block, lists the reservation folder once and then walks the
 * slots, turning record fields into marks with the small helpers. Cells lie in groups of five rows
 * with the number on top, and inspectionNumberAt relies on that layout to turn a clicked cell back
 * into its number.
 */
#include "lending/inspection.h"

#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "lending/lending_files.h"
#include "lending/records.h"
#include "lending/reservations.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QHash>
#include <QSet>

#include <tuple>

namespace lending {

InspectionGrid::InspectionGrid()
{
    clear();
}

void InspectionGrid::clear()
{
    rows = QList<QStringList>(kInspectionRows, QStringList(kInspectionColumns));
}

QStringList inspectionLabels()
{
    return {QStringLiteral("登録番号"), QStringLiteral("　登録状況"), QStringLiteral("　貸出状態"),
            QStringLiteral("　予約状態"), QStringLiteral("　予約ﾌｧｲﾙ")};
}

int inspectionEndNumber(int start)
{
    // Rounds up to a multiple of 1000: 1 and 1000 give 1000, 1001 gives 2000. The sum is taken in
    // 64 bits so that adding 999 cannot overflow an int.
    return int((qint64(start) + 999) / 1000 * 1000);
}

namespace {

void writeLabels(InspectionGrid& grid, int group)
{
    const QStringList labels = inspectionLabels();
    for (int i = 0; i < labels.size() && group * 5 + i < kInspectionRows; ++i)
        grid.at(group * 5 + i, 0) = labels[i];
}

QString registrationMark(const holdings::HoldingsFlagRecord& f)
{
    // A copy number above 0 wins over the state: copy 2 shows 副2 whatever its state is.
    if (f.copyNumber > 0) return QStringLiteral("副") + QString::number(f.copyNumber);
    switch (f.state) {
    case holdings::NoHolding:
        return QStringLiteral("未登録");
    case holdings::Registered:
        return QStringLiteral("既登録");
    case holdings::Withdrawn:
        return QStringLiteral("除籍");
    case holdings::Missing:
        return QStringLiteral("不明");
    case holdings::Discarded:
        return QStringLiteral("廃棄");
    default:
        return QString();
    }
}

QString lendingMark(int flag)
{
    return flag == 0 ? QStringLiteral("□") : flag == 1 ? QStringLiteral("■") : QStringLiteral("×");
}

QString reservationMark(int flag)
{
    switch (flag) {
    case 0:
        return QStringLiteral("○");
    case 1:
        return QStringLiteral("●");
    case 2:
        return QStringLiteral("◎");
    default:
        return QStringLiteral("×");
    }
}

} // namespace

InspectionBuild BuildInspectionMatrix(int mode, int value, InspectionGrid& grid)
{
    // Cleared before the checks, so a refused call does not leave the previous block on show.
    grid.clear();
    int block = 0;
    int first = 0;
    if (mode == 1) {
        if (!holdings::isBlockNumber(value)) return InspectionBuild::NoBlock;
        block = value;
    } else {
        // Before a start number is taken the range mode has no block to read.
        if (!holdings::isRegistrationNumber(value)) return InspectionBuild::NoBlock;
        block = holdings::blockOf(value);
        // The walk starts at this number's slot and still ends with the block, so this mode may
        // show fewer than 1000 numbers.
        first = holdings::slotOf(value);
    }
    const QString flagPath = holdings::blockHostPath(holdings::BlockKind::Flags, block);
    if (flagPath.isEmpty() || !platform::fileExists(flagPath)) return InspectionBuild::NoBlock;
    writeLabels(grid, 0);

    QByteArray flags, states;
    int flagRecords = 0, stateRecords = 0;
    // A flag block that cannot be read has no records: it is refused as short below.
    std::ignore = holdings::readBlock(flagPath, holdings::HoldingsFlagRecord::kSize, flags, flagRecords);
    // A lending-state block that is missing or short does not refuse the build: numbers and
    // registration marks still show, and the other three marks stay blank.
    const bool lendingRead =
        holdings::readBlock(platform::resolvePath(stateBlockPath(block)), LendingStateRecord::kSize, states,
                            stateRecords) == holdings::BlockStatus::Ok &&
        stateRecords == holdings::kRecordsPerBlock;
    if (flagRecords != holdings::kRecordsPerBlock) return InspectionBuild::Short;

    QSet<QString> files; // the reservation folder, names folded
    const QString folder = platform::resolvePath(kReservationFolder);
    if (!folder.isEmpty())
        for (const QString& name : platform::listDirectory(folder))
            files.insert(name.toLower());
    auto exists = [&](const QString& name) { return !name.isEmpty() && files.contains(name.toLower()); };
    // Keeps ReadDuplicateGroup's result by group, so several copies of one group cost one call;
    // the result for the first copy met also serves the later ones.
    QHash<int, int> groupReserved;

    int group = 0;
    int column = 1;
    for (int slot = first; slot < holdings::kRecordsPerBlock; ++slot) {
        const int n = holdings::numberAt(block, slot);
        QString marks[4];
        if (lendingRead) {
            const LendingStateRecord r =
                LendingStateRecord::decode(states.constData() + slot * LendingStateRecord::kSize);
            int reserved = 0;
            if (r.isGroupCopy()) {
                auto it = groupReserved.find(r.group);
                if (it == groupReserved.end()) {
                    QStringList members;
                    it = groupReserved.insert(r.group, ReadDuplicateGroup(r.group, r.copy, members));
                }
                reserved = *it;
            }
            marks[1] = lendingMark(r.lendingFlag);
            // The record's own flag comes first: ★ needs flag 0 and a group result of exactly 1.
            // With flag 1 the cell shows ● in the same group.
            marks[2] = r.reservationFlag == 0 && reserved == 1 ? QStringLiteral("★")
                                                               : reservationMark(r.reservationFlag);
            // A group result above 0 looks for the group's H file, anything else for the item's
            // own Y file.
            marks[3] = (reserved > 0 ? exists(groupReservationFileName(r.group))
                                     : exists(itemReservationFileName(n)))
                           ? QStringLiteral("◆")
                           : QStringLiteral("◇");
        }
        const holdings::HoldingsFlagRecord f = holdings::HoldingsFlagRecord::decode(
            flags.constData() + slot * holdings::HoldingsFlagRecord::kSize);
        marks[0] = registrationMark(f);
        // The state decides here, not the mark: a withdrawn copy shows 副 with its number and
        // nothing below it.
        if (f.state != holdings::Registered) marks[1] = marks[2] = marks[3] = QString();
        const int top = group * 5;
        grid.at(top, column) = QString::number(n);
        for (int i = 0; i < 4; ++i)
            grid.at(top + 1 + i, column) = marks[i];
        // Column 0 holds the labels, so the 250th number goes to column 250 and the 251st opens
        // the next group at column 1.
        if (++column > kInspectionGroupColumns) {
            column = 1;
            ++group;
            writeLabels(grid, group);
        }
    }
    return InspectionBuild::Filled;
}

int inspectionNumberAt(const InspectionGrid& grid, int row, int column)
{
    if (row < 0 || row >= kInspectionRows || column < 0 || column >= kInspectionColumns) return 0;
    // The division finds the top row of the group: a click on row 13 reads row 13 / 5 * 5 = 10.
    return platform::cAtoi(grid.at(row / 5 * 5, column));
}

} // namespace lending
