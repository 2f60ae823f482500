/*
 * Converts base, flag and text records between stored bytes and memory, and builds blank records
 * and blocks for new files. Numeric fields go through fixed offsets, so the layout of the structs
 * in memory does not matter. Text records get their head from the registration number, and their
 * parts are placed at positions counted in UTF-16 units, not bytes. The decoders take bare
 * pointers without a length, so callers must supply a full record.
 */
#include "holdings/records.h"

#include "holdings/registration.h"
#include "platform/records.h"

namespace holdings {

using platform::loadI16;
using platform::loadI32;
using platform::storeI16;
using platform::storeI32;

static_assert(EbaseRecord::kLastBlockOffset + 4 <= EbaseRecord::kSize);
static_assert(HoldingsFlagRecord::kSentOffset + 1 <= HoldingsFlagRecord::kSize);
static_assert(kLsyosi.bytes() == 1024 && kBsyosi.bytes() == 4096);
// Fourteen units are reserved: nine for the head, two for CR LF, one NUL and two for the closing
// CR LF, so 512 - 14 = 498.
static_assert(kLsyosi.textCapacity() == 498 && kBsyosi.textCapacity() == 2034);

EbaseRecord EbaseRecord::decode(const char* p)
{
    EbaseRecord r;
    r.totalHoldings = loadI32(p + kTotalOffset);
    r.lastRegistrationNumber = loadI32(p + kLastNumberOffset);
    r.lastBiblioBlock = loadI32(p + kLastBlockOffset);
    return r;
}

void EbaseRecord::encodeInto(char* p) const
{
    storeI32(p + kTotalOffset, totalHoldings);
    storeI32(p + kLastNumberOffset, lastRegistrationNumber);
    storeI32(p + kLastBlockOffset, lastBiblioBlock);
}

QByteArray EbaseRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

HoldingsFlagRecord HoldingsFlagRecord::decode(const char* p)
{
    HoldingsFlagRecord r;
    r.registrationNumber = loadI32(p + kNumberOffset);
    r.acceptanceDate = loadI32(p + kAcceptanceDateOffset);
    r.publicationYear = loadI16(p + kPublicationYearOffset);
    r.acceptanceFiscalYear = loadI16(p + kFiscalYearOffset);
    r.expenseCode = loadI16(p + kExpenseOffset);
    r.acceptanceKind = loadI16(p + kAcceptanceKindOffset);
    r.copyNumber = loadI16(p + kCopyOffset);
    // Plain char is signed or unsigned depending on the platform; the cast makes byte 0xFF read as
    // -1 on either.
    r.materialClass = int8_t(p[kMaterialOffset]);
    r.state = int8_t(p[kStateOffset]);
    r.mainClass = int8_t(p[kMainClassOffset]);
    r.code31 = int8_t(p[kCode31Offset]);
    r.code32 = int8_t(p[kCode32Offset]);
    r.publicationLevel = int8_t(p[kPublicationLevelOffset]);
    r.sent = int8_t(p[kSentOffset]);
    return r;
}

// Leaves bytes 8 to 11, 20 to 23, 26, 29 and 35 to 39 as they were, so a rewrite has to start from
// the record's existing bytes to keep them.
void HoldingsFlagRecord::encodeInto(char* p) const
{
    storeI32(p + kNumberOffset, registrationNumber);
    storeI32(p + kAcceptanceDateOffset, acceptanceDate);
    storeI16(p + kPublicationYearOffset, publicationYear);
    storeI16(p + kFiscalYearOffset, acceptanceFiscalYear);
    storeI16(p + kExpenseOffset, expenseCode);
    storeI16(p + kAcceptanceKindOffset, acceptanceKind);
    storeI16(p + kCopyOffset, copyNumber);
    p[kMaterialOffset] = char(materialClass);
    p[kStateOffset] = char(state);
    p[kMainClassOffset] = char(mainClass);
    p[kCode31Offset] = char(code31);
    p[kCode32Offset] = char(code32);
    p[kPublicationLevelOffset] = char(publicationLevel);
    p[kSentOffset] = char(sent);
}

QByteArray HoldingsFlagRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    encodeInto(bytes.data());
    return bytes;
}

