#pragma once
// The reservation files the lending counter keeps (\WDORVAGYO\YOYAKU\Y<six digits>.txt for an
// item, H<six digits>.txt for a duplicate group) and the duplicate-group files of the catalogue
// (\WDORVADAT\複本41\HUKU<group>.txt), as far as the lending program reads them. Both are code
// page 932 text read whole, lines split by the comma-text rule; fields are counted from 1 in the
// comments below, as the formats are described.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lending {

// The listing of the reservation folder.
struct ReservationFiles
{
    QStringList all;        // LByoyakufile: item files, then group files, each as listed
    QStringList itemFiles;  // CByoyakufilenumY, sorted in the locale collation
    QStringList groupFiles; // CByoyakufilenumH, sorted likewise
    int itemCount = 0;      // LyoyakufilenumY
    int groupCount = 0;     // LyoyakufilenumH, LyoyakunumH
    int total() const { return itemCount + groupCount; }
};
// Lists Y*.txt, then H*.txt (names matched ignoring case, sorted as the folder lists them);
// returns the total number of files.
int ListReservationFiles(ReservationFiles& out);

// What the reservation tab shows of one reservation file.
struct ReservationDetail
{
    int acceptance = 0;                // CByoyaku: 0 "0:有効", 1 "1:受付停止"
    QString count;                     // Eyoyakucount
    QString allocatedId;               // Eyoyakuhikiateid
    QString allocatedInfo;             // Lyoyakuhikiateinfo
    QString expiry;                    // Ehikiatedate
    QString number;                    // Lyoyakutourokunum
    QString title;                     // Lyoyakutitle
    bool groupAllocationShown = false; // Lhhikiate and Lhhikiatenum
    QString groupAllocation;           // Lhhikiatenum
    QStringList reservers;             // CLByoyakudata (the caller empties it first)
};
// Reads \WDORVAGYO\YOYAKU\<name> into `detail`: false when the file does not exist (or the
// name is not a plain file name); then only the group-allocation label is hidden.
[[nodiscard]] bool ShowReservationFile(const QString& name, ReservationDetail& detail);

// One duplicate-group file as the lending program reads it.
struct DuplicateGroup
{
    bool exists = false;
    bool reserved = false;     // a "d" line with field 2 "y"
    QStringList members;       // field 2 of the member lines (7 fields or more), in file order
    QSet<long long> allocated; // numbers of lines (7 fields or more) whose field 7 is "h"
};
DuplicateGroup readDuplicateGroupFile(int group);

// ReadDuplicateGroup: `members` (CBhukunum) gets the members' numbers. -1 when the file does not
// exist; else with copy 0 or less the number of member lines, otherwise 1 when the group has a
// reservation and 0 when not.
int ReadDuplicateGroup(int group, int copy, QStringList& members);
// 10 x (group reserved) + (the member line of n marks the copy allocated): 0, 1, 10 or 11; -1 when
// the group has no file.
int DuplicateGroupFlags(int registrationNumber, int group);
int duplicateGroupFlags(const DuplicateGroup& group, int registrationNumber);

// The groups of one pass, each file read once.
class DuplicateGroupCache
{
public:
    int flags(int registrationNumber, int group);

private:
    QHash<int, DuplicateGroup> m_groups;
};

} // namespace lending
