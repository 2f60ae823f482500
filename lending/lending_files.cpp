/*
 * Composes the paths, file names and lock names of the lending files, wraps the lock around a
 * scope, and writes or deletes the correction list. The path builders only put text together in
 * Windows form; the result must go through platform::resolvePath before a file is opened. Where a
 * builder checks its number or ID, a bad one gives an empty string, which a caller has to treat as
 * no file.
 */
#include "lending/lending_files.h"

#include "foundation/session.h"
#include "holdings/registration.h"
#include "patrons/patron_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lending {

QString historyLineStem()
{
    return kHistoryLineFolder + QStringLiteral("\\kasikirokuA.");
}

QString historyRecordStem()
{
    return kHistoryRecordFolder + QStringLiteral("\\kasikirokuB.");
}

QString stateBlockStem()
{
    return kStateFolder + QStringLiteral("\\Kbook_");
}

QString stateBlockPath(int block)
{
    if (!holdings::isBlockNumber(block)) return QString();
    return stateBlockStem() + QString::number(block);
}

QString statsFilePath(int fiscalYear)
{
    return kStatsFolder + QStringLiteral("\\kasi_info.") + QString::number(fiscalYear);
}

QString statsLockName(int fiscalYear)
{
    return QStringLiteral("kasiinfo") + QString::number(fiscalYear);
}

QString returnLockName()
{
    return QStringLiteral("counter-1");
}

namespace {

QString kindLetter(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("T");
    case 3:
        return QStringLiteral("E");
    default:
        return QString();
    }
}

} // namespace

QString loanCountPath(const QString& patronId, int kind)
{
    const QString letter = kindLetter(kind);
    if (letter.isEmpty() || !patrons::isStandardPatronId(patronId)) return QString();
    const QString yy = patronId.mid(4, 2);
    // Only kind 1 spreads its files over folders by the fifth and sixth digits: ID 2000240105
    // gives S24\240105_zan for kind 1 and T\240105_zan for kind 2.
    const QString folder = kind == 1 ? letter + yy : letter;
    return kLoanCountFolder + QLatin1Char('\\') + folder + QLatin1Char('\\') + patronId.mid(4, 6) +
           QStringLiteral("_zan");
}

QString loanCountLockName(const QString& patronId, int kind)
{
    const QString letter = kindLetter(kind);
    if (letter.isEmpty() || !patrons::isStandardPatronId(patronId)) return QString();
    // One lock covers every patron with the same letter and the same fifth and sixth digits, not a
    // single file.
    return QStringLiteral("userkasizan") + letter + patronId.mid(4, 2);
}

bool isGroupNumber(long long g)
{
    return holdings::isRegistrationNumber(g);
}

QString itemReservationFileName(int registrationNumber)
{
    if (!holdings::isRegistrationNumber(registrationNumber)) return QString();
    return QLatin1Char('Y') + holdings::sixDigits(registrationNumber) + QStringLiteral(".txt");
}

QString groupReservationFileName(int group)
{
    if (!isGroupNumber(group)) return QString();
    return QLatin1Char('H') + holdings::sixDigits(group) + QStringLiteral(".txt");
}

QString duplicateGroupPath(int group)
{
    if (!isGroupNumber(group)) return QString();
    // The number is not padded here, unlike in the Y and H names: group 42 gives HUKU42.txt.
    return kDuplicateGroupFolder + QStringLiteral("\\HUKU") + QString::number(group) + QStringLiteral(".txt");
}

LendingLock::LendingLock(const QString& name)
{
    // Above level 2 taking the lock can fail, so a caller must ask held() before it touches the
    // guarded file.
    if (foundation::session().system.exclusiveLevel > 2)
        m_lock.emplace(name, foundation::session().terminal.terminalNumber);
}

bool RemoveBiblioCorrectionList()
{
    const QString host = platform::resolvePath(kBiblioCorrectionList);
    if (host.isEmpty()) return false;
    // A list that is not there counts as removed without a delete being tried.
    return !platform::fileExists(host) || platform::removeFile(host);
}

bool WriteBiblioCorrectionList(const QStringList& numbers)
{
    const QString host = platform::resolvePath(kBiblioCorrectionList);
    // The order matters: an empty host path stops before the write, and the file is looked for
    // only after a write that reported Ok.
    return !host.isEmpty() && platform::writeTextLines(host, numbers) == platform::TextStatus::Ok &&
           platform::fileExists(host);
}

} // namespace lending
