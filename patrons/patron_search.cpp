/*
 * Answers patron searches from two sources on disk: index leaves, which give IDs for a name, and
 * patron files, which give the values of an ID. A name search gathers IDs from up to three leaves,
 * reads the file of each ID and joins its values into one comma line. DetailsOfHit takes such a
 * line apart by position, so it and PatronSearchHit must agree on the item order. A search by ID
 * goes straight to the patron file. SwitchNameDisplay works on the patron list in memory alone.
 */
#include "patrons/patron_search.h"

#include "patrons/name_index.h"
#include "patrons/patron_file.h"
#include "patrons/variant_dictionary.h"

#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace patrons {

namespace {

// The patron file of an ID by its first digit and entrance year; empty for a non-standard ID.
QString summaryPath(const QString& id)
{
    // The form is checked before characters are picked by position; the empty path makes
    // readLines() fail, so a malformed ID ends up like a missing file.
    if (!isStandardPatronId(id)) return {};
    const QChar kind = id[0];
    const QString letter = kind == QLatin1Char('3')   ? QStringLiteral("E")
                           : kind == QLatin1Char('2') ? QStringLiteral("T")
                                                      : QStringLiteral("S");
    // Characters 4 and 5, counted from 0, name the folder: an ID 1234567890 leads to folder S56,
    // and with a first digit of 2 to T56.
    return patronFolderPath(letter + id.mid(4, 2)) + QLatin1Char('\\') + id;
}

bool readLines(const QString& windowsPath, QStringList& lines)
{
    if (windowsPath.isEmpty()) return false;
    const QString host = platform::resolvePath(windowsPath);
    return !host.isEmpty() && platform::readTextLines(host, lines) == platform::TextStatus::Ok;
}

// The patron IDs of a leaf whose key holds the search key and whose kind passes the filter.
void collectHits(const QString& key, const QString& filter, QStringList& ids)
{
    QStringList lines;
    // A leaf that cannot be read adds no IDs; the search goes on with its other keys.
    if (!readLines(IndexLeafPath(key), lines)) return;
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        // A leaf line is ID, key and kind digit; a line with another number of items is passed
        // over.
        if (f.size() != 3) continue;
        if (f[1].contains(key) && KindSelected(f[2], filter) == 1) ids << f[0];
    }
}

QString gradeClassSeat(const QString& grade, const QString& classNo, const QString& seat)
{
    return grade + QStringLiteral("年") + classNo + QStringLiteral("組") + seat + QStringLiteral("席");
}

QString searchKey(const QString& form)
{
    // A single character gets a full-width asterisk appended. As collectHits() looks for the whole
    // key, it then finds only entries that hold the character followed by that asterisk.
    return form.size() == 1 ? form + QChar(0xFF0A) : form;
}

} // namespace

QString KindFilterOf(bool pupils, bool staff, bool general)
{
    QString filter = QStringLiteral("000");
    if (pupils) filter[0] = QLatin1Char('1');
    if (staff) filter[1] = QLatin1Char('1');
    if (general) filter[2] = QLatin1Char('1');
    return filter;
}

int KindSelected(const QString& digit, const QString& filter)
{
    int position = -1;
    if (digit == QLatin1String("1"))
        position = 0;
    else if (digit == QLatin1String("2"))
        position = 1;
    else if (digit == QLatin1String("3"))
        position = 2;
    // With filter "010", digit "2" gives position 1 and so 1, while digit "1" gives 0. An unknown
    // digit keeps -1, and a filter that is too short selects nothing.
    return position >= 0 && position < filter.size() && filter[position] == QLatin1Char('1') ? 1 : 0;
}

