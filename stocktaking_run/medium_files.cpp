/*
 * Turns the bytes and names on a medium into values and back: file names and host paths, 32-byte
 * records and their blocks, text lines, and the key-lock switches. A "*:\" path becomes a host
 * path through mediumHostPath, and an empty result means that there is no path to open. Records
 * pass through decode and encodeInto, and the block functions repeat these for each slot. Text is
 * read as parallel lists of decoded and raw lines, so a caller can change one line in both and
 * join the raw list again.
 */
#include "stocktaking_run/medium_files.h"

#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QFile>

#include <unistd.h>

namespace stocktaking_run {

using platform::loadI16;
using platform::loadU16;
using platform::storeI16;

QString blockFileName(int block)
{
    return QStringLiteral("TENKEN4.") + QString::number(block);
}

QString blockFilePath(int block)
{
    return QStringLiteral("*:\\") + blockFileName(block);
}

QString runListPath(const QString& stamp)
{
    return QStringLiteral("*:\\") + stamp + QStringLiteral(".txt");
}

QString scanLogPath(const QString& dateText)
{
    return QStringLiteral("*:\\tlog-") + dateText + QStringLiteral(".txt");
}

// The length test must come first, because the tests after it index up to character 12. The shape
// alone is checked, not the calendar: "99999999-9999" passes, while "1234567-12345" fails at index
// 8. Text that passes holds digits and one hyphen, so it can bring no folder part into a path
// built from it.
bool isRunStamp(QStringView text)
{
    if (text.size() != 13 || text[8] != QLatin1Char('-')) return false;
    for (int i = 0; i < 13; ++i)
        if (i != 8 && (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))) return false;
    return true;
}

QString mediumHostPath(QChar drive, const QString& mediumPath)
{
    const QChar letter = platform::mappedDriveLetter(QString(drive));
    if (letter.isNull()) return QString();
    return platform::resolvePath(mediumPath, letter);
}

// The root is resolved and tested anew on each call, so nothing is remembered from an earlier
// drive state. The test writes nothing, and a later write can still fail.
bool mediumWritable(QChar drive)
{
    const QString root = mediumHostPath(drive, QStringLiteral("*:\\"));
    return !root.isEmpty() && platform::folderExists(root) &&
           ::access(QFile::encodeName(root).constData(), W_OK) == 0;
}

// Reads 32 bytes from p without a length check, so the caller must have them there. The u8 helper
// goes through uint8_t because plain char may be signed: byte 0xFF has to give 255, not -1.
StocktakeRecord StocktakeRecord::decode(const char* p)
{
    auto u8 = [p](int offset) { return uint8_t(p[offset]); };
    StocktakeRecord r;
    r.block = loadI16(p + kBlockOffset);
    r.slotMinusOne = loadI16(p + kSlotMinusOneOffset);
    r.publicationYear = loadI16(p + kPublicationYearOffset);
    r.receiptYear = loadI16(p + kReceiptYearOffset);
    r.expenseItem = loadI16(p + kExpenseItemOffset);
    r.materialType = loadI16(p + kMaterialTypeOffset);
    r.acquisitionKind = loadI16(p + kAcquisitionKindOffset);
    r.separatePlacement = loadI16(p + kSeparatePlacementOffset);
    r.duplicateGroup = loadI16(p + kDuplicateGroupOffset);
    r.copyNumber = loadI16(p + kCopyNumberOffset);
    // This byte is kept signed so that a read failure stays negative: 0xFE becomes -2, not 254.
    r.biblioRead = int8_t(p[kBiblioReadOffset]);
    r.provisional = u8(kProvisionalOffset);
    r.publicationLevel = u8(kPublicationLevelOffset);
    r.sentFlag = u8(kSentFlagOffset);
    r.classDivision = u8(kClassDivisionOffset);
    r.location = u8(kLocationOffset);
    r.receiptMonth = u8(kReceiptMonthOffset);
    r.itemState = u8(kItemStateOffset);
    r.lendingFlag = u8(kLendingFlagOffset);
    r.reservationFlag = u8(kReservationFlagOffset);
    r.checked = u8(kCheckedOffset);
    r.reserved = u8(kReservedOffset);
    return r;
}

// Ten 16-bit fields fill bytes 0 to 19 and twelve single bytes fill 20 to 31, so nothing of the
// target's old content is left. The reserved byte is carried too, which makes decoding and
// encoding again give the same 32 bytes.
void StocktakeRecord::encodeInto(char* p) const
{
    storeI16(p + kBlockOffset, block);
    storeI16(p + kSlotMinusOneOffset, slotMinusOne);
    storeI16(p + kPublicationYearOffset, publicationYear);
    storeI16(p + kReceiptYearOffset, receiptYear);
    storeI16(p + kExpenseItemOffset, expenseItem);
    storeI16(p + kMaterialTypeOffset, materialType);
    storeI16(p + kAcquisitionKindOffset, acquisitionKind);
    storeI16(p + kSeparatePlacementOffset, separatePlacement);
    storeI16(p + kDuplicateGroupOffset, duplicateGroup);
    storeI16(p + kCopyNumberOffset, copyNumber);
    p[kBiblioReadOffset] = char(biblioRead);
    p[kProvisionalOffset] = char(provisional);
    p[kPublicationLevelOffset] = char(publicationLevel);
    p[kSentFlagOffset] = char(sentFlag);
    p[kClassDivisionOffset] = char(classDivision);
    p[kLocationOffset] = char(location);
    p[kReceiptMonthOffset] = char(receiptMonth);
    p[kItemStateOffset] = char(itemState);
    p[kLendingFlagOffset] = char(lendingFlag);
    p[kReservationFlagOffset] = char(reservationFlag);
    p[kCheckedOffset] = char(checked);
    p[kReservedOffset] = char(reserved);
}

