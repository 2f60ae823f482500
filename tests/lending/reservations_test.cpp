/*
 * Covers the reading side of reservations: which files count, what a file shows, and what a
 * duplicate group says about its members. Names are matched without regard to case, and the lines
 * of a reservation file are keyed by their first field. Group files are parsed by line letter and
 * number of fields. A missing file is told apart from an empty result by false or -1. The helpers
 * write small files into the fixture's tree, and a later write to the same name replaces the
 * earlier one.
 */
#include "lending/reservations.h"

#include "tests/lending/fixture.h"

using namespace lending;

namespace {

class ReservationsTest : public lendingfixture::LendingTest
{
protected:
    // The default line is enough where only the file name matters, as in the listing.
    void file(const QString& name, const QStringList& lines = {QStringLiteral("1,1")})
    {
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\YOYAKU\\") + name, lines);
    }
    // The group number goes into the name without padding, unlike the six digits of a reservation
    // file.
    void group(int g, const QStringList& lines)
    {
        tree.writeCp932(QStringLiteral("\\WDORVADAT\\複本41\\HUKU%1.txt").arg(g), lines);
    }
};

TEST_F(ReservationsTest, ListingMatchesIgnoringCaseAndSortsTheNames)
{
    ReservationFiles none;
    EXPECT_EQ(ListReservationFiles(none), 0);
    // Five of the seven names count. X000001 has the wrong first letter and Y000010 the wrong
    // ending.
    for (const char* name : {"Y000120.txt", "y000007.TXT", "H000012.txt", "Y000009.txt", "h000003.txt",
                             "X000001.txt", "Y000010.dat"})
        file(QString::fromLatin1(name));
    tree.makeFolder(QStringLiteral("\\WDORVAGYO\\YOYAKU\\Y999999.txt")); // a folder is no file
    ReservationFiles r;
    EXPECT_EQ(ListReservationFiles(r), 5);
    EXPECT_EQ(r.itemCount, 3);
    EXPECT_EQ(r.groupCount, 2);
    // Item files come before group files, and each part is sorted without regard to case. A plain
    // character sort would put "y000007.TXT" behind both names with a capital Y.
    EXPECT_EQ(r.all,
              (QStringList{"y000007.TXT", "Y000009.txt", "Y000120.txt", "h000003.txt", "H000012.txt"}));
    EXPECT_EQ(r.itemFiles, (QStringList{"y000007.TXT", "Y000009.txt", "Y000120.txt"}));
    EXPECT_EQ(r.groupFiles, (QStringList{"h000003.txt", "H000012.txt"}));
}

TEST_F(ReservationsTest, ReservationFileShownKeyByKey)
{
    // The line with key 7 and the one without a comma are passed over. A key-9 value is everything
    // after the first comma, so the last reserver keeps its ",9".
    file(QStringLiteral("Y000123.txt"),
         {QStringLiteral("0,1"), QStringLiteral("1,2"), QStringLiteral("2,1007190001,1年1組・見本　花子"),
          QStringLiteral("3,20190710"), QStringLiteral("4,123"), QStringLiteral("5,ぐりとぐら"),
          QStringLiteral("7,x"), QStringLiteral("x"), QStringLiteral("9,1007190002,1年1組・見本　次郎"),
          QStringLiteral("9,1007190001,1年1組・見本　花子,9")});
    ReservationDetail d;
    EXPECT_TRUE(ShowReservationFile(QStringLiteral("Y000123.txt"), d));
    EXPECT_EQ(d.acceptance, 1);
    EXPECT_EQ(d.count, QStringLiteral("2"));
    EXPECT_EQ(d.allocatedId, QStringLiteral("1007190001"));
    EXPECT_EQ(d.expiry, QStringLiteral("20190710"));
    EXPECT_EQ(d.number, QStringLiteral("123"));
    EXPECT_EQ(d.title, QStringLiteral("ぐりとぐら"));
    EXPECT_FALSE(d.groupAllocationShown);
    EXPECT_EQ(d.reservers, (QStringList{QStringLiteral("1007190002,1年1組・見本　次郎"),
                                        QStringLiteral("1007190001,1年1組・見本　花子,9")}));
    // The last value before the reservers is the title, which neither reserver line holds.
    EXPECT_EQ(d.allocatedInfo, QStringLiteral("1年1組・見本　花子"));

    // "0" is none; a key-9 line holding the allocated reserver shows that reserver's name.
    file(QStringLiteral("H000012.txt"),
         {QStringLiteral("0,0"), QStringLiteral("2,0"), QStringLiteral("3,0"), QStringLiteral("5,0"),
          QStringLiteral("4,0"), QStringLiteral("8,0"), QStringLiteral("2,1007190002"),
          QStringLiteral("9,1007190002,1年1組・見本　次郎")});
    ReservationDetail g;
    // The name is given in a different case from the file on disk and must still open it. Key 2
    // occurs twice there, first as "0" and then with an ID, and the later line wins.
    EXPECT_TRUE(ShowReservationFile(QStringLiteral("h000012.TXT"), g));
    EXPECT_EQ(g.acceptance, 0);
    EXPECT_EQ(g.expiry, QStringLiteral("----"));
    EXPECT_EQ(g.number, QStringLiteral("----"));
    EXPECT_EQ(g.title, QStringLiteral("----"));
    EXPECT_TRUE(g.groupAllocationShown);
    // An empty group allocation is shown with two dashes, the other empty values with four.
    EXPECT_EQ(g.groupAllocation, QStringLiteral("--"));
    EXPECT_EQ(g.allocatedId, QStringLiteral("1007190002"));
    EXPECT_EQ(g.allocatedInfo, QStringLiteral("1年1組・見本　次郎"));

    // Missing, or a name that is no plain file name: only the group label is hidden.
    g.count = QStringLiteral("kept");
    for (const char* name : {"Y000001.txt", "..\\LVI\\school41.txt", ""}) {
        // The detail still holds the values of the file read before. The count set to "kept" shows
        // that a failed call leaves them there, so a caller has to look at the result.
        EXPECT_FALSE(ShowReservationFile(QString::fromLatin1(name), g)) << name;
        EXPECT_FALSE(g.groupAllocationShown);
        EXPECT_EQ(g.count, QStringLiteral("kept"));
    }
}

TEST_F(ReservationsTest, DuplicateGroupsTheirMembersAndFlags)
{
    // Only "m" lines with at least seven fields are members: the "b" line has seven but another
    // letter, and 103 has four fields. An "h" in the seventh field sets the flag 1 for that
    // member, so 102 gives 1 and 101 gives 0.
    group(7,
          {QStringLiteral("a,header"), QStringLiteral("b,x,x,x,x,x,h"), QStringLiteral("c"),
           QStringLiteral("m,101,x,x,x,x,"), QStringLiteral("m,102,x,x,x,x,h"), QStringLiteral("m,103,x,x")});
    QStringList members;
    EXPECT_EQ(ReadDuplicateGroup(7, 0, members), 2);
    EXPECT_EQ(members, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(ReadDuplicateGroup(7, 1, members), 0);
    EXPECT_EQ(DuplicateGroupFlags(102, 7), 1);
    EXPECT_EQ(DuplicateGroupFlags(101, 7), 0);

    group(8, {QStringLiteral("d,y"), QStringLiteral("m,201,x,x,x,x,h"), QStringLiteral("m,202,x,x,x,x,-")});
    EXPECT_EQ(ReadDuplicateGroup(8, 2, members), 1);
    // The group's "d,y" adds 10 to the member's own 1 for "h": 201 gives 11, and 202, with "-",
    // gives 10.
    EXPECT_EQ(DuplicateGroupFlags(201, 8), 11);
    EXPECT_EQ(DuplicateGroupFlags(202, 8), 10);

    // Member lines of fewer than seven fields list nobody and allocate nothing.
    group(9, {QStringLiteral("m,301,x,x,x,h")});
    // The line has six fields, so its "h" is not in the place that counts.
    EXPECT_EQ(ReadDuplicateGroup(9, 0, members), 0);
    EXPECT_EQ(DuplicateGroupFlags(301, 9), 0);

    // Filled beforehand to show that a missing group file also empties the list, rather than
    // leaving members of another group in it.
    members = QStringList{QStringLiteral("stale")};
    EXPECT_EQ(ReadDuplicateGroup(10, 0, members), -1);
    EXPECT_TRUE(members.isEmpty());
    EXPECT_EQ(DuplicateGroupFlags(1, 10), -1);
    EXPECT_EQ(DuplicateGroupFlags(1, 0), -1);
    EXPECT_EQ(DuplicateGroupFlags(1, -7), -1);

    DuplicateGroupCache cache;
    EXPECT_EQ(cache.flags(201, 8), 11);
    // The new file has neither the "d" line nor an "h", so a fresh read gives 0 while the cache
    // still answers 11. A cache kept across a change of the file would go on giving the old flags.
    group(8, {QStringLiteral("m,201,x,x,x,x,-")});
    EXPECT_EQ(cache.flags(201, 8), 11); // read once per pass
    EXPECT_EQ(DuplicateGroupFlags(201, 8), 0);
}

} // namespace
