#pragma once
// Stocktaking media for the results tests: E: the results medium, F: a previous medium and G: a
// second scanner's (both removable), the records of a block written slot by slot, and a results
// medium with known counts and missing lists.
#include "foundation/prompter.h"
#include "platform/paths.h"
#include "stocktaking_run/medium_files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace results_media {

using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

inline StocktakeRecord item(int number, int location, int checked, int biblioRead = 1, int itemState = 0,
                            int lending = 0)
{
    StocktakeRecord r;
    r.block = int16_t((number - 1) / 1000);
    r.slotMinusOne = int16_t((number - 1) % 1000 - 1);
    r.biblioRead = int8_t(biblioRead);
    r.location = uint8_t(location);
    r.checked = uint8_t(checked);
    r.itemState = uint8_t(itemState);
    r.lendingFlag = uint8_t(lending);
    return r;
}

class ResultsMedia : public ::testing::Test
{
protected:
    ResultsMedia()
    {
        // F: and G: are two more removable drives: the previous medium and a second scanner's.
        platform::DriveMap map = platform::DriveMap::parse(
            tree.drivesText() + QStringLiteral(";F=%1/f:removable;G=%1/g:removable").arg(tree.root()));
        map.setSystemDrive(QLatin1Char('D'));
        platform::DriveMap::setCurrent(map);
        tree.makeFolder("F:\\");
        tree.makeFolder("G:\\");
    }
    void writeBlock(const QString& drive, int k, const QList<StocktakeRecord>& records) const
    {
        StocktakeBlock b;
        b.fill(StocktakeRecord::blank());
        for (const StocktakeRecord& r : records) {
            const int slot = r.isBlank() ? 999 : r.slotMinusOne + 1;
            b[size_t(slot)] = r;
        }
        tree.writeBytes(QStringLiteral("%1:\\TENKEN4.%2").arg(drive).arg(k), stocktaking_run::encodeBlock(b));
    }
    // Block 0 of the results medium:
    //   1 open scanned, 2 open missing, 3 closed missing withdrawn, 4 subject (location 3) scanned on
    //   loan, 5 read result 2 (withdrawn) closed scanned, 6 read result 0 not scanned (unregistered),
    //   7 read result -1 (in no count), slot 999 a blank record scanned (an unregistered item)
    // Block 1: 1001 open missing, 1002 subject missing on loan. Block 5 is listed but missing.
    void writeResultsMedium() const
    {
        StocktakeRecord blankScanned;
        blankScanned.checked = 1;
        writeBlock("E", 0,
                   {item(1, 0, 1), item(2, 0, 0), item(3, 1, 0, 1, 1), item(4, 3, 1, 1, 0, 1),
                    item(5, 1, 1, 2), item(6, 0, 0, 0), item(7, 0, 0, -1), blankScanned});
        writeBlock("E", 1, {item(1001, 0, 0), item(1002, 2, 0, 1, 0, 2)});
        tree.writeCp932("E:\\tenkenentory.txt", {"0", "", "1", "5", "0"});
    }

    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scoped{prompter};
};

} // namespace results_media
