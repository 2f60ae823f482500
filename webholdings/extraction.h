#pragma once
// The extraction of the library's holdings into send-list rows: the flag blocks of a range of
// registration numbers are walked, each holding in use (and, in mode 0, not yet sent) has its long
// bibliographic record read for the ISBN (",$i"), the national bibliography number (",$L") and the
// catalogue ID (",$Q"), and one row per key is appended: the catalogue-ID row first, then the
// ISBN-key or national-bibliography-number row.
#include "webholdings/send_list.h"
#include "webholdings/web_settings.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace webholdings {

// The three tag values of one record, each at most 20 characters, cut before a ",$".
struct BiblioKeys
{
    QString isbn;
    QString nbn;
    QString catalogueId;
};

// 1 when an ISBN tag was found, else 2 for a national bibliography number, else 3 for a catalogue
// ID, else -1. Every tag found is taken, whatever the result.
int ScanBiblioKeys(const QString& recordText, BiblioKeys& keys);
// How a read of holding n's long record went.
enum class BsyosiRead {
    Read = 1,
    NoFile = 0,     // the block file is missing, or n is not a registration number
    NotOpened = -1, // the block file cannot be opened
    Short = -2,     // the record is short
};
struct BsyosiRecordRead
{
    BsyosiRead read = BsyosiRead::NoFile;
    int scan = -1; // the result of ScanBiblioKeys when the record was read
};
// Reads holding n's long record and scans it. `recordText` receives the record's text when given.
[[nodiscard]] BsyosiRecordRead LoadBsyosiRecord(int n, BiblioKeys& keys, QString* recordText = nullptr);

// The catalogue-ID key of a record's ID: an ID of 6 to 9 decimal digits as "0" and nine digits;
// empty for anything else (an ID that is not a number is no key at all).
QString CatalogueIdKey(const QString& catalogueId);
// The ISBN key: the eight characters between the group digit and the check digit of the
// hyphenated forms 978-4-12-345678-9 (17 characters) and 4-12-345678-9 (13), the first hyphen of
// the nine removed; empty for any other text.
QString IsbnKey(const QString& isbn);

struct ExtractionRequest
{
    int mode = 0;  // 1 every holding in use, 0 only those not yet sent
    int first = 0; // 0: the whole range
    int last = 0;
    QString level;              // "00", "10", "20" or "30"
    bool clearList = false;     // CBtuikaList: the list is emptied first
    bool keepSetLevels = false; // CBchangeSZ: a level set in the flag record stands
};

// What each row carries besides its key.
struct RowContext
{
    QString schoolCode; // three digits; rows are made only with a valid one
    QString regionCode; // four digits or empty
    StoreTarget target;
};

struct ExtractionHooks
{
    std::function<void(int number)> progress;                    // each number looked at
    std::function<QString(const QString& isbn)> lookupCatalogue; // default LookupCatalogueId
};

// The number an extraction looks at, as its progress shows it: six digits, leading zeros.
QString ExtractionNumberText(int number);

// Appends the rows of the range to `rows` (emptied first when the request says so) and returns
// the number of rows afterwards.
int ExtractHoldings(const ExtractionRequest& request, const RowContext& context, QStringList& rows,
                    const ExtractionHooks& hooks = {});
// Freed memory the web program keeps for its next extraction (platform::keepFreedMemory): more
// than the rows and the list of the whole range take, about 170 MB.
constexpr std::size_t KeptFreedMemory = std::size_t(256) * 1024 * 1024;

// The rows of one holding from its keys, in order (at most two).
QStringList RowsOfHolding(int n, const BiblioKeys& keys, const QString& level, const RowContext& context,
                          const std::function<QString(const QString&)>& lookupCatalogue);

} // namespace webholdings
