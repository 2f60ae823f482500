// The lending records of the sample school: loans of its patrons (some overdue), reservations and
// allocations with their reservation files, a duplicate group with three copies, the statistics
// record of the fiscal year, this month's history files and the patrons' loan count files. Dates
// lead up to the tree's day (the options' day, else the suite's clock; tests install a fixed one);
// the choices follow the seed.
//
// writeLendingLoad makes the large tree of the benchmarks instead: its own pupils, loans spread
// over them, and short records only in the slots the loans need.
#include "holdings/records.h"
#include "holdings/registration.h"
#include "lending/dates.h"
#include "lending/lending_files.h"
#include "lending/records.h"
#include "platform/text.h"
#include "tools/sampletree/sample_tree.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace sampletree {

namespace {

using lending::LendingStateRecord;

int dateNumber(const QDate& d)
{
    return lending::dateNumberOf(d.year(), d.month(), d.day());
}

struct SamplePatron
{
    // Ten characters, the first a digit that gives the kind.
    QString id;
    int kind = 1;
    QString info; // affiliation and name as reservation files hold them
};

// The patrons of the tree that are not deleted, from their files.
QList<SamplePatron> listPatrons(TreeWriter& tree)
{
    QList<SamplePatron> patrons;
    // Folders and files are taken in name order because writeLending picks patrons by their index
    // in this list: in another order the same seed would lend to other patrons.
    const QString root = tree.host(QStringLiteral("\\WDORVAGYO\\KASIDASI"));
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QStringList files = QDir(root + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
        for (const QString& id : files) {
            if (id.size() != 10) continue;
            QStringList lines;
            // The tree was just written: an unreadable file is no patron to lend to.
            std::ignore =
                platform::readTextLines(root + QLatin1Char('/') + folder + QLatin1Char('/') + id, lines);
            if (lines.contains(QStringLiteral("0,0"))) continue;
            QString name;
            QString grade;
            for (const QString& l : lines) {
                if (l.startsWith(QStringLiteral("7,"))) name = l.mid(2).section(QStringLiteral("／"), 0, 0);
                if (l.startsWith(QStringLiteral("4,"))) grade = l.mid(2);
            }
            const int kind = id[0].digitValue();
            const QString affiliation = kind == 1   ? grade + QStringLiteral("年")
                                        : kind == 2 ? QStringLiteral("職員")
                                                    : QStringLiteral("一般");
            patrons << SamplePatron{id, kind, affiliation + QStringLiteral("・") + name};
        }
    }
    return patrons;
}

// The registered holdings of the tree, from the flag blocks.
QList<int> registeredHoldings(TreeWriter& tree)
{
    QList<int> numbers;
    // Stops at the first block that cannot be opened, so the flag blocks must already be on disk,
    // numbered without a gap.
    for (int b = 0; b < holdings::kBlockCount; ++b) {
        QFile f(tree.host(QStringLiteral("\\WDORVADAT\\WZFLAG41\\WZFLAGn%1").arg(b)));
        if (!f.open(QIODevice::ReadOnly)) break;
        const QByteArray bytes = f.readAll();
        for (int s = 0; s * holdings::HoldingsFlagRecord::kSize < bytes.size(); ++s) {
            const auto r = holdings::HoldingsFlagRecord::decode(bytes.constData() +
                                                                s * holdings::HoldingsFlagRecord::kSize);
            if (r.state == holdings::Registered) numbers << holdings::numberAt(b, s);
        }
    }
    return numbers;
}

// Collects one state per registration number, then writes them out together. The map keeps the
// numbers in order, which lets writeBlocks take the records of a block as one run.
class LendingWriter
{
public:
    explicit LendingWriter(TreeWriter& tree) : m_tree(tree) {}

    void set(int n, const LendingStateRecord& r) { m_records[n] = r; }
    const QMap<int, LendingStateRecord>& records() const { return m_records; }

