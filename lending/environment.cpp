/*
 * Prepares the folders and start values kept for the run. Each history or state folder that could
 * be made yields a file-name stem, and the path methods add the month when asked; a folder that
 * failed leaves an empty stem, which gives an empty path. The two readers reset their output
 * before reading, so a failed read leaves defaults and not values from an earlier call.
 */
#include "lending/environment.h"

#include "foundation/settings/keyed_settings_file.h"
#include "holdings/ebase_file.h"
#include "lending/lending_files.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace lending {

QString LendingContext::historyLinePath() const
{
    // The month has no leading zero: July appends "7" and December "12".
    return historyLineStem.isEmpty() ? QString() : historyLineStem + QString::number(dates.month);
}

QString LendingContext::historyRecordPath() const
{
    return historyRecordStem.isEmpty() ? QString() : historyRecordStem + QString::number(dates.month);
}

namespace {

bool makeFolder(const QString& windowsPath)
{
    const QString path = platform::resolvePath(windowsPath);
    return !path.isEmpty() && platform::makeFolders(path);
}

} // namespace

void PrepareLendingFolders(LendingContext& context)
{
    // The results are ignored here and for the statistics folder below, since no stem in the
    // context depends on them.
    for (const char* folder : {"C:\\LV41LENV", "C:\\LV41LENV\\LVZ", "C:\\LV4FPTMP", "C:\\LV41TMP"})
        makeFolder(QString::fromLatin1(folder));
    context.historyLineStem = makeFolder(kHistoryLineFolder) ? historyLineStem() : QString();
    context.historyRecordStem = makeFolder(kHistoryRecordFolder) ? historyRecordStem() : QString();
    context.stateBlockStem = makeFolder(kStateFolder) ? stateBlockStem() : QString();
    makeFolder(kStatsFolder);
}

QStringList patronGroupItems(const QStringList& schoolPatronKinds)
{
    return QStringList{QStringLiteral("全利用者"), QStringLiteral("生徒")} + schoolPatronKinds;
}

MaterialKindsRead LoadMaterialKinds(QStringList& items)
{
    items = QStringList{QStringLiteral("全資料")};
    foundation::KeyedSettingsFile file;
    // On NoFile and Empty the list still holds its first item.
    if (file.load(QStringLiteral("\\WDORVAGYO\\LVI\\SIRYOU.csv")) != foundation::SettingsRead::Read)
        return MaterialKindsRead::NoFile;
    if (file.lines().isEmpty()) return MaterialKindsRead::Empty;
    // Short lines are skipped without changing the result, so Read does not promise more than the
    // first item.
    for (const auto& line : file.lines())
        if (line.fields.size() >= 2) items << line.fields[0] + QLatin1Char(':') + line.fields[1];
    return MaterialKindsRead::Read;
}

void ReadCollectionLimits(CollectionLimits& limits)
{
    makeFolder(QStringLiteral("\\WDORVADAT"));
    limits = CollectionLimits();
    holdings::EbaseRecord base;
    bool created = false;
    // A record created by this very call holds no limits yet, so the defaults of 0 and 999 stay.
    if (holdings::readEbaseRecord(base, &created) != holdings::EbaseStatus::Ok || created) return;
    limits.lastNumber = base.lastRegistrationNumber;
    limits.lastBlock = base.lastBiblioBlock;
}

} // namespace lending
