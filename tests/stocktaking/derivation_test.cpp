/*
 * Checks how the texts of a holding become the small numbers of its stocktaking record. Single
 * values go through the parsers first; then whole element texts go through DeriveStocktakeRecord
 * with different read results, and lending bytes go through loanStateAt into the same function.
 * The last test covers tag lengths and repeated tags. Expectations sit in tables whose input is
 * printed on failure.
 */
#include "stocktaking/derivation.h"

#include <gtest/gtest.h>

using namespace stocktaking;

TEST(Derivation, ClassificationLocationAndReceiptDate)
{
    struct Text
    {
        const char* value;
        int result;
    };
    // The class is the number before the point divided by 100, with a leading K dropped: "K913"
    // gives 9, "K05" gives 0. E and C give 7 whatever follows, no digits at all gives 10, and a
    // long number is not capped here: "123456" gives 1234.
    const Text classes[] = {{"", 10}, {"E", 7},  {"C123", 7},      {"K913", 9}, {"K", 10},  {"913.6", 9},
                            {"F", 0}, {"99", 0}, {"123456", 1234}, {"K05", 0},  {"K100", 1}};
    for (const Text& c : classes)
        EXPECT_EQ(classDivisionOf(QString::fromLatin1(c.value)), c.result) << c.value;
    // A plain number moves up by one to leave 0 and 1 for "0a" and "0b", so "3" gives 4 and "99"
    // gives 100. "150" falls to 0, while empty or unknown texts give 1.
    const Text locations[] = {{"0a", 0},  {"0b", 1},   {"", 1},     {"3", 4}, {"12", 13},
                              {"150", 0}, {"99", 100}, {"0abc", 0}, {"x", 1}, {"0c", 1}};
    for (const Text& c : locations)
        EXPECT_EQ(locationOf(QString::fromLatin1(c.value)), c.result) << c.value;

    struct Date
    {
        const char* value;
        int year;
        int month;
    };
    // Both separators must be present, and "/" and "." may be mixed. The rows hold the year limits
    // from both sides (1949 fails, 1950 and 2050 pass), and month 00 passes where 13 clears the
    // year too.
    const Date dates[] = {{"2019/07/19", 2019, 7}, {"2019.7.1", 2019, 7},   {"2019/07", 0, 0},
                          {"1949/01/01", 0, 0},    {"2019/13/01", 0, 0},    {"2050/00/01", 2050, 0},
                          {"2019-07-19", 0, 0},    {"1950/12.1", 1950, 12}, {"2019/1234567/", 0, 0}};
    for (const Date& d : dates) {
        StocktakeRecord r;
        ParseReceiptDate(QString::fromLatin1(d.value), r);
        EXPECT_EQ(r.receiptYear, d.year) << d.value;
        EXPECT_EQ(r.receiptMonth, d.month) << d.value;
    }
}