    // Writes blocks 0 to blockCount - 1 at full length, with zeros in the slots that have no
    // record. Records in higher blocks are not written, so the count must cover the highest number
    // set.
    bool writeBlocks(int blockCount)
    {
        bool ok = m_tree.makeFolder(lending::kStateFolder);
        for (int b = 0; b < blockCount; ++b) {
            QByteArray bytes(LendingStateRecord::kSize * holdings::kRecordsPerBlock, '\0');
            for (auto it = m_records.lowerBound(holdings::numberAt(b, 0));
                 it != m_records.cend() && holdings::blockOf(it.key()) == b; ++it)
                it.value().encodeInto(bytes.data() + holdings::slotOf(it.key()) * LendingStateRecord::kSize);
            ok = m_tree.writeBytes(lending::stateBlockPath(b), bytes) && ok;
        }
        return ok;
    }

    // The count files of every patron with items out.
    bool writeCounts()
    {
        // Loans are added up per patron, so three loans give one file holding 3. The kind is kept
        // beside the count because the file's path depends on it.
        QMap<QString, int> counts;
        QMap<QString, int> kinds;
        for (const LendingStateRecord& r : m_records) {
            if (r.lendingFlag != 1) continue;
            const QString id = QString::number(r.patronId);
            ++counts[id];
            kinds[id] = r.patronKind;
        }
        bool ok = true;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            lending::UserLoanCountRecord c;
            c.count = int16_t(it.value());
            ok = m_tree.writeBytes(lending::loanCountPath(it.key(), kinds[it.key()]), c.encode()) && ok;
        }
        return ok;
    }

private:
    TreeWriter& m_tree;
    QMap<int, LendingStateRecord> m_records;
};

// Fills in a plain loan and leaves the reservation and group fields at their defaults for the
// caller to set. The due date is the lending date plus days: 1 May and 14 give 15 May.
LendingStateRecord loanOf(const SamplePatron& p, const QDate& lent, int days)
{
    LendingStateRecord r;
    r.patronId = p.id.toULongLong();
    r.patronKind = int8_t(p.kind);
    r.lendingDate = dateNumber(lent);
    r.dueDate = dateNumber(lent.addDays(days));
    r.lastLendingDate = r.lendingDate;
    r.lendingFlag = 1;
    return r;
}

} // namespace

