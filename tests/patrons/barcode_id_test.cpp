/*
 * Checks how a patron's barcode ID is split into parts and classified in each numbering mode, and
 * which IDs have the exact form of their mode. Both tests run tables of IDs through one function;
 * mode 3 takes its positions from a custom layout, and an unknown mode has to be refused.
 */
#include "patrons/barcode_id.h"

#include <gtest/gtest.h>

using namespace patrons;

TEST(BarcodeId, PartsAndKindByMode)
{
    // After the length 8 come pairs of 1-based start and length: kind 1,1, identifier 2,2, library
    // 4,3, year 7,2. So 1ST00719 splits into 1, ST, 007 and 19.
    BarcodeLayout custom = BarcodeLayout::fromValues({3, 8, 1, 1, 2, 2, 4, 3, 7, 2, 0, 0});
    custom.identifierText[2] = "SF,x";
    custom.identifierText[1] = "ST";
    struct Case
    {
        int mode;
        QString id;
        // The kind from 1 to 3, or 0 when it cannot be told. A wrong length gives -1 with all
        // parts empty; -2 and -3 leave just the kind filled.
        int result;
        BarcodeIdParts parts; // kind, identifier, library, year
    } cases[] = {
        {0, "1001190012", 1, {"1", "", "001", "19"}},
        {0, "2001000003", 2, {"2", "", "001", "00"}},
        {0, "3001000003", -2, {"3", "", "", ""}}, // general users are refused
        {0, "0001190012", 0, {"0", "", "001", "19"}},
        {0, "a001190012", 0, {"a", "", "001", "19"}},
        {0, "123", -1, {}},
        {1, "1190001", 1, {"1", "", "", "19"}},
        {1, "119001", -1, {}},
        {1, "5190001", -2, {"5", "", "", ""}},
        {2, "988001", 2, {"88", "", "", "88"}},
        {2, "989001", 3, {"89", "", "", "89"}},
        {2, "919001", 0, {"19", "", "", "19"}},
        {2, "819001", -3, {"8", "", "", ""}},
        {3, "1ST00719", 1, {"1", "ST", "007", "19"}},
        {3, "2SF00700", 2, {"2", "SF", "007", "00"}},
        {3, "2xx00700", 0, {"2", "xx", "007", "00"}}, // a kind that cannot be told
        {3, "1ST0071", -1, {}},
        {7, "1001190012", 0, {}},
    };
    for (const Case& c : cases) {
        // Starts from filled parts, so one the parser forgets to clear shows up as x.
        BarcodeIdParts p{"x", "x", "x", "x"};
        EXPECT_EQ(ParsePatronBarcodeId(c.mode, c.id, p, custom), c.result)
            << c.mode << " " << c.id.toStdString();
        EXPECT_EQ(QStringList({p.kind, p.identifier, p.library, p.entranceYear}),
                  QStringList({c.parts.kind, c.parts.identifier, c.parts.library, c.parts.entranceYear}))
            << c.mode << " " << c.id.toStdString();
    }

    // Later identifier texts win: kind 1 over kind 2, kind 0 over both.
    custom.identifierText[1] = "SF";
    BarcodeIdParts p;
    EXPECT_EQ(ParsePatronBarcodeId(3, "2SF00700", p, custom), 1);
    custom.identifierText[0] = "SF";
    EXPECT_EQ(ParsePatronBarcodeId(3, "2SF00700", p, custom), 0);
}

// Most refused IDs have the right length, such as 1007/90001 with ten characters, so it is the
// character check that must stop them. Letters pass in mode 3 alone.
TEST(BarcodeId, OnlyIdsOfTheModesFormMayNameAFile)
{
    const BarcodeLayout custom = BarcodeLayout::fromValues({3, 8});
    struct Case
    {
        int mode;
        const char* id;
        bool ok;
    } cases[] = {
        {0, "1007190001", true}, {0, "10071900a1", false}, {0, "1007/90001", false}, {0, "..07190001", false},
        {0, "100719000", false}, {1, "1190001", true},     {1, "11900.1", false},    {2, "919001", true},
        {2, "9190-1", false},    {3, "1ST00719", true},    {3, "1ST0/719", false},   {3, "1ST..719", false},
        {3, "1ST0071", false},   {4, "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBarcodeIdForm(c.mode, QString::fromLatin1(c.id), custom), c.ok) << c.mode << " " << c.id;
}
