// A stocktaking in progress on the removable drive E: a work medium prepared from the sample
// collection (every holding registered, withdrawn or missing, in the blocks that hold one), two
// runs that scanned part of it, with their history, run lists and scan log, and the key lock on
// for items on loan, withdrawn and unregistered items. Beside it, on F: last year's medium of the
// same collection (most items scanned, some missing, many of them missing now too), and on G: a
// second scanner's copy of this year's medium that scanned most of the last block.
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "stocktaking_run/medium_files.h"
#include "tools/sampletree/sample_tree.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace sampletree {

namespace {

using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

struct Run
{
    QString stamp;
    QString start;
    QString end;
    QStringList numbers;
};

} // namespace

namespace {

// A copy of the medium's blocks with the marks a number rule gives, on another drive.
bool writeOtherMedium(TreeWriter& tree, QChar drive, const QList<StocktakeBlock>& blocks,
                      const QStringList& blockList, const QStringList& header,
                      const std::function<bool(int number)>& scanned)
{
    bool ok = true;
    for (int i = 0; i < blocks.size(); ++i) {
        StocktakeBlock block = blocks[i];
        const int b = blockList[i].toInt();
        for (int s = 0; s < stocktaking_run::kRecordsPerBlock; ++s) {
            StocktakeRecord& r = block[size_t(s)];
            if (!r.isBlank()) r.checked = scanned(holdings::numberAt(b, s)) ? 1 : 0;
        }
        ok = tree.writeBytes(QStringLiteral("%1:\\TENKEN4.%2").arg(drive).arg(b),
                             stocktaking_run::encodeBlock(block)) &&
             ok;
    }
    ok = tree.writeCp932(QStringLiteral("%1:\\tenkenbase.txt").arg(drive), header) && ok;
    return tree.writeCp932(QStringLiteral("%1:\\tenkenentory.txt").arg(drive), blockList) && ok;
}

} // namespace