// Reads the patrons and the registered holdings back from disk, so both must have been written
// before this is called. The states are collected first; the state blocks, count files and
// statistics totals all come from that one collection.
bool writeLending(TreeWriter& tree)
{
    const QDate today = tree.today();
    const lending::LendingDates dates = lending::lendingDatesFor(today);
    const QList<SamplePatron> patrons = listPatrons(tree);
    QList<int> items = registeredHoldings(tree);
    // The steps below use up 60 + 6 + 5 + 3 + 3 + 8 = 85 items, so 120 keeps next inside the list.
    // Further cases must keep the sum within this limit.
    if (patrons.isEmpty() || items.size() < 120) return false;
    // After the shuffle, next just walks along the list, so no item gets two roles and no check
    // for repeats is needed.
    std::shuffle(items.begin(), items.end(), tree.rng());

    LendingWriter w(tree);
    int next = 0;
    auto pick = [&] { return patrons[tree.uniform(0, int(patrons.size()) - 1)]; };
    QStringList historyLines;
    QByteArray historyRecords;
    // Adds an event to the text lines and to the binary records together, so both history files
    // list the same events in the same order.
    auto history = [&](int event, int n, const QDate& day, const SamplePatron& p) {
        lending::LendingHistoryEvent e;
        e.event = event;
        e.registrationNumber = n;
        e.date = dateNumber(day);
        e.dayIndex = lending::dayIndexOf(day.month(), day.day());
        e.patronIdText = p.id;
        historyLines << lending::historyLineText(e);
        historyRecords += lending::LendingHistoryRecord::of(e).encode();
    };

    // Loans of the last three weeks, due after two: the older ones are overdue.
    for (int i = 0; i < 60; ++i) {
        const int n = items[next++];
        const SamplePatron p = pick();
        // Lent 0 to 21 days ago for 14 days: at 14 the item is due today, from 15 on it is
        // overdue.
        const QDate lent = today.addDays(-tree.uniform(0, 21));
        w.set(n, loanOf(p, lent, 14));
        // The history files cover this month only. Comparing the month without the year is enough,
        // as 21 days back cannot reach the same month of another year.
        if (lent.month() == today.month()) history(1, n, lent, p);
    }
    // A few long overdue.
    for (int i = 0; i < 6; ++i) {
        const int n = items[next++];
        // Overdue by 26 to 106 days. A loan at least 40 days old cannot be of this month, so it
        // gets no history event.
        w.set(n, loanOf(pick(), today.addDays(-tree.uniform(40, 120)), 14));
    }
    // Lent and reserved by someone else; allocated to a reserver and held for pick-up.
    const QString reservations = QStringLiteral("\\WDORVAGYO\\YOYAKU\\");
    for (int i = 0; i < 5; ++i) {
        const int n = items[next++];
        LendingStateRecord r = loanOf(pick(), today.addDays(-tree.uniform(1, 10)), 14);
        r.reservationFlag = 1;
        w.set(n, r);
        const SamplePatron reserver = pick();
        tree.writeCp932(reservations + lending::itemReservationFileName(n),
                        {QStringLiteral("0,0"), QStringLiteral("1,1"), QStringLiteral("2,0"),
                         QStringLiteral("3,0"), QStringLiteral("4,%1").arg(n), QStringLiteral("5,0"),
                         QStringLiteral("9,%1,%2").arg(reserver.id, reserver.info)});
    }
    for (int i = 0; i < 3; ++i) {
        const int n = items[next++];
        const SamplePatron reserver = pick();
        // Not a loan: lendingFlag is not set, and the patron fields name the reserver. The dates
        // run from yesterday to six days ahead, and the reservation file repeats the due date, so
        // it is taken from this record.
        LendingStateRecord r;
        r.patronId = reserver.id.toULongLong();
        r.patronKind = int8_t(reserver.kind);
        r.lendingDate = dateNumber(today.addDays(-1));
        r.dueDate = dateNumber(today.addDays(6));
        r.reservationFlag = 2;
        w.set(n, r);
        tree.writeCp932(reservations + lending::itemReservationFileName(n),
                        {QStringLiteral("0,0"), QStringLiteral("1,1"),
                         QStringLiteral("2,%1,%2").arg(reserver.id, reserver.info),
                         QStringLiteral("3,%1").arg(r.dueDate), QStringLiteral("4,%1").arg(n),
                         QStringLiteral("5,0"), QStringLiteral("9,%1,%2").arg(reserver.id, reserver.info)});
    }
    // Three copies of one title: one lent, one allocated to the group's reservation.
    const int group = 1;
    // Drawn once before the loop, since the same patron must stand in the record of copy 2 and in
    // the group's reservation file.
    const SamplePatron groupReserver = pick();
    QStringList huku = {QStringLiteral("a,1"), QStringLiteral("b,1"), QStringLiteral("c,1"),
                        QStringLiteral("d,y")};
    for (int copy = 1; copy <= 3; ++copy) {
        const int n = items[next++];
        // Copy 1 is lent and carries the group reservation flag, copy 2 is held for the group's
        // reserver, and copy 3 gets only its group and copy number.
        LendingStateRecord r = copy == 1 ? loanOf(pick(), today.addDays(-3), 14) : LendingStateRecord();
        r.group = group;
        r.copy = uint8_t(copy);
        r.groupReservationFlag = copy == 1 ? 1 : 0;
        if (copy == 2) {
            r.patronId = groupReserver.id.toULongLong();
            r.patronKind = int8_t(groupReserver.kind);
            r.lendingDate = dateNumber(today.addDays(-2));
            r.dueDate = dateNumber(today.addDays(5));
            r.reservationFlag = 2;
        }
        w.set(n, r);
        // Copy 2 with number 345 gives "m,345,2,0,0,0,h"; the other copies end in an empty field.
        huku << QStringLiteral("m,%1,%2,0,0,0,%3")
                    .arg(n)
                    .arg(copy)
                    .arg(copy == 2 ? QStringLiteral("h") : QString());
    }
    tree.writeCp932(QStringLiteral("\\WDORVADAT\\複本41\\HUKU%1.txt").arg(group), huku);
    tree.writeCp932(reservations + lending::groupReservationFileName(group),
                    {QStringLiteral("0,0"), QStringLiteral("1,1"), QStringLiteral("2,0"),
                     QStringLiteral("3,0"), QStringLiteral("4,%1").arg(group), QStringLiteral("5,0"),
                     QStringLiteral("8,0"),
                     QStringLiteral("9,%1,%2").arg(groupReserver.id, groupReserver.info)});

    // Returns made at the counter this month.
    for (int i = 0; i < 8; ++i) {
        // Goes back by at most the day of the month less one, so the date stays in this month: on
        // the 10th it can reach the 1st, on the 1st it is today.
        const QDate day = today.addDays(-tree.uniform(0, today.day() - 1));
        history(lending::kReturnEvent, items[next++], day, pick());
    }

    // Goes by the highest registered number, not the highest one lent, so each block with a
    // registered holding gets a state block. The list is shuffled, hence the search. Block numbers
    // start at 0, so a highest block of 2 gives a count of 3.
    const int blockCount =
        (items.isEmpty() ? 0 : holdings::blockOf(*std::max_element(items.begin(), items.end()))) + 1;
    bool ok = w.writeBlocks(blockCount) && w.writeCounts();

    lending::LendingStatsRecord stats;
    int lent = 0, reserved = 0;
    // Counting the collected records keeps these totals in line with the state blocks. With flags
    // that start at 0 they come to 60 + 6 + 5 + 1 = 72 lent and 5 + 3 + 1 = 9 reserved.
    for (const LendingStateRecord& r : w.records()) {
        lent += r.lendingFlag != 0 ? 1 : 0;
        reserved += r.reservationFlag > 0 ? 1 : 0;
    }
    stats.itemsLent = int16_t(lent);
    stats.reservations = int16_t(reserved);
    // The days up to today get drawn figures that do not depend on the loans above. The second
    // test keeps the index inside the array. The year's sum is taken afterwards, once the days are
    // filled.
    for (int d = 0; d <= dates.dayIndex && d < lending::LendingStatsRecord::kDays; ++d)
        stats.daily[size_t(d)] = int16_t(tree.uniform(0, 6));
    stats.yearLoans = int16_t(stats.dailySum());
    ok = tree.writeBytes(lending::statsFilePath(dates.fiscalYear), stats.encode()) && ok;

    const QString month = QString::number(dates.month);
    ok = tree.writeBytes(lending::historyLineStem() + month,
                         platform::encodeUtf16LE(QString(platform::joinLines(historyLines)))) &&
         ok;
    ok = tree.writeBytes(lending::historyRecordStem() + month, historyRecords) && ok;
    return ok;
}

