// The collection of a school library: Ebase41, the flag blocks and the short and long
// bibliographic records, for any number of holdings. Classes lean towards literature, a few
// holdings are withdrawn, missing or discarded, some slots are empty, and with gaps one long-record
// block is missing so that class lookups fail there. Acceptances span 1998 to 2025, or with the
// tree's day the fiscal year before it up to the day.
#include "holdings/block_files.h"
#include "holdings/ebase_file.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "tools/sampletree/sample_tree.h"

#include <QMap>

namespace sampletree {

namespace {

// The flag record and the two texts of one holding. Empty texts stand for a slot without
// bibliographic records; writeHoldings then writes zero bytes of the record's full length.
struct Holding
{
    holdings::HoldingsFlagRecord flag;
    QString shortText;
    QString longText;
};

const char* const kWords[] = {"そら", "うみ", "もり", "ほし",     "かぜ",       "ゆき",    "はな",
                              "とり", "ふね", "まち", "ねこ",     "いぬ",       "くじら",  "ひかり",
                              "図鑑", "物語", "冒険", "ふしぎな", "はじめての", "ちいさな"};

QString title(TreeWriter& tree)
{
    QString t;
    const int words = tree.uniform(1, 3);
    for (int i = 0; i < words; ++i)
        t += QString::fromUtf8(kWords[tree.uniform(0, int(std::size(kWords)) - 1)]);
    if (tree.uniform(0, 9) == 0) t += QStringLiteral("　第%1巻").arg(tree.uniform(1, 12));
    return t;
}

int mainClass(TreeWriter& tree)
{
    // Weights of classes 0..9 and "no class" in a school library.
    static const int weights[] = {3, 2, 8, 8, 14, 4, 4, 10, 3, 40, 4};
    // The weights add up to 100 and must go on doing so, for a roll of 0 to 99 to fall into one of
    // the entries. Taking each weight off keeps the roll relative to the next entry: 20 becomes
    // 17, 15 and 7, and 7 is below the 8 of class 3.
    int r = tree.uniform(0, 99);
    for (int c = 0; c < 11; ++c) {
        if (r < weights[c]) return c;
        r -= weights[c];
    }
    return 9;
}

// Draws the flag fields first, then the texts. Each draw moves the generator on, so an added,
// dropped or reordered draw changes all that follows for the same seed. Without texts fewer values
// are drawn, so a tree of flags only need not have the same holdings as a full one.
Holding makeHolding(TreeWriter& tree, int n, bool texts)
{
    Holding h;
    auto& f = h.flag;
    f.registrationNumber = n;
    // Of 1000 rolls 20 give an empty slot, 30 withdrawn, 20 missing, 10 discarded and 920
    // registered.
    const int roll = tree.uniform(0, 999);
    f.state = roll < 20   ? holdings::NoHolding
              : roll < 50 ? holdings::Withdrawn
              : roll < 70 ? holdings::Missing
              : roll < 80 ? holdings::Discarded
                          : holdings::Registered;
    if (f.state == holdings::NoHolding) return h; // an empty slot: number only, empty records
    int year = 0, month = 0, day = 0;
    if (const QDate last = tree.options().day; last.isValid()) {
        const QDate first = fiscalYearStart(last).addYears(-1);
        // Both ends can be drawn. For 10 June 2025 and a fiscal year starting in April, first is 1
        // April 2024 and the offset runs from 0 to 435, so no acceptance lies after the tree's
        // day.
        const QDate accepted = first.addDays(tree.uniform(0, int(first.daysTo(last))));
        year = accepted.year(), month = accepted.month(), day = accepted.day();
    } else {
        // Days stop at 28 so that the date exists in every month.
        year = tree.uniform(1998, 2025), month = tree.uniform(1, 12), day = tree.uniform(1, 28);
    }
    f.acceptanceDate = year * 10000 + month * 100 + day;
    // January to March belong to the year before: February 2025 gives 2024. About three holdings
    // in ten get 0 instead.
    const int fiscalYear = month < 4 ? year - 1 : year;
    f.acceptanceFiscalYear = int16_t(tree.uniform(0, 9) < 7 ? fiscalYear : 0);
    f.publicationYear = int16_t(year - tree.uniform(0, 20));
    f.expenseCode = int16_t(tree.uniform(0, 9) < 7 ? 1 : tree.uniform(0, 4));
    f.acceptanceKind = int16_t(tree.uniform(0, 2));
    f.materialClass = int8_t(tree.uniform(0, 9) < 8 ? 0 : tree.uniform(1, 4));
    f.mainClass = int8_t(mainClass(tree));
    f.copyNumber = int16_t(tree.uniform(0, 19) == 0 ? tree.uniform(1, 3) : 0);
    f.publicationLevel = int8_t(10 * tree.uniform(0, 3));
    f.sent = int8_t(tree.uniform(0, 1));
    if (!texts) return h;

    // The class mark: empty for 10, which mainClass gives for no class; E for a third of class 7;
    // K and two digits for half of class 0; else three digits beginning with the class, such as
    // 913 for class 9 and a draw of 13.
    QString b;
    if (f.mainClass == 10)
        b = QString();
    else if (f.mainClass == 7 && tree.uniform(0, 2) == 0)
        b = QStringLiteral("E");
    else if (f.mainClass == 0 && tree.uniform(0, 1) == 0)
        b = QStringLiteral("K%1").arg(tree.uniform(0, 99), 2, 10, QLatin1Char('0'));
    else
        b = QStringLiteral("%1").arg(f.mainClass * 100 + tree.uniform(0, 99), 3, 10, QLatin1Char('0'));
    const int listPrice = 10 * tree.uniform(50, 300);
    // Integer division drops the fraction: 1230 at 83 percent gives 1020, and the value with 10
    // percent added further down is then 1122.
    const int withoutTax = listPrice * tree.uniform(80, 100) / 100;
    const QString date = tree.uniform(0, 4) == 0 ? QStringLiteral("%1.%2.%3")
                                                       .arg(year)
                                                       .arg(month, 2, 10, QLatin1Char('0'))
                                                       .arg(day, 2, 10, QLatin1Char('0'))
                                                 : QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
    // Withdrawn and missing have their own digit here; a discarded holding gets 0, so its state
    // stands in the flag record alone.
    const QString itemState = f.state == holdings::Withdrawn ? "1" : f.state == holdings::Missing ? "2" : "0";
    const int subject = tree.uniform(0, 11);
    const QString z = subject == 0   ? QStringLiteral("0a")
                      : subject == 1 ? QStringLiteral("0b")
                                     : QString::number(subject - 1);
    const QString size =
        tree.uniform(0, 29) == 0 ? QStringLiteral("26×21") : QString::number(tree.uniform(12, 31));
    const QString t = title(tree);
    // Both texts begin with these fields, so the short and long records of a holding agree on
    // number, title, state and class mark.
    const QString common =
        QStringLiteral(",$v%1,$T%2,$U%3,$b%4").arg(holdings::sixDigits(n), t, itemState, b);
    h.shortText = common +
                  QStringLiteral(",$u%1,$Y%2,$y%3,$Z%4,$p%5,$z%6,$q%7,$M%8,$B%9")
                      .arg(date)
                      .arg(f.expenseCode)
                      .arg(f.acceptanceKind)
                      .arg(z)
                      .arg(f.publicationYear)
                      .arg(size)
                      .arg(f.materialClass)
                      .arg(tree.uniform(1, 3))
                      .arg(tree.uniform(0, 2)) +
                  QStringLiteral(",$F%1,$o%2,$C%3,$c%4,$d%5,$R%6,$r%7")
                      .arg(tree.uniform(1, 3))
                      .arg(tree.uniform(0, 19) == 0 ? 1 : 0)
                      .arg(listPrice)
                      .arg(withoutTax)
                      .arg(withoutTax * 110 / 100)
                      .arg(tree.uniform(0, 9))
                      .arg(tree.uniform(0, 9));
    // The last digit of the number is drawn like the others, not worked out as a check digit.
    h.longText = common + QStringLiteral(",$i978-4-%1-%2-%3,$L%4,$Q%5")
                              .arg(tree.uniform(0, 99), 2, 10, QLatin1Char('0'))
                              .arg(tree.uniform(0, 99999), 5, 10, QLatin1Char('0'))
                              .arg(tree.uniform(0, 9))
                              .arg(tree.uniform(10000000, 99999999))
                              .arg(tree.uniform(100000000, 999999999));
    return h;
}

} // namespace

// Goes on after a failed write and returns false at the end. A count of 0 writes no blocks but
// still the Ebase record. Long block 1 is left out only from three blocks up, so smaller trees
// have all their long blocks.
bool writeHoldings(TreeWriter& tree, int count, HoldingsFiles files)
{
    count = std::clamp(count, 0, holdings::kHighestRegistrationNumber);
    bool ok = tree.makeFolder(QStringLiteral("\\WDORVADAT"));
    // Rounded up: with 1000 records to a block, 2500 holdings take 3 blocks, and last is 500 in
    // the third.
    const int blocks = (count + holdings::kRecordsPerBlock - 1) / holdings::kRecordsPerBlock;
    int held = 0;
    for (int b = 0; b < blocks; ++b) {
        QByteArray flags(holdings::HoldingsFlagRecord::kSize * holdings::kRecordsPerBlock, '\0');
        QByteArray shorts, longs;
        const bool texts = files != FlagsOnly;
        const int last = std::min(holdings::kRecordsPerBlock, count - b * holdings::kRecordsPerBlock);
        // The flag block has its full length even when the holdings end inside it, so the slots
        // after them are encoded too, as empty ones with their number.
        for (int s = 0; s < holdings::kRecordsPerBlock; ++s) {
            const int n = holdings::numberAt(b, s);
            Holding h;
            h.flag.registrationNumber = n;
            h.flag.state = holdings::NoHolding;
            h.flag.mainClass = 0;
            if (s < last) h = makeHolding(tree, n, texts);
            h.flag.encodeInto(flags.data() + s * holdings::HoldingsFlagRecord::kSize);
            held += holdings::isCountedState(h.flag.state) ? 1 : 0;
            // Text blocks end with the last holding. Records are appended, so each slot up to
            // there must add exactly one of full length, or the later ones would move off their
            // slots.
            if (!texts || s >= last) continue;
            // Empty slots are all zero in the bibliographic blocks.
            shorts += h.shortText.isEmpty() ? QByteArray(holdings::kLsyosi.bytes(), '\0')
                                            : holdings::writtenTextRecord(holdings::kLsyosi, n, h.shortText);
            longs += h.longText.isEmpty() ? QByteArray(holdings::kBsyosi.bytes(), '\0')
                                          : holdings::writtenTextRecord(holdings::kBsyosi, n, h.longText);
        }
        // A text too long for its record is refused by the writer: the tree is then not made.
        if (texts && (shorts.size() != last * holdings::kLsyosi.bytes() ||
                      longs.size() != last * holdings::kBsyosi.bytes()))
            ok = false;
        ok = tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, b), flags) && ok;
        if (files != FlagsOnly)
            ok = tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Short, b), shorts) && ok;
        // With gaps, long block 1 is missing.
        if (files == AllFiles && !(b == 1 && blocks > 2))
            ok = tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Long, b), longs) && ok;
    }
    // Filled after the loop because held is complete only then. The last registration number
    // counts empty slots too. Block numbers start at 0, and max keeps an empty collection there.
    holdings::EbaseRecord base;
    base.totalHoldings = held;
    base.lastRegistrationNumber = count;
    base.lastBiblioBlock = std::max(blocks - 1, 0);
    ok = tree.writeBytes(holdings::ebaseWindowsPath(), base.encode()) && ok;
    return ok;
}

} // namespace sampletree
