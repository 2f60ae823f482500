#pragma once
// The six drive letters of stocktaking management, one per use, and the free-space figure of a
// drive. Each dialog event that picks a drive sets the slots it names; each dialog then works on
// the one letter its own drive box chose for all its files, so no file lands on another medium.
#include "platform/drives.h"

#include <QChar>
#include <QString>

#include <array>

namespace stocktaking {

enum DriveSlot {
    MainSlot = 0,     // the main window's medium
    DetailsSlot = 1,  // details dialog
    RunSlot = 2,      // run dialog, and the header, block list and copy of a creation
    ResultsSlot = 3,  // results dialog
    PreviousSlot = 4, // previous medium of a comparison
    MergeSlot = 5,    // source medium of a merge
};

class DriveSlots
{
public:
    // Slot 0 at start: A, or C when A has no root folder (the computer then has no drive A).
    void start();
    QChar letter(int slot) const { return m_letters[size_t(slot)]; }
    bool noDriveA() const { return m_noDriveA; }

    void mainDriveChosen(QChar letter);    // slots 0 to 3
    void detailsDriveChosen(QChar letter); // slot 0
    void detailsStarted(QChar letter);     // slot 1
    void runDriveChosen(QChar letter);     // slots 0 and 2
    void created(QChar letter);            // slot 2
    void resultsDriveChosen(QChar letter); // slot 0
    void resultsStarted(QChar letter);     // slot 3
    void resultsTallied(QChar letter);     // slots 0 and 2
    void previousChosen(QChar letter);     // slot 4
    void mergeSourceChosen(QChar letter);  // slot 5

private:
    std::array<QChar, 6> m_letters{};
    bool m_noDriveA = true;
};

// The main window's free-space figure: the number and its unit ("KB", "MB", "GB" or "TB").
struct FreeSpaceFigure
{
    quint64 value = 0;
    QString unit;
};
FreeSpaceFigure freeSpaceFigure(const platform::DriveSpace& space);

} // namespace stocktaking