// Each loan takes a different slot in the first biblioBlocks blocks, so loans must not exceed the
// slots there, or the drawing loop could not finish. With loans to make, patrons must be above 0.
// blocks must be at least biblioBlocks, or some loans would fall outside the state blocks written.
bool writeLendingLoad(TreeWriter& tree, int blocks, int loans, int patrons, int biblioBlocks)
{
    const QDate today = tree.today();
    const lending::LendingDates dates = lending::lendingDatesFor(today);
    const QString school = QString::number(tree.options().schoolNumber % 1000 + 1000).right(3);
    bool ok = true;
    QList<SamplePatron> pupils;
    for (int i = 0; i < patrons; ++i) {
        const int grade = i % 6 + 1;
        const int yy = dates.entranceYear[size_t(grade)];
        // The serial rises after every six pupils, who differ in grade: index 8 is in grade 3 with
        // serial 2. The id keeps its ten digits up to serial 9999, which is enough for 59994
        // pupils.
        const QString id = QStringLiteral("1%1%2%3")
                               .arg(school)
                               .arg(yy, 2, 10, QLatin1Char('0'))
                               .arg(i / 6 + 1, 4, 10, QLatin1Char('0'));
        pupils << SamplePatron{id, 1, QString()};
        ok = tree.writeCp932(
                 QStringLiteral("\\WDORVAGYO\\KASIDASI\\S%1\\%2").arg(yy, 2, 10, QLatin1Char('0')).arg(id),
                 {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"),
                  QStringLiteral("3,1"), QStringLiteral("4,%1").arg(grade),
                  QStringLiteral("5,%1:%2").arg(i % 4 + 1).arg(className(i % 4 + 1)),
                  QStringLiteral("6,%1").arg(i / 24 % 40 + 1), QStringLiteral("7,見本　%1／みほん").arg(i),
                  QStringLiteral("10,見本　%1").arg(i)}) &&
             ok;
    }

    LendingWriter w(tree);
    QSet<int> taken;
    QMap<int, QList<int>> slotsOfBlock;
    while (int(taken.size()) < loans) {
        const int n = holdings::numberAt(tree.uniform(0, biblioBlocks - 1), tree.uniform(0, 999));
        if (taken.contains(n)) continue;
        taken.insert(n);
        slotsOfBlock[holdings::blockOf(n)] << holdings::slotOf(n);
        // The size of the set after the insert serves as a running number, so the loans go round
        // the pupils in turn: 2500 loans over 1000 pupils give each 2 or 3.
        w.set(n, loanOf(pupils[int(taken.size()) % patrons], today.addDays(-tree.uniform(0, 30)), 14));
    }
    ok = w.writeBlocks(blocks) && ok;

    // Short records only where a loan needs one; the rest of each block is a hole.
    ok = tree.makeFolder(QStringLiteral("\\WDORVADAT\\ZLDATA41")) && ok;
    for (int b = 0; b < biblioBlocks; ++b) {
        QFile f(tree.host(QStringLiteral("\\WDORVADAT\\ZLDATA41\\LSYOSIn%1").arg(b)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        // Gives the file its full length without writing the records; the stretches left unwritten
        // read as zeros.
        f.resize(qint64(holdings::kLsyosi.bytes()) * holdings::kRecordsPerBlock);
        for (int s : slotsOfBlock.value(b)) {
            const int n = holdings::numberAt(b, s);
            // The slots come in the order they were drawn, not in rising order, so each record
            // needs its own seek.
            f.seek(qint64(s) * holdings::kLsyosi.bytes());
            const QByteArray record = holdings::writtenTextRecord(
                holdings::kLsyosi, n,
                QStringLiteral(",$v%1,$T本の題名 %1,$U0,$b913,$q1,$C1200,$c1000,$d1100")
                    .arg(holdings::sixDigits(n)));
            // An empty record cannot be a loan's title. A failure here ends the function at once,
            // while failed writes through the tree are only remembered in ok.
            if (record.isEmpty() || f.write(record) != record.size()) return false;
        }
    }
    holdings::EbaseRecord base;
    base.lastRegistrationNumber = blocks * holdings::kRecordsPerBlock;
    base.lastBiblioBlock = blocks - 1;
    ok = tree.writeBytes(QStringLiteral("\\WDORVADAT\\Ebase41"), base.encode()) && ok;
    return ok;
}

} // namespace sampletree
