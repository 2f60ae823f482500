/*
 * Checks which drive letters the dialogs of the stocktaking remember, and how free space is turned
 * into a figure with a unit. The slot test drives one DriveSlots object through a chain of events
 * and compares all six slots after each; the space test is a table of independent cases.
 */
#include "stocktaking/drive_slots.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace stocktaking;

TEST(DriveSlotsModel, EachDialogEventSetsItsSlots)
{
    testsupport::TempTree tree; // no drive A
    DriveSlots s;
    s.start();
    EXPECT_TRUE(s.noDriveA());
    EXPECT_EQ(s.letter(MainSlot), QChar('C'));
    struct Step
    {
        std::function<void(DriveSlots&)> event;
        const char* letters; // slots 0 to 5, "." for none
    };
    // Every row shows the state left by all rows before it, so the order counts.
    // resultsTallied('L') turns JGIK into LGLK: slots 0, 2 and 3 change, and slot 1 keeps its G.
    // Inserting a row means reworking those below.
    const Step steps[] = {
        {[](DriveSlots& d) { d.mainDriveChosen('E'); }, "EEEE.."},
        {[](DriveSlots& d) { d.detailsDriveChosen('F'); }, "FEEE.."},
        {[](DriveSlots& d) { d.detailsStarted('G'); }, "FGEE.."},
        {[](DriveSlots& d) { d.runDriveChosen('H'); }, "HGHE.."},
        {[](DriveSlots& d) { d.created('I'); }, "HGIE.."},
        {[](DriveSlots& d) { d.resultsDriveChosen('J'); }, "JGIE.."},
        {[](DriveSlots& d) { d.resultsStarted('K'); }, "JGIK.."},
        {[](DriveSlots& d) { d.resultsTallied('L'); }, "LGLK.."},
        {[](DriveSlots& d) { d.previousChosen('M'); }, "LGLKM."},
        {[](DriveSlots& d) { d.mergeSourceChosen('N'); }, "LGLKMN"},
    };
    for (const Step& step : steps) {
        step.event(s);
        QString letters;
        for (int slot = 0; slot < 6; ++slot)
            letters += s.letter(slot).isNull() ? QChar('.') : s.letter(slot);
        EXPECT_EQ(letters, QString::fromLatin1(step.letters));
    }
}

TEST(DriveSlotsModel, FreeSpaceFigureInSixtyFourBits)
{
    struct Case
    {
        quint64 clusters;
        quint32 bytesPerSector;
        quint32 sectorsPerCluster;
        quint64 value;
        const char* unit;
    };
    // A figure moves to the next unit once it reaches 3000, and the division drops the remainder:
    // 750 clusters of 4 KB are 3000 KB, shown as 2 MB. TB is the last unit here, so 4096 stays.
    const Case cases[] = {
        {100, 512, 8, 400, "KB"},                                   // 400 KB
        {749, 512, 8, 2996, "KB"},         {750, 512, 8, 2, "MB"},  // 3000 KB: megabytes
        {1024, 512, 8, 4, "MB"},           {1025, 512, 8, 4, "MB"}, // big: c div 1024 = 1, 4 MB
        {768000, 512, 8, 2, "GB"},                                  // big: 3000 (of 1024 KB) becomes 2 GB
        {786432000, 512, 8, 2, "TB"},      {5ull << 32, 512, 8, 80, "TB"}, // 80 TiB: wraps in 32 bits
        {1ull << 40, 4096, 1, 4096, "TB"},
    };
    for (const Case& c : cases) {
        const FreeSpaceFigure f =
            freeSpaceFigure(platform::DriveSpace{c.clusters, c.bytesPerSector, c.sectorsPerCluster});
        EXPECT_EQ(f.value, c.value) << c.clusters;
        EXPECT_EQ(f.unit, QString::fromLatin1(c.unit)) << c.clusters;
    }
}