std::optional<int> ReadPatronSummary(const QString& id, PatronSummary& summary)
{
    // Emptied first, so a failed read leaves no values of an earlier patron.
    summary = PatronSummary{};
    QStringList lines;
    if (!readLines(summaryPath(id), lines)) return std::nullopt;
    // The key number is the index into this array, so the order must follow keys 0 to 10; the
    // range check below guards the access.
    QString* values[] = {&summary.state,   &summary.id,      &summary.oldId,  &summary.kind,
                         &summary.grade,   &summary.classNo, &summary.seat,   &summary.name,
                         &summary.address, &summary.contact, &summary.entered};
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        const int key = platform::cAtoi(f[0]);
        if (key < 0 || key > KeyEnteredName) continue;
        QString value = f[1];
        // State and kind are stored as words. Values other than the two tested fall to the last
        // word, so an unexpected state reads as valid and an unexpected kind as pupil.
        if (key == KeyState)
            value = value == QLatin1String("0")   ? QStringLiteral("無効")
                    : value == QLatin1String("2") ? QStringLiteral("未更新")
                                                  : QStringLiteral("有効");
        else if (key == KeyKind)
            value = value == QLatin1String("3")   ? QStringLiteral("一般")
                    : value == QLatin1String("2") ? QStringLiteral("職員")
                                                  : QStringLiteral("生徒");
        *values[key] = value;
    }
    // An empty file gives 0 and a missing one nothing; the callers here use value_or(0) to treat
    // both as unreadable.
    return int(lines.size());
}

QString PatronSearchHit(const QString& id, const PatronSummary& s)
{
    // Item 0 is the ID the index gave, item 7 the one written in the file. DetailsOfHit reads
    // these positions, so a change of order must be made in both.
    return QStringList{id,      s.name, s.grade, s.classNo, s.seat,    s.kind,
                       s.state, s.id,   s.oldId, s.address, s.contact, s.entered}
        .join(QLatin1Char(','));
}

QString UnreadableHitLine(const QString& id)
{
    // With only two items, DetailsOfHit shows the message as the name and leaves the later fields
    // empty.
    return id + QStringLiteral(",利用者情報を取得できません！");
}

NameSearch SearchPatronsByName(const QString& text, const QString& filter, QStringList& lines,
                               const VariantDictionary* variants)
{
    // The index is tested before the text, so an empty text still brings the message when there is
    // no index.
    const QString root = platform::resolvePath(IndexRoot);
    if (root.isEmpty() || !platform::folderExists(root)) {
        foundation::Prompter::current().showMessage(IndexMissingText);
        return NameSearch::IndexMissing;
    }
    if (text.isEmpty()) return NameSearch::EmptyText;
    const QString name = variants ? variants->ReplaceVariantCharacters(text) : text;
    // The full-width blank has precedence: an ASCII blank separates the names only when the text
    // holds no full-width one.
    qsizetype p = name.indexOf(QChar(0x3000));
    if (p < 0) p = name.indexOf(QLatin1Char(' '));
    const QString surname = p < 0 ? name : name.left(p);
    // At most ten characters after the separator are taken, before their blanks are stripped.
    const QString given = p < 0 ? QString() : StripSpaces(name.mid(p + 1, 10));

    lines.clear();
    QStringList ids;
    // Any of the keys may bring a hit. "AB CD" looks up AB, CD and ABCD in turn, while a text
    // without a blank looks up the surname key alone.
    if (!surname.isEmpty()) collectHits(searchKey(surname), filter, ids);
    if (!given.isEmpty()) collectHits(searchKey(given), filter, ids);
    if (!surname.isEmpty() && !given.isEmpty()) collectHits(searchKey(surname + given), filter, ids);
    // One patron can be found under several keys. unique() drops only neighbouring duplicates, so
    // the sort must come first; it also puts the result in ID order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    for (const QString& id : ids) {
        PatronSummary summary;
        // A file that is missing or empty gives the unreadable line.
        lines << (ReadPatronSummary(id, summary).value_or(0) > 0 ? PatronSearchHit(id, summary)
                                                                 : UnreadableHitLine(id));
    }
    return NameSearch::Listed;
}

