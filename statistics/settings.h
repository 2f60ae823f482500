#pragma once
// Start-up state of the collection statistics program: today's date and fiscal year, the year
// lists and default date range, the school and system settings it reads, the acceptance-date rule
// of the counts and the terminal folders it makes. The program calls these in its create handler.
#include "foundation/settings/keyed_settings_file.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace statistics {

// Today and the current fiscal year (April to March).
struct DateState
{
    int year = 0;
    int month = 0;
    int day = 0;
    QString todayText;   // "2020/3/15", no leading zeros
    int todayNumber = 0; // yyyymmdd
    int fiscalYear = 0;  // year, minus 1 in January to March
};
DateState dateStateFor(const QDate& today);
DateState todayState(); // from platform::Clock

int fiscalYearOf(int year, int month); // year - 1 when month < 4

// The items of each year combo: "通算年度", then FY-10 to FY ascending.
QStringList yearListItems(int fiscalYear);

// A date as the six date edits of the item tab hold it.
struct DateEdits
{
    QString year, month, day;
};
struct DateRangeEdits
{
    DateEdits start, end;
};
DateRangeEdits defaultDateRange(int fiscalYear); // FY/4/1 to FY+1/3/31

// Acceptance date texts: "2011/4/1", "2011.04.01".
struct AcceptanceDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    int fiscalYear = 0;
    int dateNumber = 0; // yyyymmdd
};
// year * 10000 + month * 100 + day, held to the int range for numbers typed out of all measure.
int dateNumberOf(int year, int month, int day);
// 0 parsed (and of the wanted fiscal year when that is above 0), -1 too short (7 units or fewer)
// or of another fiscal year, -2 not three parts. `out` is cleared first and set whenever three
// parts were found.
int parseAcceptanceDate(QStringView text, int wantedFiscalYear, AcceptanceDate& out);

// Writes the spreadsheet kind (0 Excel, 1 LibreOffice Calc) as key 9 of C:\LV41LENV\wtanmatu.txt;
// a missing file is not created.
[[nodiscard]] foundation::SettingsKeyWrite saveSpreadsheetKind(int kind);

// C:\LV41LENV, C:\LV41LENV\LVZ and C:\LV4FPTMP, each when missing.
void createLocalFolders();

} // namespace statistics
