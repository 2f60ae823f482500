/*
 * Records which drive letter each use works on and computes the free-space figure. The event
 * methods write the chosen letter into one or more slots, and letter() reads a slot back. Choosing
 * the main drive resets slots 0 to 3 together, while the other events touch one or two.
 */
#include "stocktaking/drive_slots.h"

namespace stocktaking {

void DriveSlots::start()
{
    m_noDriveA = !platform::hasRootFolder(QLatin1Char('A'));
    m_letters[MainSlot] = m_noDriveA ? QLatin1Char('C') : QLatin1Char('A');
}

void DriveSlots::mainDriveChosen(QChar letter)
{
    // The previous and merge slots keep their letters, as they name other media than the working
    // one.
    for (int s : {MainSlot, DetailsSlot, RunSlot, ResultsSlot})
        m_letters[size_t(s)] = letter;
}

void DriveSlots::detailsDriveChosen(QChar letter)
{
    m_letters[MainSlot] = letter;
}

void DriveSlots::detailsStarted(QChar letter)
{
    m_letters[DetailsSlot] = letter;
}

void DriveSlots::runDriveChosen(QChar letter)
{
    m_letters[MainSlot] = letter;
    m_letters[RunSlot] = letter;
}

void DriveSlots::created(QChar letter)
{
    m_letters[RunSlot] = letter;
}

void DriveSlots::resultsDriveChosen(QChar letter)
{
    m_letters[MainSlot] = letter;
}

void DriveSlots::resultsStarted(QChar letter)
{
    m_letters[ResultsSlot] = letter;
}

void DriveSlots::resultsTallied(QChar letter)
{
    m_letters[MainSlot] = letter;
    m_letters[RunSlot] = letter;
}

void DriveSlots::previousChosen(QChar letter)
{
    m_letters[PreviousSlot] = letter;
}

void DriveSlots::mergeSourceChosen(QChar letter)
{
    m_letters[MergeSlot] = letter;
}

FreeSpaceFigure freeSpaceFigure(const platform::DriveSpace& space)
{
    // In 64 bits: a large drive's product would wrap in 32.
    quint64 clusters = space.freeClusters;
    // Dividing the clusters first moves the unit up one step. With 1000000 clusters of 8 sectors
    // of 512 bytes, 976 clusters remain, v is 3904 MB, and the next step returns 3 GB.
    const bool big = clusters > 1024;
    if (big) clusters /= 1024;
    quint64 v = clusters * space.bytesPerSector * space.sectorsPerCluster / 1024;
    if (v < 3000) return {v, big ? QStringLiteral("MB") : QStringLiteral("KB")};
    v /= 1024;
    if (v < 3000) return {v, big ? QStringLiteral("GB") : QStringLiteral("MB")};
    v /= 1024;
    return {v, big ? QStringLiteral("TB") : QStringLiteral("GB")};
}

} // namespace stocktaking
