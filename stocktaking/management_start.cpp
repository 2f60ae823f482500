#include "stocktaking/management_start.h"

#include "holdings/ebase_file.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <tuple>

namespace stocktaking {

void EnsureDataFolders()
{
    for (const char* folder : {"C:\\LV41LENV", "C:\\LV41LENV\\LVZ", "\\WDORVADAT", "\\WDORVADAT\\BKup",
                               "\\WDORVADAT\\BKup\\ZBDATA41", "\\WDORVADAT\\BKup\\ZLDATA41",
                               "\\WDORVADAT\\WZFLAG41", "C:\\LV4FPTMP"}) {
        const QString path = platform::resolvePath(QString::fromLatin1(folder));
        // A folder that cannot be made fails the step that writes into it.
        if (!path.isEmpty() && !platform::folderExists(path)) std::ignore = platform::makeFolders(path);
    }
}

LimitsRead ReadCollectionLimits(int& lastNumber)
{
    holdings::EbaseRecord base;
    const holdings::EbaseStatus r = holdings::readEbaseRecord(base);
    if (r == holdings::EbaseStatus::Ok) lastNumber = base.lastRegistrationNumber;
    if (r == holdings::EbaseStatus::NotCreated) lastNumber = 0;
    return r == holdings::EbaseStatus::Ok           ? LimitsRead::Read
           : r == holdings::EbaseStatus::NotCreated ? LimitsRead::NotCreated
                                                    : LimitsRead::Unreadable;
}

QString InitDateText(const QDate& today)
{
    return today.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace stocktaking
