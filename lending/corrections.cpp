/*
 * Compares the reservations shown in the lending records with the reservation files and corrects
 * the records. The two corrections run in opposite directions: one starts from the numbers marked
 * as reserved and looks for files, the other starts from the files and looks for marked numbers.
 * Both take lists gathered beforehand. reservationStateOf decides what the lines of a file mean,
 * and RepairReservationFromFile applies that to one record.
 */
#include "lending/corrections.h"

#include "holdings/registration.h"
#include "lending/lending_files.h"
#include "lending/record_view.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QSet>

#include <tuple>

namespace lending {

namespace {

// A name that isSafeComponent refuses gives an empty path, which RepairReservationFromFile and
// DeleteReservationFile test for before using it.
QString reservationPath(const QString& name)
{
    if (!platform::isSafeComponent(name)) return QString();
    return platform::resolvePath(kReservationFolder + QLatin1Char('\\') + name);
}

QSet<int> numbersOf(const QStringList& list, bool fileNames)
{
    QSet<int> numbers;
    for (const QString& entry : list) {
        const int n = fileNames ? reservationFileNumber(entry) : platform::cAtoi(entry);
        // Entries that parse to 0 or less are dropped, so a malformed name cannot stand for a
        // registration number.
        if (n > 0) numbers.insert(n);
    }
    return numbers;
}

// The registration number the group file's key-8 line names, 0 when none.
int groupAllocation(const QString& groupFile)
{
    QStringList lines;
    std::ignore =
        platform::readTextLines(reservationPath(groupFile), lines); // unreadable: no lines, no allocation
    int allocated = 0;
    // The loop does not stop at the first match, so the last key-8 line wins: "8,120" followed by
    // "8,135" gives 135.
    for (const QString& line : lines)
        if (line.size() >= 3 && line.startsWith(QStringLiteral("8,")))
            allocated = platform::cAtoi(line.mid(2));
    return allocated;
}

} // namespace

int reservationFileNumber(const QString& name)
{
    // "Y001234" gives 1234: the leading letter is skipped and at most six characters are read.
    return platform::cAtoi(name.mid(1, 6));
}

bool isGroupReservationFile(const QString& name)
{
    return name.startsWith(QLatin1Char('H'), Qt::CaseInsensitive);
}

ReservationState reservationStateOf(const QStringList& lines)
{
    ReservationState s;
    uint64_t id = 0;
    for (const QString& line : lines) {
        // An allocation is final. A "9" line counts only while the state is 0, so a later "2" line
        // can replace it but a second "9" cannot.
        if (s.state >= 2) break;
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        if (f[0] == QLatin1String("2")) {
            // A negative number is raised to 0 before the cast; as an unsigned value it would
            // become a huge ID.
            id = uint64_t(qMax(0LL, platform::cAtoll(f[1])));
            if (id != 0) s.state = 2;
        } else if (f[0] == QLatin1String("9") && s.state == 0) {
            id = uint64_t(qMax(0LL, platform::cAtoll(f[1])));
            if (id != 0) s.state = 1;
        }
    }
    s.patronId = id;
    // ID 2000000015 gives kind 2, while 15 gives 0 and 4000000000 gives 4, and both of these fall
    // back to kind 1.
    const uint64_t kind = id / 1000000000u;
    s.kind = kind >= 1 && kind <= 3 ? int(kind) : 1;
    return s;
}

ReservationRepair RepairReservationFromFile(const QString& fileName, int number)
{
    // Looks at the record itself and not at the caller's list, which may be older. Only a record
    // that was read can stop the repair here; after a failed read the outcome rests with
    // WriteReservation.
    const ShownState shown = ShowLendingState(number, 8, nullptr);
    if (shown.read == StateRead::Read && shown.reservation > 0) return ReservationRepair::NotWritten;
    const QString path = reservationPath(fileName);
    QStringList lines;
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok)
        return ReservationRepair::NoFile;
    const ReservationState s = reservationStateOf(lines);
    // Both tests are needed: after a valid "9" line, a "2" line with ID 0 clears the ID but leaves
    // the state at 1.
    if (s.state == 0 || s.patronId == 0) return ReservationRepair::NotWritten;
    return WriteReservation(number, s.state, s.patronId, s.kind) == RecordWrite::Written
               ? ReservationRepair::Written
               : ReservationRepair::NotWritten;
}

