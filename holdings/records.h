#pragma once
// The record formats of the collection files, shared by every program that reads or writes them:
//   \WDORVADAT\Ebase41                 one EbaseRecord (128 bytes)
//   \WDORVADAT\WZFLAG41\WZFLAGn<k>     1000 HoldingsFlagRecord (40 bytes)
//   \WDORVADAT\ZLDATA41\LSYOSIn<k>     1000 LsyosiRecord (1024 bytes, 512 UTF-16LE units)
//   \WDORVADAT\ZBDATA41\BSYOSIn<k>     1000 BsyosiRecord (4096 bytes, 2048 UTF-16LE units)
// All numbers are little-endian and are loaded and stored field by field at their offsets.
// Encoding into existing bytes changes the named fields only, so bytes no program interprets
// survive a rewrite.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace holdings {

struct EbaseRecord
{
    static constexpr int kSize = 128;
    static constexpr int kTotalOffset = 0;
    static constexpr int kLastNumberOffset = 4;
    static constexpr int kLastBlockOffset = 8;

    int32_t totalHoldings = 0;          // "蔵書総数"
    int32_t lastRegistrationNumber = 0; // "登録最終番号"
    int32_t lastBiblioBlock = 0;        // highest k of the LSYOSIn<k> files in use

    static EbaseRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const; // the other bytes zero
};

enum RegistrationState : int8_t {
    NoHolding = 0,
    Registered = 1,
    Withdrawn = 2, // 除籍
    Missing = 3,   // 不明
    Discarded = 4, // 廃棄
};

enum PublicationLevel : int8_t {
    NotPublic = 0, // 公開解除
    Shown = 10,    // 表示
    Viewable = 20, // 閲覧
    Lendable = 30, // 貸出
};

struct HoldingsFlagRecord
{
    static constexpr int kSize = 40;
    static constexpr int kNumberOffset = 0;
    static constexpr int kAcceptanceDateOffset = 4;
    static constexpr int kPublicationYearOffset = 12;
    static constexpr int kFiscalYearOffset = 14;
    static constexpr int kExpenseOffset = 16;
    static constexpr int kAcceptanceKindOffset = 18;
    static constexpr int kCopyOffset = 24;
    static constexpr int kMaterialOffset = 27;
    static constexpr int kStateOffset = 28;
    static constexpr int kMainClassOffset = 30;
    static constexpr int kCode31Offset = 31;
    static constexpr int kCode32Offset = 32;
    static constexpr int kPublicationLevelOffset = 33;
    static constexpr int kSentOffset = 34;

    int32_t registrationNumber = 0;
    int32_t acceptanceDate = 0; // yyyymmdd; 0 when the slot holds no holding
    int16_t publicationYear = 0;
    int16_t acceptanceFiscalYear = 0; // 1950..2050, else taken from the acceptance date
    int16_t expenseCode = 0;          // HIMOKU.csv
    int16_t acceptanceKind = 0;       // SYUBETU.csv
    int16_t copyNumber = 0;           // shown by lending as "副" + value when above 0
    int8_t materialClass = 0;         // SIRYOU.csv
    int8_t state = NoHolding;         // RegistrationState
    int8_t mainClass = 10;            // 0..9, 10 without class
    int8_t code31 = 0;
    int8_t code32 = 0;
    int8_t publicationLevel = NotPublic;
    int8_t sent = 0;

    static HoldingsFlagRecord decode(const char* p);
    void encodeInto(char* p) const;
    QByteArray encode() const; // the other bytes zero

    // The record a writer puts in a slot of a block it has to create: only the number is set.
    static QByteArray blankRecord(int registrationNumber);
    // A whole new block k: 1000 blank records numbered k*1000+1 onwards.
    static QByteArray blankBlock(int block);
};

// Readers' limits of the flag fields.
constexpr int expenseSlot(int code)
{
    return code < 0 ? 0 : code > 49 ? 50 : code;
} // negative -> 0, above 49 -> 50
constexpr int flagClassSlot(int mainClass)
{
    return mainClass < 0 || mainClass > 10 ? 10 : mainClass;
}
// Held: registered, withdrawn or missing, as the class tab counts a slot.
inline bool isCountedState(int state)
{
    return state >= Registered && state <= Missing;
}
// The RegistrationState byte of slot `slot` among whole flag records from `records`; a damaged
// record may hold any other value there.
inline int8_t flagStateAt(const char* records, int slot)
{
    return int8_t(records[slot * HoldingsFlagRecord::kSize + HoldingsFlagRecord::kStateOffset]);
}

// The bibliographic records: fixed-size UTF-16LE text.
struct TextRecordKind
{
    int units; // UTF-16 code units per record
    constexpr int bytes() const { return units * 2; }
    // The longest text a written record holds after its nine-unit head.
    constexpr int textCapacity() const { return units - 9 - 2 - 1 - 2; }
};
constexpr TextRecordKind kLsyosi{512};
constexpr TextRecordKind kBsyosi{2048};

// The text of a record: its units up to the first NUL or the end of the record.
QString recordText(const char* p, int units);
inline QString recordText(const QByteArray& record)
{
    return recordText(record.constData(), int(record.size() / 2));
}

// The record's units as they lie in the block (UTF-16LE), without a copy where the machine's order
// and the alignment allow it; `copy` holds the record's text otherwise. Either way a NUL ends the
// text for whoever reads the view.
QStringView recordView(const char* record, int units, QString& copy);

// A record as the writers of the suite write it: "00," and the number as six digits, the text
// (without a head of its own when it already begins with "00," and six digits), CR LF, NUL up to
// the end, and CR LF as the last two units. A text longer than the capacity is refused, never cut:
// the result is then empty and nothing may be written.
QByteArray writtenTextRecord(const TextRecordKind& kind, int registrationNumber, const QString& text);
// A record of a block the writer has to create: the head, blanks, CR LF as the last two units.
QByteArray blankTextRecord(const TextRecordKind& kind, int registrationNumber);
QByteArray blankTextBlock(const TextRecordKind& kind, int block);

} // namespace holdings