// Differs from encoding a default record: the main class byte is 0 here, where the default field
// is 10. State 0 keeps the slot uncounted.
QByteArray HoldingsFlagRecord::blankRecord(int registrationNumber)
{
    QByteArray bytes(kSize, '\0');
    storeI32(bytes.data() + kNumberOffset, registrationNumber);
    return bytes;
}

QByteArray HoldingsFlagRecord::blankBlock(int block)
{
    QByteArray bytes(kSize * kRecordsPerBlock, '\0');
    for (int s = 0; s < kRecordsPerBlock; ++s)
        storeI32(bytes.data() + s * kSize + kNumberOffset, numberAt(block, s));
    return bytes;
}

QString recordText(const char* p, int units)
{
    int n = 0;
    while (n < units && platform::loadU16(p + 2 * n) != 0)
        ++n;
    QString text(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (int i = 0; i < n; ++i)
        out[i] = platform::loadU16(p + 2 * i);
    return text;
}

QStringView recordView(const char* record, int units, QString& copy)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // This view is valid only while the block's buffer is neither freed nor changed, and it spans
    // the units after a NUL too; the copied form ends before the NUL and depends on copy.
    if (reinterpret_cast<quintptr>(record) % alignof(char16_t) == 0)
        return QStringView(reinterpret_cast<const char16_t*>(record), units);
#endif
    copy = recordText(record, units);
    return copy;
}

namespace {

QString head(int registrationNumber)
{
    return QStringLiteral("00,") + sixDigits(registrationNumber);
}

bool hasHead(const QString& text)
{
    if (text.size() < 9 || !text.startsWith(QLatin1String("00,"))) return false;
    for (int i = 3; i < 9; ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    return true;
}

void putUnits(QByteArray& bytes, int at, QStringView units)
{
    for (int i = 0; i < units.size(); ++i)
        platform::storeU16(bytes.data() + 2 * (at + i), units[i].unicode());
}

} // namespace

QByteArray writtenTextRecord(const TextRecordKind& kind, int registrationNumber, const QString& text)
{
    QStringView body(text);
    // The old head is dropped whatever number it names; the new one comes from registrationNumber.
    if (hasHead(text)) body = body.mid(9);
    if (body.size() > kind.textCapacity()) return QByteArray();
    QByteArray bytes(kind.bytes(), '\0');
    putUnits(bytes, 0, head(registrationNumber));
    putUnits(bytes, 9, body);
    // At the full capacity of 498 the body fills units 9 to 506, this CR LF 507 and 508, a NUL 509
    // and the closing CR LF 510 and 511.
    putUnits(bytes, 9 + int(body.size()), u"\r\n");
    putUnits(bytes, kind.units - 2, u"\r\n");
    return bytes;
}

QByteArray blankTextRecord(const TextRecordKind& kind, int registrationNumber)
{
    QByteArray bytes(kind.bytes(), '\0');
    putUnits(bytes, 0, head(registrationNumber));
    // Blanks leave no NUL, so recordText returns the full record, closing CR LF included.
    for (int i = 9; i < kind.units - 2; ++i)
        platform::storeU16(bytes.data() + 2 * i, u' ');
    putUnits(bytes, kind.units - 2, u"\r\n");
    return bytes;
}

QByteArray blankTextBlock(const TextRecordKind& kind, int block)
{
    QByteArray bytes;
    bytes.reserve(kind.bytes() * kRecordsPerBlock);
    for (int s = 0; s < kRecordsPerBlock; ++s)
        bytes += blankTextRecord(kind, numberAt(block, s));
    return bytes;
}

} // namespace holdings
