/*
 * Builds the data that the lending tests run on and reads it back through the same record classes
 * and path functions as the program. State records are placed by registration number, in blocks of
 * 1000 slots. LendingTest owns the temporary tree, the process state and a manual clock, and sets
 * up the operation log before a test body starts; the free functions take that tree as their
 * argument.
 */
#pragma once
// Small lending trees for the tests: lending-state blocks written record by record from the
// format's table, patron files, short bibliographic records, statistics records, reservation and
// duplicate-group files, and a lending context for a fixed day.
#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "lending/environment.h"
#include "lending/lending_files.h"
#include "lending/records.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QMap>

#include <gtest/gtest.h>

namespace lendingfixture {

using lending::LendingStateRecord;

// Reservation flag, group and copy keep their defaults, so a test that needs them sets them
// afterwards.
inline LendingStateRecord loan(uint64_t patronId, int kind, int32_t lent, int32_t due)
{
    LendingStateRecord r;
    r.patronId = patronId;
    r.patronKind = int8_t(kind);
    r.lendingDate = lent;
    r.dueDate = due;
    r.lastLendingDate = lent;
    r.lendingFlag = 1;
    return r;
}

// Writes the Kbook_ blocks named by the records (1000 slots each, unnamed slots zero).
inline void writeStateBlocks(const testsupport::TempTree& tree, const QMap<int, LendingStateRecord>& records)
{
    QMap<int, QByteArray> blocks;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        // A reference into the map, so records of one block gather in the same bytes. Number 1234
        // goes to block 1, slot 233.
        QByteArray& bytes = blocks[holdings::blockOf(it.key())];
        // A block seen for the first time is still empty and has to get its full size before a
        // record is encoded into it.
        if (bytes.isEmpty()) bytes = QByteArray(LendingStateRecord::kSize * 1000, '\0');
        it.value().encodeInto(bytes.data() + holdings::slotOf(it.key()) * LendingStateRecord::kSize);
    }
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        tree.writeBytes(lending::stateBlockPath(it.key()), it.value());
}

inline LendingStateRecord readState(const testsupport::TempTree& tree, int n)
{
    // The block file must exist and be long enough to hold the slot, since decode gets a bare
    // pointer without a length.
    const QByteArray bytes = tree.readBytes(lending::stateBlockPath(holdings::blockOf(n)));
    return LendingStateRecord::decode(bytes.constData() + holdings::slotOf(n) * LendingStateRecord::kSize);
}

struct Patron
{
    QString id;
    QString grade; // key 4
    QString classValue;
    QString seat;
    QString name;
};

// The first digit of the id picks the folder letter and its fifth and sixth digits follow:
// 1007170002 lies in S17, 2007000001 in T00. The id therefore needs at least six characters.
inline QString patronPath(const QString& id)
{
    const QChar kind = id[0];
    const QString folder = kind == QLatin1Char('1')   ? QStringLiteral("S") + id.mid(4, 2)
                           : kind == QLatin1Char('2') ? QStringLiteral("T") + id.mid(4, 2)
                                                      : QStringLiteral("E") + id.mid(4, 2);
    return QStringLiteral("\\WDORVAGYO\\KASIDASI\\") + folder + QLatin1Char('\\') + id;
}

// Each line is a key, a comma and a value. Key 3 is taken from the first digit of the id, so it
// cannot disagree with the folder.
inline void writePatron(const testsupport::TempTree& tree, const Patron& p)
{
    tree.writeCp932(patronPath(p.id), {QStringLiteral("0,1"), QStringLiteral("1,") + p.id,
                                       QStringLiteral("2,0"), QStringLiteral("3,") + p.id.left(1),
                                       QStringLiteral("4,") + p.grade, QStringLiteral("5,") + p.classValue,
                                       QStringLiteral("6,") + p.seat, QStringLiteral("7,") + p.name});
}

inline void writeStats(const testsupport::TempTree& tree, int fiscalYear,
                       const lending::LendingStatsRecord& r)
{
    tree.writeBytes(lending::statsFilePath(fiscalYear), r.encode());
}

inline lending::LendingStatsRecord readStats(const testsupport::TempTree& tree, int fiscalYear)
{
    const QByteArray bytes = tree.readBytes(lending::statsFilePath(fiscalYear));
    EXPECT_GE(bytes.size(), lending::LendingStatsRecord::kSize);
    // EXPECT_GE reports a short file but lets the test run on, so a default record is returned
    // rather than decoding past the end of the bytes.
    if (bytes.size() < lending::LendingStatsRecord::kSize) return lending::LendingStatsRecord();
    return lending::LendingStatsRecord::decode(bytes.constData());
}

// A context as the window's creation makes it, on `today`.
inline lending::LendingContext context(const QDate& today)
{
    lending::LendingContext c;
    // The day comes from the caller, not from the clock. Dates are set first, and the preparation
    // then fills in the stems.
    c.dates = lending::lendingDatesFor(today);
    lending::PrepareLendingFolders(c);
    return c;
}

// A fresh process state with the operation log of the lending program writing everything.
class LendingTest : public ::testing::Test
{
protected:
    LendingTest()
    {
        foundation::session().profile.defaultLogFlags = QStringLiteral("11111111");
        foundation::session().terminal.terminalNumber = 1;
        // The log's settings and its folder have to be in place before SetupOperationLog. The
        // settings line begins with 31, the program number passed there.
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"),
                        {QStringLiteral("31,0,11111111,3")});
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        foundation::SetupOperationLog(31);
    }
    // The log lines written today, as text.
    QStringList logLines() const
    {
        // The file is named after the manual clock's day, 20190703.log unless a test moves the
        // clock.
        return tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + clock.today().toString("yyyyMMdd") +
                              QStringLiteral(".log"));
    }
    bool logged(const QString& subject) const
    {
        // The commas on both sides make this a match on a whole field. The first and last fields
        // of a line are therefore not found.
        for (const QString& l : logLines())
            if (l.contains(QLatin1Char(',') + subject + QLatin1Char(','))) return true;
        return false;
    }

    // Members are built in this order, before the constructor body uses the tree, and destroyed in
    // reverse: the scoped clock goes before the clock it refers to, and the process state is
    // cleaned up last.
    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 7, 3), QTime(9, 0))};
    platform::ScopedClock scoped{clock};
};

} // namespace lendingfixture