TEST(Derivation, ProvisionalCodeLoanStateAndTheBibliographicResult)
{
    struct Case
    {
        const char* text;
        BiblioRead biblio;
        int provisional;
        int stored; // byte 20
    };
    const Case cases[] = {
        {",$u2019/07/19,$Y1,$b913", BiblioRead::Read, 0, 1},
        {",$u2019/07/19,$Y0,$b913", BiblioRead::Read, 2, 1},
        {",$Y1,$b913", BiblioRead::Read, 1, 1},            // no receipt date
        {",$Y0,$b913", BiblioRead::Read, 2, 1},            // neither date nor expense item, with a class
        {",$Y0", BiblioRead::Read, 3, 1},                  // ... and without one
        {",$u2019/07/19,$Y1,$bF", BiblioRead::Read, 0, 1}, // F is class 0, not missing
        {",$u2019/07/19,$Y1,$b913", BiblioRead::NoBlockFile, 3, 0}, // blank fields
        {",$u2019/07/19,$Y1,$b913", BiblioRead::CannotOpen, 3, -1},
        {",$u2019/07/19,$Y1,$b913", BiblioRead::BeyondEnd, 3, -2},
    };
    for (const Case& c : cases) {
        const StocktakeRecord r =
            DeriveStocktakeRecord(4, 0, 30, 1, c.biblio, QString::fromUtf8(c.text), LoanState{0, 0});
        // Three rows share one text and differ in the read result alone, so the message needs the
        // stored byte to tell them apart.
        EXPECT_EQ(r.provisional, c.provisional) << c.text << " " << c.stored;
        EXPECT_EQ(r.biblioRead, c.stored);
        if (c.biblio != BiblioRead::Read) {
            EXPECT_EQ(r.classDivision, 10);
        }
        EXPECT_EQ(r.block, 4);
        EXPECT_EQ(r.slotMinusOne, -1);
    }
    EXPECT_EQ(DeriveStocktakeRecord(0, 999, 0, 0, BiblioRead::Read, u"", {}).slotMinusOne, 998);

    // ReadLoanState's results, read as a signed byte.
    QByteArray lending(3 * 32, '\0');
    lending[23] = 1;
    lending[24] = 2;
    // Each lending record takes 32 bytes, with the flag at 23 and the reservation at 24. 200 is
    // -56 as a signed byte: loanStateAt still reports 200, but the record stores 0.
    lending[32 + 23] = char(200);
    lending[32 + 24] = 1;
    lending[64 + 23] = char(127);
    struct Loan
    {
        LendingBlockRead status;
        int records;
        int slot;
        int flag;
        int reservation;
        int stored;
    };
    // Slot 3 lies past the three records given. That case and the two block failures carry their
    // own flag codes, which must all end as 0 in the record.
    const Loan loans[] = {{LendingBlockRead::Read, 3, 0, 1, 2, 1},
                          {LendingBlockRead::Read, 3, 1, 200, 1, 0},
                          {LendingBlockRead::Read, 3, 2, 127, 0, 127},
                          {LendingBlockRead::Read, 3, 3, kLoanRecordShort, 0, 0},
                          {LendingBlockRead::Missing, 0, 0, kLoanBlockMissing, 0, 0},
                          {LendingBlockRead::Unopened, 0, 0, kLoanBlockUnopened, 0, 0}};
    for (const Loan& l : loans) {
        const LoanState s = loanStateAt(l.status, lending, l.records, l.slot);
        EXPECT_EQ(s.flag, l.flag) << l.flag << "/" << l.slot;
        EXPECT_EQ(s.reservation, l.reservation) << l.flag << "/" << l.slot;
        const StocktakeRecord r = DeriveStocktakeRecord(0, l.slot, 0, 0, BiblioRead::NoBlockFile, u"", s);
        EXPECT_EQ(r.lendingFlag, l.stored) << l.flag << "/" << l.slot;
        EXPECT_EQ(r.reservationFlag, l.reservation);
    }
}

TEST(Derivation, EveryTagCutToItsLengthAndTheLaterElementWins)
{
    // Values run past their tags' lengths on purpose: $Y12345 is cut to 123 and $R65537 to 6553,
    // and the date loses its "xx". $U and $Z come twice with different values, so $Z0b followed by
    // $Z5 must give 6, not 1.
    const QString text = QStringLiteral(",$U1,$b913.6xyz,$Y12345,$y7,$u2019/07/19xx,$B3,$Z0b,$Z5,$R65537,$r2,"
                                        "$q4,$p20189,$T\"a b\",$U2x");
    const StocktakeRecord r = DeriveStocktakeRecord(1, 5, 10, 0, BiblioRead::Read, text, LoanState{1, 0});
    EXPECT_EQ(r.itemState, 2);     // the later $U, cut to "2"
    EXPECT_EQ(r.classDivision, 9); // "913.6x"
    EXPECT_EQ(r.expenseItem, 123);
    EXPECT_EQ(r.acquisitionKind, 7);
    EXPECT_EQ(r.receiptYear, 2019);
    EXPECT_EQ(r.receiptMonth, 7);
    EXPECT_EQ(r.separatePlacement, 3);
    EXPECT_EQ(r.location, 6);
    EXPECT_EQ(r.duplicateGroup, 6553);
    EXPECT_EQ(r.copyNumber, 2);
    EXPECT_EQ(r.materialType, 4);
    EXPECT_EQ(r.publicationYear, 2018);
    EXPECT_EQ(r.publicationLevel, 10);
    EXPECT_EQ(r.lendingFlag, 1);
    EXPECT_EQ(r.provisional, 0);
    EXPECT_EQ(r.checked, 0);
}