int ReleaseUncoveredReservations(const QStringList& reservedNumbers, const ReservationFiles& files)
{
    const QSet<int> itemFiles = numbersOf(files.itemFiles, true);
    QSet<int> groupFiles;
    QHash<int, QString> groupFileNames;
    for (const QString& name : files.groupFiles) {
        groupFiles.insert(reservationFileNumber(name));
        // When two group files carry the same number, the later name in the list replaces the
        // earlier one.
        groupFileNames.insert(reservationFileNumber(name), name);
    }
    int corrected = 0;
    for (const QString& entry : reservedNumbers) {
        const int n = platform::cAtoi(entry);
        // A number with an item file is covered already, so its record is not read.
        if (n <= 0 || itemFiles.contains(n)) continue;
        // A copy whose group reservation stands (and, when allocated, names this copy) is covered.
        QByteArray raw;
        // Only a whole record counts; its size is the check.
        std::ignore = platform::readRecord(platform::resolvePath(stateBlockPath(holdings::blockOf(n))),
                                           qint64(holdings::slotOf(n)) * LendingStateRecord::kSize,
                                           LendingStateRecord::kSize, raw);
        // Without a whole record the group test is skipped, and the number goes on to the release
        // like one that has no group file.
        if (raw.size() == LendingStateRecord::kSize) {
            const LendingStateRecord r = LendingStateRecord::decode(raw.constData());
            // For copy 120 with flag 2 in group 7, the file of group 7 must name 120 in key 8; if
            // it names 135, copy 120 is released. With another flag the presence of the group file
            // is enough.
            if (r.isGroupCopy() && groupFiles.contains(r.group) &&
                (r.reservationFlag != 2 || groupAllocation(groupFileNames.value(r.group)) == n))
                continue;
        }
        if (ReleaseReservation(n) == RecordWrite::Written) ++corrected;
    }
    return corrected;
}

int RecordFiledReservations(const QStringList& reservedNumbers, const ReservationFiles& files)
{
    const QSet<int> reserved = numbersOf(reservedNumbers, false);
    int corrected = 0;
    for (const QString& name : files.itemFiles) {
        const int n = reservationFileNumber(name);
        // The set is not updated inside the loop. A second file for the same number therefore also
        // reaches RepairReservationFromFile, which declines once the record shows a reservation.
        if (n <= 0 || reserved.contains(n)) continue;
        if (RepairReservationFromFile(name, n) == ReservationRepair::Written) ++corrected;
    }
    return corrected;
}

int FirstUnmatchedReservationFile(const ReservationFiles& files, const LoanStore& store)
{
    // Group numbers and registration numbers are kept apart, because H000012 and Y000012 carry the
    // same number for different things.
    QSet<int> numbers, groups;
    for (const LoanRow& row : store.loans) {
        numbers.insert(row.registrationNumber);
        if (row.record.group > 0) groups.insert(row.record.group);
    }
    for (qsizetype i = 0; i < files.all.size(); ++i) {
        const QString& name = files.all[i];
        // Empty names are passed over but still counted, so the result indexes files.all directly.
        if (name.isEmpty()) continue;
        const int n = reservationFileNumber(name);
        const bool matched = isGroupReservationFile(name) ? groups.contains(n) : numbers.contains(n);
        if (!matched) return int(i);
    }
    return -1;
}

bool DeleteReservationFile(const QString& name)
{
    const QString path = reservationPath(name);
    return !path.isEmpty() && platform::removeFile(path);
}

} // namespace lending
