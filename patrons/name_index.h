#pragma once
// `PatronNameIndex`: the name -> patron-ID index under \WUSERIDX of the system drive, a tree
// \WUSERIDX\<a>\<b>\<c> of small code page 932 files whose lines are "<ID>,<NameKey>,<kind digit>"
// in append order. a, b and c come from the first two UTF-16 units of the key, so the search reads
// one leaf per name form instead of every patron file. Only the index dialog writes it; it is a
// cache of the patron files and can always be built again from them.
//
// Every leaf is rewritten whole through replaceFile. A run (a folder build or removal, or several
// in a row) gathers the lines of each leaf it touches and writes each leaf once at the end, which
// gives the same files as writing it after every entry; all the leaves of a run are replaced
// together (replaceFilesTogether), so the disk is flushed once for all of them; an index folder
// that was missing is staged, so it appears with all its leaves at once.
//
// Progress and error lines go to an IndexSink (the dialog's progress label and error list); the
// sink's step() is called where a long loop may let the window breathe.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>

namespace patrons {

class IndexSink
{
public:
    virtual ~IndexSink() = default;
    virtual void progress(const QString& text) = 0; // replaces the progress line
    virtual void error(const QString& line) = 0;    // appends to the error list
    virtual void step() {}                          // one unit of work done
};

inline const QString IndexRoot = QStringLiteral("\\WUSERIDX");

// The number an error line shows for a leaf that could not be saved.
inline constexpr int IndexLeafNotWritten = -10;

// What AddIndexEntry or RemoveIndexEntry gave.
enum class IndexEntry {
    Done,
    EmptyForm,      // nothing to take in or out
    LeafNotWritten, // the leaf could not be saved
};
struct IndexEntryResult
{
    IndexEntry status = IndexEntry::Done;
    int formNumber = 0; // of an empty form
    // The number an error line shows: 0 done, minus the form number for an empty form,
    // IndexLeafNotWritten.
    int code() const;

    bool operator==(const IndexEntryResult&) const = default;
};

// What UpdatePatronIndex gave: refused before any step, or the result of each step (the surname,
// then the given name and the joined name when there is a given name; a step not taken is Done).
struct IndexUpdate
{
    enum class Refusal { None = 0, EmptyText = -2, EmptyId = -3 };
    Refusal refused = Refusal::None;
    std::array<IndexEntryResult, 3> steps{};
    bool done() const; // not refused, every step done
    // The number an error line shows: the refusal's, else the sum of the steps' codes.
    int code() const;
};

// The key of one name form: cut to 10 units; a one-character form followed by "＊".
QString NameKey(const QString& form);
// \WUSERIDX\<a>\<b>\<c> of a key of at least two units; empty for a shorter one.
QString IndexLeafPath(const QString& key);

// The name part of a name field; the reading (at most 30 characters after the first "／", or
// when there is none the first "/") goes to `reading`.
QString SplitNameReading(const QString& text, QString* reading);
// The first full-width blank becomes a comma and the others go; without one, the first
// half-width blank becomes the comma; every other half-width blank goes.
QString NameSpacesToComma(const QString& text);
// Without any full-width or half-width blank.
QString StripSpaces(const QString& text);

// The name forms of one patron file, as the build adds them and the removal takes them out.
struct PatronNameForms
{
    // [0] key 7 name, [1] key 7 reading, [2] key 10; each surname, given name, joined name.
    struct Parts
    {
        QString surname, given, joined;
    } parts[3];
    // The forms the build adds: for each source the joined name (else the surname) and the given
    // name, in that order, the empty ones left out.
    QStringList added() const;
    // Every form present, once each (what a removal takes out).
    QStringList present() const;
};
// Reads the forms from the lines of a patron file, in order, until a "7," and a "10," line have
// both been seen; at most 100 characters of each value count.
PatronNameForms ReadNameForms(const QStringList& lines);

class PatronNameIndex
{
public:
    explicit PatronNameIndex(IndexSink* sink = nullptr) : m_sink(sink) {}

    // A leaf that cannot be saved gives LeafNotWritten outside a run; inside one the error line of
    // the leaf says so instead.
    [[nodiscard]] IndexEntryResult AddIndexEntry(int formNumber, const QString& form, const QString& id,
                                                 int kind);
    [[nodiscard]] IndexEntryResult RemoveIndexEntry(int formNumber, const QString& form, const QString& id);
    // Mode 0 removes, 1 to 3 add with that kind.
    [[nodiscard]] IndexUpdate UpdatePatronIndex(int mode, const QString& nameText, const QString& id);
    // The patron files of \WDORVAGYO\KASIDASI\<folder>; what fails goes to the error lines.
    void BuildIndexForFolder(const QString& folder);
    void RemoveFolderFromIndex(const QString& folder);
    // Deletes every leaf file (files named 0 to 127 in the folders \WUSERIDX\<a>\<b> that exist);
    // every folder and every other file stays.
    void ClearPatronIndex();

    // Between beginRun and endRun (they nest) the leaves touched are kept in memory and written
    // once at the end; a leaf that cannot be written gives the error line
    // "\WUSERIDX\<a>\<b>\<c>//err=-10". A folder build or removal is always one run.
    void beginRun();
    void endRun();

private:
    struct Leaf
    {
        QStringList lines;
        bool changed = false;
        // The first line starting with each "<text>," of the lines, so an entry is found without
        // going through every line; built when first needed, dropped when lines go.
        QHash<QString, qsizetype> firstWith;
        bool indexed = false;
        qsizetype find(const QString& prefix);
        void append(const QString& line);
        bool replace(qsizetype at, const QString& line);
        qsizetype removeWith(const QString& prefix);
    };
    // code: the leaf's number, (a * 128 + b) * 128 + c; nothing when the index has no host path.
    Leaf* leafOf(int code);
    bool folderOnDisk(int folder); // folder: a leaf number divided by 128
    bool leafOnDisk(int code);
    [[nodiscard]] bool finishLeaf(int code, Leaf& leaf); // true when saved, or nothing to save
    [[nodiscard]] IndexEntryResult finishEntry(int code, Leaf& leaf);
    void flush();
    void forgetListings();
    QString keyOf(const QString& form); // storedKey, kept for the run
    void folderRun(const QString& folder, bool build);
    void step();

    IndexSink* m_sink = nullptr;
    QString m_rootHost;        // \WUSERIDX resolved, while a run is open
    int m_depth = 0;           // runs open; leaves are kept until the last ends
    QHash<int, Leaf> m_leaves; // by leaf number
    // Folders (leaf number / 128) touched during the run that are missing, made with the leaves.
    QSet<int> m_foldersToMake;
    // What the run has learnt of the index on disk, each folder listed once: the folders \<a> of
    // the root, the folders \<b> of each listed \<a>, the leaves of each listed \<a>\<b>.
    std::optional<std::bitset<128>> m_rootListing;
    QHash<int, std::bitset<128>> m_folderListings; // by a
    QHash<int, std::bitset<128>> m_leafListings;   // by folder
    QHash<QString, QString> m_storedKeys;          // form -> key as stored, during a run
    Leaf m_single;
};

} // namespace patrons