QByteArray StocktakeRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

QByteArray encodeBlock(const StocktakeBlock& block)
{
    QByteArray bytes(kRecordsPerBlock * StocktakeRecord::kSize, '\0');
    for (int s = 0; s < kRecordsPerBlock; ++s)
        block[size_t(s)].encodeInto(bytes.data() + s * StocktakeRecord::kSize);
    return bytes;
}

// Sets all 1000 slots whatever the length of the input. A record cut off by the end becomes blank:
// 100 bytes give records in slots 0 to 2, since the fourth would need 128, and blanks from slot 3
// on.
void decodeBlock(const QByteArray& bytes, StocktakeBlock& block)
{
    for (int s = 0; s < kRecordsPerBlock; ++s)
        block[size_t(s)] = (s + 1) * StocktakeRecord::kSize <= bytes.size()
                               ? StocktakeRecord::decode(bytes.constData() + s * StocktakeRecord::kSize)
                               : StocktakeRecord::blank();
}

// A blank block is not a run of zeros: each record has -1 as block and slot and 10 as class
// division. Zero bytes would decode as records of block 0, which isBlank does not take for blank.
QByteArray blankBlockBytes()
{
    static const QByteArray bytes = [] {
        StocktakeBlock block;
        block.fill(StocktakeRecord::blank());
        return encodeBlock(block);
    }();
    return bytes;
}

namespace {

// Splits at CR LF, a lone CR or a lone LF; a final line break adds no empty line.
QList<QByteArray> splitRawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines << bytes.mid(start, i - start);
        // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // After "a\n" start equals n and nothing is added, but "a\n\n" still gives "a" and one empty
    // line.
    if (start < n) lines << bytes.mid(start);
    return lines;
}

} // namespace

// On return text and raw have the same length, and index i means the same line in both. The lists
// are emptied first, so a failed read leaves no lines of an earlier file behind.
LinesRead readMediumLines(const QString& hostPath, MediumLines& lines)
{
    lines = MediumLines();
    QByteArray bytes;
    const auto r = platform::readWholeFile(hostPath, bytes);
    if (r == platform::FileStatus::Missing) return LinesRead::NoFile;
    if (r != platform::FileStatus::Ok) return LinesRead::Unreadable;
    platform::Encoding encoding = platform::Encoding::Cp932;
    const QString whole = platform::decodeText(bytes, &encoding);
    // In these two encodings the byte values of CR and LF occur only as line breaks, so the bytes
    // can be split before they are decoded.
    if (encoding == platform::Encoding::Cp932 || encoding == platform::Encoding::Utf8) {
        lines.raw = splitRawLines(bytes);
        for (qsizetype i = 0; i < lines.raw.size(); ++i) {
            QByteArray line = lines.raw[i];
            if (encoding == platform::Encoding::Utf8) {
                // The byte order mark is taken from the decoded text only, where it would stick to
                // the first field; the raw line keeps it for a rewrite.
                if (i == 0 && line.startsWith("\xEF\xBB\xBF")) line = line.mid(3);
                lines.text << QString::fromUtf8(line);
            } else {
                lines.text << platform::decodeCp932(line);
            }
        }
    } else {
        // In other encodings a line break may take more than one byte, so the decoded text is
        // split instead. The raw lines are then made in code page 932, and a rewrite puts the file
        // into that code page.
        lines.text = platform::splitLines(whole);
        for (const QString& t : lines.text)
            lines.raw << platform::encodeCp932(t);
    }
    return LinesRead::Read;
}

QByteArray joinRawLines(const QList<QByteArray>& raw)
{
    QByteArray bytes;
    for (const QByteArray& line : raw)
        bytes += line + "\r\n";
    return bytes;
}

QString BarcodeLayout::text() const
{
    QStringList parts;
    for (int v :
         {mode, totalDigits, kindStart, kindLength, libraryStart, libraryLength, numberStart, numberLength})
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Switches start off and a line can only turn one on, so "3,1" followed by "3,0" leaves 3 on. The
// range test guards the index into the array of eight.
KeyLockSwitches parseKeyLockLines(const QStringList& lines)
{
    KeyLockSwitches on{};
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const QStringList f = platform::splitCommaText(line);
        if (f.size() != 2 || f[1] != QLatin1String("1")) continue;
        const int key = platform::cAtoi(f[0]);
        if (key >= 0 && key <= 7) on[size_t(key)] = true;
    }
    return on;
}

// Switches that are off are written too, as "3,0", so the file has eight lines whatever is set,
// and parseKeyLockLines gives the same array back.
QStringList keyLockLines(const KeyLockSwitches& on)
{
    QStringList lines;
    for (int k = 0; k < 8; ++k)
        lines << QStringLiteral("%1,%2").arg(k).arg(on[size_t(k)] ? 1 : 0);
    return lines;
}

QString runListEntry(int number, const QString& lockWarning)
{
    return lockWarning.isEmpty() ? QString::number(number)
                                 : QString::number(number) + QStringLiteral("::") + lockWarning;
}

} // namespace stocktaking_run
