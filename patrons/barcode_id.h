#pragma once
// A patron ID read from a file, taken apart by the patron barcode layout in force: its length is
// checked against the mode, its parts are cut and the kind it stands for is told (1 pupil, 2 staff,
// 3 general user) or why it is refused (0 no kind, -1 wrong length, -2 a kind digit above 2 in
// modes 0 and 1, -3 mode 2 without its leading "9"). No file is touched.
#include <QList>
#include <QString>

namespace patrons {

// The patron barcode layout (`PatronBarcodeFormat`, key 5 of the system settings) as far as the
// ID parts need it, and the identifier texts of mode 3 for kinds 2, 1 and 0.
struct BarcodeLayout
{
    int mode = 0;
    int totalDigits = 10;
    int kindStart = 0, kindLength = 0;
    int identifierStart = 0, identifierLength = 0;
    int libraryStart = 0, libraryLength = 0;
    int yearStart = 0, yearLength = 0;
    int numberStart = 0, numberLength = 0;
    QString identifierText[3]; // [kind]: a comma-separated list of which the first value counts

    // From the values 1 to 12 of key 5 as read (missing values are 0).
    static BarcodeLayout fromValues(const QList<int>& values);
};

// `BarcodeIdParts`.
struct BarcodeIdParts
{
    QString kind;
    QString identifier;
    QString library;
    QString entranceYear;
};

int ParsePatronBarcodeId(int mode, const QString& id, BarcodeIdParts& parts,
                         const BarcodeLayout& layout = {});

// The digits an ID of the mode has (10, 7, 6; the layout's total digits in mode 3), 0 for another
// mode.
int barcodeIdLength(int mode, const BarcodeLayout& layout);
// An ID that may name a patron file: all ASCII digits in the mode's length in modes 0 to 2, ASCII
// letters and digits in the layout's length in mode 3.
bool isBarcodeIdForm(int mode, const QString& id, const BarcodeLayout& layout);

} // namespace patrons
