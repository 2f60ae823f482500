/*
 * Reads the reservation folder and the duplicate group files, and writes nothing.
 * ListReservationFiles finds the names, and ShowReservationFile parses one of them into a detail
 * by the key character of each line. Group files are parsed in one place, readDuplicateGroupFile,
 * and the other group functions only reduce its result to a count or flags. DuplicateGroupCache
 * keeps the parsed groups for callers asking about many items.
 */
#include "lending/reservations.h"

#include "lending/collation.h"
#include "lending/lending_files.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lending {

namespace {

// The lines of a text file of the data tree; false when it does not exist.
bool readLines(const QString& windowsPath, QStringList& lines)
{
    // Cleared first, so an empty path leaves no lines of an earlier file behind.
    lines.clear();
    const QString path = windowsPath.isEmpty() ? QString() : platform::resolvePath(windowsPath);
    return !path.isEmpty() && platform::readTextLines(path, lines) == platform::TextStatus::Ok;
}

} // namespace

int ListReservationFiles(ReservationFiles& out)
{
    out = ReservationFiles();
    const QString folder = platform::resolvePath(kReservationFolder);
    if (!folder.isEmpty()) {
        out.itemFiles = platform::listDirectory(folder, QStringLiteral("Y*.txt"));
        out.groupFiles = platform::listDirectory(folder, QStringLiteral("H*.txt"));
    }
    // Joined before the sorting below, so `all` keeps the order listDirectory gave, item files
    // before group files, while the two separate lists are collated.
    out.all = out.itemFiles + out.groupFiles;
    out.itemCount = int(out.itemFiles.size());
    out.groupCount = int(out.groupFiles.size());
    sortByCollation(out.itemFiles);
    sortByCollation(out.groupFiles);
    return out.total();
}

// Fields without a line in the file keep their value and reservers are appended, so the caller
// should pass a fresh detail. When the file cannot be read, only groupAllocationShown has been
// changed.
bool ShowReservationFile(const QString& name, ReservationDetail& detail)
{
    detail.groupAllocationShown = false;
    QStringList lines;
    if (!platform::isSafeComponent(name) || !readLines(kReservationFolder + QLatin1Char('\\') + name, lines))
        return false;
    const QString none = QStringLiteral("0");
    const QString dashes = QStringLiteral("----");
    QString lastValue; // of the last line of key 2, 3, 4, 5 or 8
    for (const QString& line : lines) {
        // A usable line has a key, one separator character and at least one character of value:
        // "2,0" has key 2 and value "0".
        if (line.size() < 3) continue;
        const QChar key = line[0];
        const QString v = line.mid(2);
        switch (key.unicode()) {
        case '0':
            detail.acceptance = v.startsWith(QLatin1Char('1')) ? 1 : 0;
            break;
        case '1':
            detail.count = v;
            break;
        case '2':
            if (v == none) {
                detail.allocatedId = dashes;
                detail.allocatedInfo = dashes;
            } else {
                const QStringList f = platform::splitCommaText(v);
                if (f.size() >= 2) {
                    detail.allocatedId = f[0];
                    detail.allocatedInfo = f[1];
                } else {
                    // With a single field only the ID is known here; the info keeps its value
                    // unless a reserver line below fills it.
                    detail.allocatedId = v;
                }
            }
            break;
        case '3':
            detail.expiry = v == none ? dashes : v;
            break;
        case '4':
            detail.number = v == none ? dashes : v;
            break;
        case '5':
            detail.title = v == none ? dashes : v;
            break;
        case '8':
            detail.groupAllocation = v == none ? QStringLiteral("--") : v;
            detail.groupAllocationShown = true;
            break;
        case '9':
            detail.reservers << v;
            // The line is searched as plain text for the nearest preceding value, so line order
            // matters. "0" is excluded because it would match nearly any line with a number in it.
            // Field 0 is the key, so for "9,1007190001,X" value(2) is "X"; it is empty when the
            // line has fewer fields.
            if (!lastValue.isEmpty() && lastValue != none && line.contains(lastValue))
                detail.allocatedInfo = platform::splitCommaText(line).value(2);
            break;
        default:
            continue;
        }
        if (key == QLatin1Char('2') || key == QLatin1Char('3') || key == QLatin1Char('4') ||
            key == QLatin1Char('5') || key == QLatin1Char('8'))
            lastValue = v;
    }
    return true;
}

// A missing file gives a group with exists false, which callers turn into -1.
DuplicateGroup readDuplicateGroupFile(int group)
{
    DuplicateGroup g;
    QStringList lines;
    if (!readLines(duplicateGroupPath(group), lines)) return g;
    g.exists = true;
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        const QString& first = f[0];
        if (first == QLatin1String("d")) {
            if (f[1] == QLatin1String("y")) g.reserved = true;
        } else if (f.size() >= 7 && first != QLatin1String("a") && first != QLatin1String("b") &&
                   first != QLatin1String("c")) {
            g.members << f[1];
        }
        // Tested for lines of every kind with seven or more fields. "1,000123,,,,,h" adds "000123"
        // to the members as text but 123 to the allocated set, so the lookup by registration
        // number ignores leading zeros.
        if (f.size() >= 7 && f[6] == QLatin1String("h")) g.allocated.insert(platform::cAtoll(f[1]));
    }
    return g;
}

// The meaning of the result depends on `copy`: zero or less asks for the number of members, above
// zero for the reserved flag. The member list is filled in both cases.
int ReadDuplicateGroup(int group, int copy, QStringList& members)
{
    members.clear();
    const DuplicateGroup g = readDuplicateGroupFile(group);
    if (!g.exists) return -1;
    members = g.members;
    if (copy <= 0) return int(g.members.size());
    return g.reserved ? 1 : 0;
}

// The tens digit is the group's reservation and the units digit this item's allocation: 0, 1, 10
// or 11.
int duplicateGroupFlags(const DuplicateGroup& group, int registrationNumber)
{
    if (!group.exists) return -1;
    return (group.reserved ? 10 : 0) + (group.allocated.contains(registrationNumber) ? 1 : 0);
}

int DuplicateGroupFlags(int registrationNumber, int group)
{
    return duplicateGroupFlags(readDuplicateGroupFile(group), registrationNumber);
}

// The file is read only on the first request for a group, and a missing file is remembered too.
// Changes made to the file after that do not show in the kept entry.
int DuplicateGroupCache::flags(int registrationNumber, int group)
{
    auto it = m_groups.find(group);
    if (it == m_groups.end()) it = m_groups.insert(group, readDuplicateGroupFile(group));
    return duplicateGroupFlags(*it, registrationNumber);
}

} // namespace lending
