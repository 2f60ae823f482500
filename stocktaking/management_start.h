#pragma once
// What stocktaking management does at start beside the shared start sequence: the data folders it
// needs, the collection's last registration number from Ebase41 (created as 128 zero bytes when
// missing), and the date text of the run.
#include <QDate>
#include <QString>

namespace stocktaking {

// Creates each missing folder: C:\LV41LENV, C:\LV41LENV\LVZ, \WDORVADAT, \WDORVADAT\BKup,
// \WDORVADAT\BKup\ZBDATA41, \WDORVADAT\BKup\ZLDATA41, \WDORVADAT\WZFLAG41, C:\LV4FPTMP.
void EnsureDataFolders();

// `lastNumber` from offset 4 (0 when the file is missing and could not be made).
enum class LimitsRead { Read = 0, NotCreated = -1, Unreadable = -2 }; // Read also when created
[[nodiscard]] LimitsRead ReadCollectionLimits(int& lastNumber);

// yyyy/MM/dd of the date.
QString InitDateText(const QDate& today);

} // namespace stocktaking