bool writeStocktaking(TreeWriter& tree)
{
    const Options& o = tree.options();
    StocktakeBlock block;
    QStringList blockList;
    QList<StocktakeBlock> unscanned; // the listed blocks as prepared, before any scan
    // Prepared on the 20th of April, scanned two and three days later, merged a day after; last
    // year's medium a year and two days before and closed a week after it. With the tree's day,
    // in April of its fiscal year, or up to four days before the day when that is earlier.
    QDate prepared(2024, 4, 20), lastPrepared(2023, 4, 18);
    if (const QDate day = o.day; day.isValid()) {
        const QDate start = fiscalYearStart(day);
        prepared = std::min(start.addDays(19), day.addDays(-4));
        lastPrepared = std::max(prepared.addYears(-1).addDays(-2), start.addYears(-1));
    }
    auto dated = [](const QDate& d, const char* form) { return d.toString(QString::fromLatin1(form)); };
    QList<Run> runs = {{dated(prepared.addDays(2), "yyyyMMdd-1010"), "10:10", "11:42", {}},
                       {dated(prepared.addDays(3), "yyyyMMdd-0930"), "9:30", "10:5", {}}};
    int toCheck = 0, onLoan = 0, checked = 0, checkedOnLoan = 0, checkedWithdrawn = 0, lastNumber = 0;
    int checkedProvisional = 0;
    bool ok = true;
    for (int b = 0; b < holdings::kBlockCount; ++b) {
        QByteArray flags;
        if (QFile f(tree.host(holdings::blockWindowsPath(holdings::BlockKind::Flags, b)));
            f.open(QIODevice::ReadOnly))
            flags = f.readAll();
        else
            break;
        block.fill(StocktakeRecord::blank());
        bool any = false;
        for (int s = 0; s * holdings::HoldingsFlagRecord::kSize < flags.size(); ++s) {
            const auto flag = holdings::HoldingsFlagRecord::decode(flags.constData() +
                                                                   s * holdings::HoldingsFlagRecord::kSize);
            const int n = holdings::numberAt(b, s);
            if (flag.state < holdings::Registered || flag.state > holdings::Missing) continue;
            any = true;
            lastNumber = n;
            StocktakeRecord& r = block[size_t(s)];
            r.block = int16_t(b);
            r.slotMinusOne = int16_t(s - 1);
            r.publicationYear = flag.publicationYear;
            r.receiptYear = int16_t(flag.acceptanceDate / 10000);
            r.receiptMonth = uint8_t(flag.acceptanceDate / 100 % 100);
            r.expenseItem = flag.expenseCode;
            r.materialType = flag.materialClass;
            r.acquisitionKind = flag.acceptanceKind;
            r.copyNumber = flag.copyNumber;
            r.duplicateGroup = int16_t(flag.copyNumber > 0 ? 100 + n % 50 : 0);
            r.biblioRead = 1;
            r.classDivision = uint8_t(flag.mainClass);
            r.provisional = flag.mainClass == 10 ? 3 : flag.expenseCode == 0 ? 2 : 0;
            r.publicationLevel = uint8_t(flag.publicationLevel);
            r.sentFlag = uint8_t(flag.sent);
            r.itemState = flag.state == holdings::Withdrawn ? 1 : flag.state == holdings::Missing ? 2 : 0;
            const int where = tree.uniform(0, 19);
            r.location = uint8_t(where < 15 ? 0 : where < 17 ? 1 : where - 15);
            r.lendingFlag = tree.uniform(0, 19) == 0 ? 1 : 0;
            ++toCheck;
            onLoan += r.lendingFlag;
            // The first two blocks are partly scanned, the on-loan items mostly not.
            if (b < 2 && r.lendingFlag == 0 && tree.uniform(0, 9) < 6) {
                r.checked = 1;
                ++checked;
                checkedWithdrawn += r.itemState > 0 ? 1 : 0;
                checkedProvisional += r.provisional > 0 ? 1 : 0;
                Run& run = runs[b];
                run.numbers << (r.itemState > 0 ? QString::number(n) + QStringLiteral("::除籍資料／")
                                                : QString::number(n));
            }
        }
        if (!any) continue;
        StocktakeBlock prepared = block;
        for (StocktakeRecord& r : prepared)
            r.checked = 0;
        unscanned << prepared;
        blockList << QString::number(b);
        ok = tree.writeBytes(QStringLiteral("E:\\TENKEN4.%1").arg(b), stocktaking_run::encodeBlock(block)) &&
             ok;
    }
    ok =
        tree.writeCp932(
            "E:\\tenkenbase.txt",
            {dated(prepared, "0,yyyy/MM/dd"), QStringLiteral("1,%1,%2").arg(o.schoolNumber).arg(o.schoolName),
             "2,0,6,0,0,0,0,1,6", QStringLiteral("3,1,%1").arg(lastNumber),
             QStringLiteral("4,%1,%2").arg(lastNumber).arg(toCheck),
             QStringLiteral("5,%1,%2").arg(toCheck).arg(onLoan), QStringLiteral("6,%1").arg(checked),
             QStringLiteral("7,%1,0,%2,%3,0")
                 .arg(checkedOnLoan)
                 .arg(checkedProvisional)
                 .arg(checkedWithdrawn)}) &&
        ok;
    ok = tree.writeCp932("E:\\tenkenentory.txt", blockList) && ok;
    ok = tree.writeCp932("E:\\tenkenenv.txt", {"0,1", "1,0", "2,0", "3,1", "4,1", "5,0", "6,0", "7,0"}) && ok;
    QStringList history;
    for (int i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        history << QStringLiteral("%1::%2").arg(i + 1).arg(run.stamp);
        ok = tree.writeCp932(QStringLiteral("E:\\%1.txt").arg(run.stamp), run.numbers) && ok;
        ok = tree.writeCp932(QStringLiteral("E:\\tlog-%1.txt").arg(run.stamp.left(8)),
                             {"Start tenken//" + run.start,
                              QStringLiteral("End tenken//%1,%2,").arg(run.end).arg(run.numbers.size())}) &&
             ok;
    }
    ok = tree.writeCp932("E:\\tenkenrireki.txt", history) && ok;

    const QString school = QStringLiteral("1,%1,%2").arg(o.schoolNumber).arg(o.schoolName);
    // Last year: every 7th and every 11th number (from 3) was missing.
    ok = writeOtherMedium(tree, 'F', unscanned, blockList,
                          {dated(lastPrepared, "0,yyyy/MM/dd"), school, "2,0,6,0,0,0,0,1,6",
                           QStringLiteral("3,1,%1").arg(lastNumber),
                           QStringLiteral("4,%1,%2").arg(lastNumber).arg(toCheck),
                           QStringLiteral("5,%1,%2").arg(toCheck).arg(onLoan),
                           dated(lastPrepared.addDays(7), "10,yyyy/MM/dd-15:20,0")},
                          [](int n) { return n % 7 != 0 && n % 11 != 3; }) &&
         ok;
    // The second scanner: two of every three items of the last block.
    const int lastBlock = blockList.isEmpty() ? -1 : blockList.last().toInt();
    ok = writeOtherMedium(tree, 'G', unscanned, blockList,
                          {dated(prepared, "0,yyyy/MM/dd"), school, "2,0,6,0,0,0,0,1,6",
                           QStringLiteral("3,1,%1").arg(lastNumber),
                           QStringLiteral("4,%1,%2").arg(lastNumber).arg(toCheck),
                           QStringLiteral("5,%1,%2").arg(toCheck).arg(onLoan),
                           dated(prepared.addDays(4), "10,yyyy/MM/dd-13:15,0")},
                          [lastBlock](int n) { return (n - 1) / 1000 == lastBlock && n % 3 != 0; }) &&
         ok;
    return ok;
}

} // namespace sampletree
