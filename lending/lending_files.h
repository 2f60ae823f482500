#pragma once
// Where the lending files lie (Windows form, resolved through platform/paths), the locks that
// guard them, and the list of numbers the window hands over for correction of their records. Locks
// are taken only when the exclusive level is above 2, with the terminal number as owner
// (LendingLock). A number taken from a record or a file name is checked here before it becomes part
// of a path.
#include <QString>
#include <QStringList>

#include "foundation/lock/lock_file.h"

#include <optional>

namespace lending {

const QString kStateFolder = QStringLiteral("\\WDORVAGYO\\KASIKIROKU41");
const QString kStatsFolder = QStringLiteral("\\WDORVAGYO\\KASITOUKEI41");
const QString kHistoryLineFolder = QStringLiteral("\\WDORVAGYO\\KASIKIROKU_A");
const QString kHistoryRecordFolder = QStringLiteral("\\WDORVAGYO\\KASIKIROKU_B");
const QString kLoanCountFolder = QStringLiteral("\\WDORVAGYO\\KASIKOZIN41");
const QString kReservationFolder = QStringLiteral("\\WDORVAGYO\\YOYAKU");
const QString kDuplicateGroupFolder = QStringLiteral("\\WDORVADAT\\複本41");
const QString kPatronFolder = QStringLiteral("\\WDORVAGYO\\KASIDASI");

// The file-name stems the program keeps (Lkk0fnm, Lkk1fnm, Lkk2fnm).
QString historyLineStem();   // \WDORVAGYO\KASIKIROKU_A\kasikirokuA.  (then the month)
QString historyRecordStem(); // \WDORVAGYO\KASIKIROKU_B\kasikirokuB.
QString stateBlockStem();    // \WDORVAGYO\KASIKIROKU41\Kbook_         (then the block)

// \WDORVAGYO\KASIKIROKU41\Kbook_<block>; empty when the block is not 0..999.
QString stateBlockPath(int block);
// \WDORVAGYO\KASITOUKEI41\kasi_info.<fiscal year>
QString statsFilePath(int fiscalYear);
QString statsLockName(int fiscalYear); // kasiinfo<FY>
// The lock of the read-clear-write of one lending-state record in a return.
QString returnLockName(); // counter-1

// The loan count file of a patron and its lock, from the ten-digit ID and the kind 1..3; empty
// when the ID is not ten ASCII digits or the kind is none of them.
QString loanCountPath(const QString& patronId, int kind);
QString loanCountLockName(const QString& patronId, int kind);

// A duplicate group number as it may name a file: 1..999999.
bool isGroupNumber(long long g);
// Y<six digits>.txt and H<six digits>.txt; empty for a number outside 1..999999.
QString itemReservationFileName(int registrationNumber);
QString groupReservationFileName(int group);
// \WDORVADAT\複本41\HUKU<group>.txt; empty for a number outside 1..999999.
QString duplicateGroupPath(int group);

// The registration numbers handed to the bibliographic registration program for correction, one a
// line (code page 932, CR LF).
const QString kBiblioCorrectionList = QStringLiteral("C:\\LV41TMP\\貸出一覧修正.txt");
// Deletes the list when it is there: true when no list is there afterwards (false too when the
// path names no host file).
[[nodiscard]] bool RemoveBiblioCorrectionList();
// Writes the list whole: true when it was written and is there.
[[nodiscard]] bool WriteBiblioCorrectionList(const QStringList& numbers);

// Takes a lock of the lending files for a scope when the exclusive level is above 2 (owner: the
// terminal number) and releases it on every path out. held() is true when no lock was needed.
class LendingLock
{
public:
    explicit LendingLock(const QString& name);
    LendingLock(const LendingLock&) = delete;
    LendingLock& operator=(const LendingLock&) = delete;
    bool held() const { return !m_lock || m_lock->held(); }
    void release()
    {
        if (m_lock) m_lock->release();
    }

private:
    std::optional<foundation::LockHolder> m_lock; // only above level 2
};

} // namespace lending