PatronDetails DetailsOfHit(const QString& line, const QStringList& affiliations)
{
    PatronDetails d;
    const QStringList item = platform::splitCommaText(line);
    if (item.isEmpty()) return d;
    // Provisional: a full line replaces it with the file's own ID from item 7 further down.
    d.id = item[0];
    if (item.size() >= 2) d.name = item[1];
    if (item.size() >= 6) d.kind = item[5];
    // The first digit of the ID decides which items matter, not the kind word in item 5.
    const QChar first = item[0].isEmpty() ? QChar() : item[0][0];
    if (first == QLatin1Char('3')) {
        if (item.size() >= 10) d.address = item[9];
        if (item.size() >= 11) d.contact = item[10];
    } else if (first == QLatin1Char('2')) {
        if (item.size() >= 3 && !affiliations.isEmpty()) {
            int position = platform::cAtoi(item[2]);
            // A position outside the affiliation list falls back to the first entry; the test for
            // an empty list above makes that entry exist.
            if (position < 0 || position >= affiliations.size()) position = 0;
            d.affiliation = affiliations[position];
        }
    } else if (item.size() >= 5) {
        d.affiliation = gradeClassSeat(item[2], item[3], item[4]);
    }
    if (item.size() >= 7) d.state = item[6];
    if (item.size() >= 8) d.id = item[7];
    if (item.size() >= 9) d.oldId = item[8];
    if (item.size() >= 12) d.entered = item[11];
    return d;
}

IdSearch SearchPatronById(const QString& id, PatronDetails& details)
{
    if (id.isEmpty()) return IdSearch::EmptyId;
    PatronSummary s;
    // Returning before the first assignment leaves the details as the caller passed them.
    if (ReadPatronSummary(id, s).value_or(0) <= 0) return IdSearch::NotFound; // missing or empty
    details.name = s.name;
    details.affiliation = gradeClassSeat(s.grade, s.classNo, s.seat);
    details.state = s.state;
    details.id = s.id;
    details.oldId = s.oldId;
    details.kind = s.kind;
    details.address = s.address;
    details.contact = s.contact;
    details.entered = s.entered;
    return IdSearch::Shown;
}

bool ShowGradeHistory(const QString& id, QStringList& entries)
{
    if (!id.startsWith(QLatin1Char('1'))) return false;
    QStringList lines;
    if (!readLines(pupilFilePath(id), lines)) return false;
    // Sorting by grade comes from the index; element 0 stays unused. When a grade has two lines,
    // the later one replaces the earlier.
    QString byGrade[MaxGrade + 1];
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        const int k = platform::cAtoi(f[0]);
        if (k < KeyFirstHistory || k > KeyLastHistory) continue;
        const int g = k - 10;
        // A line without a seat (the writer always writes one) shows none.
        const QString seat = f.size() >= 3 ? QString::number(platform::cAtoi(f[2])) : QString();
        byGrade[g] = QStringLiteral("%1年%2組%3席").arg(g).arg(platform::cAtoi(f[1])).arg(seat);
    }
    // Entries are appended, so texts the caller already had in the list stay in front.
    for (int g = 1; g <= MaxGrade; ++g)
        if (!byGrade[g].isEmpty()) entries << byGrade[g];
    return true;
}

int SwitchNameDisplay(PatronList& list, int tag)
{
    const int source = tag == 0 ? ColEnteredName : ColNameCopy;
    for (int row = 0; row <= 5004 && row < PatronListRows; ++row) {
        // The first row without an ID ends the pass; rows after such a gap keep the name they
        // show.
        if (list.cell(row, ColId).isEmpty()) break;
        const QString& text = list.cell(row, source);
        // A patron without a name in the source column keeps the one shown rather than losing it.
        if (!text.isEmpty()) list.setCell(row, ColName, text);
    }
    return tag == 0 ? 1 : 0;
}

} // namespace patrons
