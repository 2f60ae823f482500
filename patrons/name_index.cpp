#include "patrons/name_index.h"

#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"

#include "foundation/log/operation_log.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/parallel.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace patrons {

namespace {

constexpr int LeafSpan = 128;
const QChar FullWidthBlank(0x3000);
const QChar FullWidthAsterisk(0xFF0A);

// The number of a folder or leaf name "0" to "127" (no leading zero); -1 for any other name.
int leafNumber(const QString& name)
{
    if (name.isEmpty() || name.size() > 3) return -1;
    for (QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    const int n = name.toInt();
    return n < LeafSpan && QString::number(n) == name ? n : -1;
}

// The numbered entries of a folder as a set.
std::bitset<LeafSpan> numberedSet(const QString& host, platform::ListKind kind)
{
    std::bitset<LeafSpan> set;
    for (const QString& name : platform::listDirectory(host, QStringLiteral("*"), kind)) {
        const int n = leafNumber(name);
        if (n >= 0) set.set(size_t(n));
    }
    return set;
}

// The numbered entries of a folder, in ascending order of number.
QList<int> numberedEntries(const QString& host, platform::ListKind kind)
{
    QList<int> numbers;
    for (const QString& name : platform::listDirectory(host, QStringLiteral("*"), kind)) {
        const int n = leafNumber(name);
        if (n >= 0) numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The leaf of a key of at least two units as one number, (a * 128 + b) * 128 + c; its folder
// \WUSERIDX\<a>\<b> is the number divided by 128.
int leafCode(const QString& key)
{
    const char16_t u1 = key[0].unicode();
    const char16_t u2 = key[1].unicode();
    return ((u1 % LeafSpan) * LeafSpan + (u2 / LeafSpan) % LeafSpan) * LeafSpan + u2 % LeafSpan;
}

// "a/b/c" of a leaf number.
QString leafRelative(int code)
{
    return QString::number(code / (LeafSpan * LeafSpan)) + QLatin1Char('/') +
           QString::number(code / LeafSpan % LeafSpan) + QLatin1Char('/') + QString::number(code % LeafSpan);
}

// "a/b" of a folder number (a leaf number divided by 128).
QString folderRelative(int folder)
{
    return QString::number(folder / LeafSpan) + QLatin1Char('/') + QString::number(folder % LeafSpan);
}

// The key as the leaf file will hold it: a character code page 932 cannot hold is stored as "?",
// so a second build finds the line it wrote before.
QString storedKey(const QString& form)
{
    return NameKey(platform::decodeCp932(platform::encodeCp932(form)));
}

PatronNameForms::Parts splitParts(const QString& text)
{
    const QStringList f = platform::splitCommaText(NameSpacesToComma(text));
    PatronNameForms::Parts p;
    p.surname = f.value(0);
    p.given = f.value(1);
    if (!p.surname.isEmpty() && !p.given.isEmpty()) p.joined = p.surname + p.given;
    return p;
}

int kindOfFileName(const QString& name)
{
    if (name.startsWith(QLatin1Char('2'))) return 2;
    if (name.startsWith(QLatin1Char('3'))) return 3;
    return 1;
}

} // namespace

QString NameKey(const QString& form)
{
    if (form.size() > 10) return form.left(10);
    if (form.size() == 1) return form + FullWidthAsterisk;
    return form;
}

QString IndexLeafPath(const QString& key)
{
    if (key.size() < 2) return {};
    return IndexRoot + QLatin1Char('\\') +
           leafRelative(leafCode(key)).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString SplitNameReading(const QString& text, QString* reading)
{
    qsizetype p = text.indexOf(QChar(0xFF0F));
    if (p < 0) p = text.indexOf(QLatin1Char('/'));
    if (p < 0) {
        if (reading) reading->clear();
        return text;
    }
    if (reading) *reading = text.mid(p + 1, 30);
    return text.left(p);
}

QString NameSpacesToComma(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const bool fullWidth = text.contains(FullWidthBlank);
    bool commaPlaced = false;
    for (QChar c : text) {
        if (c == FullWidthBlank || c == QLatin1Char(' ')) {
            const bool boundary = fullWidth ? c == FullWidthBlank : true;
            if (boundary && !commaPlaced) {
                out += QLatin1Char(',');
                commaPlaced = true;
            }
            continue;
        }
        out += c;
    }
    return out;
}

QString StripSpaces(const QString& text)
{
    QString out = text;
    out.remove(FullWidthBlank);
    out.remove(QLatin1Char(' '));
    return out;
}

QStringList PatronNameForms::added() const
{
    QStringList forms;
    for (const Parts& p : parts) {
        if (!p.joined.isEmpty())
            forms << p.joined;
        else if (!p.surname.isEmpty())
            forms << p.surname;
        if (!p.given.isEmpty()) forms << p.given;
    }
    return forms;
}

QStringList PatronNameForms::present() const
{
    QStringList forms;
    for (const Parts& p : parts)
        for (const QString* f : {&p.surname, &p.given, &p.joined})
            if (!f->isEmpty() && !forms.contains(*f)) forms << *f;
    return forms;
}

PatronNameForms ReadNameForms(const QStringList& lines)
{
    PatronNameForms forms;
    bool nameSeen = false;
    bool enteredSeen = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("7,"))) {
            QString reading;
            const QString name = SplitNameReading(line.mid(2, 100), &reading);
            forms.parts[0] = splitParts(name);
            forms.parts[1] = splitParts(reading);
            nameSeen = true;
        } else if (line.startsWith(QLatin1String("10,"))) {
            forms.parts[2] = splitParts(SplitNameReading(line.mid(3, 100), nullptr));
            enteredSeen = true;
        }
        if (nameSeen && enteredSeen) break;
    }
    return forms;
}

namespace {
// Every "<text>," a line starts with, shortest first.
template <typename F> void forEachCommaPrefix(const QString& line, F&& f)
{
    for (qsizetype at = line.indexOf(QLatin1Char(',')); at >= 0; at = line.indexOf(QLatin1Char(','), at + 1))
        f(line.left(at + 1));
}

// Line `at` is the first with each of its prefixes not seen before.
void keepFirstPrefixes(QHash<QString, qsizetype>& firstWith, const QString& line, qsizetype at)
{
    forEachCommaPrefix(line, [&](const QString& p) {
        if (!firstWith.contains(p)) firstWith.insert(p, at);
    });
}
} // namespace

qsizetype PatronNameIndex::Leaf::find(const QString& prefix)
{
    if (!indexed) {
        firstWith.clear();
        for (qsizetype i = 0; i < lines.size(); ++i)
            keepFirstPrefixes(firstWith, lines.at(i), i);
        indexed = true;
    }
    return firstWith.value(prefix, -1);
}

void PatronNameIndex::Leaf::append(const QString& line)
{
    lines << line;
    if (indexed) keepFirstPrefixes(firstWith, line, lines.size() - 1);
    changed = true;
}

bool PatronNameIndex::Leaf::replace(qsizetype at, const QString& line)
{
    if (lines.at(at) == line) return false;
    // The prefixes the old line gave stay true only when the new one has them all.
    forEachCommaPrefix(lines.at(at), [&](const QString& p) {
        if (!line.startsWith(p)) indexed = false;
    });
    lines[at] = line;
    if (indexed)
        forEachCommaPrefix(line, [&](const QString& p) {
            auto it = firstWith.find(p);
            if (it == firstWith.end())
                firstWith.insert(p, at);
            else if (it.value() > at)
                it.value() = at;
        });
    changed = true;
    return true;
}

qsizetype PatronNameIndex::Leaf::removeWith(const QString& prefix)
{
    const qsizetype removed = lines.removeIf([&](const QString& l) { return l.startsWith(prefix); });
    if (removed > 0) {
        indexed = false;
        changed = true;
    }
    return removed;
}

void PatronNameIndex::step()
{
    if (m_sink) m_sink->step();
}

bool PatronNameIndex::folderOnDisk(int folder)
{
    if (!m_rootListing) m_rootListing = numberedSet(m_rootHost, platform::ListKind::Folders);
    const int a = folder / LeafSpan;
    if (!m_rootListing->test(size_t(a))) return false;
    auto listing = m_folderListings.find(a);
    if (listing == m_folderListings.end())
        listing = m_folderListings.insert(
            a, numberedSet(m_rootHost + QLatin1Char('/') + QString::number(a), platform::ListKind::Folders));
    return listing->test(size_t(folder % LeafSpan));
}

bool PatronNameIndex::leafOnDisk(int code)
{
    const int folder = code / LeafSpan;
    if (!folderOnDisk(folder)) return false;
    auto listing = m_leafListings.find(folder);
    if (listing == m_leafListings.end())
        listing =
            m_leafListings.insert(folder, numberedSet(m_rootHost + QLatin1Char('/') + folderRelative(folder),
                                                      platform::ListKind::Files));
    return listing->test(size_t(code % LeafSpan));
}

PatronNameIndex::Leaf* PatronNameIndex::leafOf(int code)
{
    if (m_depth > 0) {
        auto it = m_leaves.find(code);
        if (it != m_leaves.end()) return &it.value();
    }
    const QString root = m_depth > 0 ? m_rootHost : platform::resolvePath(IndexRoot);
    if (root.isEmpty()) return nullptr;
    // The folders of a leaf are made when it is first touched, by a removal too; during a run they
    // are made at its end with the leaves, and a leaf is read only where a listing shows it.
    const int folder = code / LeafSpan;
    bool existed = true;
    if (m_depth > 0) {
        existed = leafOnDisk(code);
        if (!folderOnDisk(folder)) m_foldersToMake.insert(folder);
    } else {
        // One call makes a missing folder and says whether it was there; only then can the leaf be.
        existed = platform::makeFolder(root + QLatin1Char('/') + folderRelative(folder)) !=
                  platform::FolderResult::Made;
    }
    Leaf leaf;
    // A leaf that cannot be read holds no names yet.
    if (existed)
        std::ignore = platform::readTextLines(root + QLatin1Char('/') + leafRelative(code), leaf.lines);
    if (m_depth > 0) return &m_leaves.insert(code, leaf).value();
    m_single = leaf;
    return &m_single;
}

bool PatronNameIndex::finishLeaf(int code, Leaf& leaf)
{
    if (!leaf.changed) return true;
    leaf.changed = false;
    const QString root = m_depth > 0 ? m_rootHost : platform::resolvePath(IndexRoot);
    const QString host = root + QLatin1Char('/') + leafRelative(code);
    return leaf.lines.isEmpty() ? platform::removeFile(host)
                                : platform::writeTextLines(host, leaf.lines) == platform::TextStatus::Ok;
}

int IndexEntryResult::code() const
{
    switch (status) {
    case IndexEntry::Done:
        break;
    case IndexEntry::EmptyForm:
        return -formNumber;
    case IndexEntry::LeafNotWritten:
        return IndexLeafNotWritten;
    }
    return 0;
}

bool IndexUpdate::done() const
{
    return refused == Refusal::None && std::all_of(steps.begin(), steps.end(), [](const IndexEntryResult& r) {
               return r.status == IndexEntry::Done;
           });
}

int IndexUpdate::code() const
{
    if (refused != Refusal::None) return int(refused);
    int sum = 0;
    for (const IndexEntryResult& r : steps)
        sum += r.code();
    return sum;
}

// The result of a leaf's step: saved now, or kept for the end of the run.
IndexEntryResult PatronNameIndex::finishEntry(int code, Leaf& leaf)
{
    if (m_depth > 0 || finishLeaf(code, leaf)) return {};
    return {IndexEntry::LeafNotWritten};
}

IndexEntryResult PatronNameIndex::AddIndexEntry(int formNumber, const QString& form, const QString& id,
                                                int kind)
{
    step();
    if (form.isEmpty()) return {IndexEntry::EmptyForm, formNumber};
    const int digit = kind == 2 || kind == 3 ? kind : 1;
    const QString key = keyOf(form);
    const QString prefix = id + QLatin1Char(',') + key + QLatin1Char(',');
    const QString line = prefix + QString::number(digit);
    const int code = leafCode(key);
    Leaf* leaf = leafOf(code);
    if (!leaf) return {IndexEntry::LeafNotWritten};
    const qsizetype found = leaf->find(prefix);
    if (found < 0)
        leaf->append(line);
    else
        leaf->replace(found, line);
    return finishEntry(code, *leaf);
}

IndexEntryResult PatronNameIndex::RemoveIndexEntry(int formNumber, const QString& form, const QString& id)
{
    step();
    if (form.isEmpty()) return {IndexEntry::EmptyForm, formNumber};
    const QString key = keyOf(form);
    const QString prefix = id + QLatin1Char(',') + key + QLatin1Char(',');
    const int code = leafCode(key);
    Leaf* leaf = leafOf(code);
    if (!leaf) return {IndexEntry::LeafNotWritten};
    leaf->removeWith(prefix);
    return finishEntry(code, *leaf);
}

IndexUpdate PatronNameIndex::UpdatePatronIndex(int mode, const QString& nameText, const QString& id)
{
    IndexUpdate update;
    if (nameText.isEmpty()) {
        update.refused = IndexUpdate::Refusal::EmptyText;
        return update;
    }
    if (id.isEmpty()) {
        update.refused = IndexUpdate::Refusal::EmptyId;
        return update;
    }
    if (m_sink) m_sink->progress(nameText + QLatin1Char('/') + id);
    qsizetype p = nameText.indexOf(FullWidthBlank);
    if (p < 0) p = nameText.indexOf(QLatin1Char(' '));
    const QString surname = p < 0 ? nameText : nameText.left(p);
    const QString given = p < 0 ? QString() : StripSpaces(nameText.mid(p + 1, 10));
    auto run = [&](int formNumber, const QString& form) {
        return mode == 0 ? RemoveIndexEntry(formNumber, form, id) : AddIndexEntry(formNumber, form, id, mode);
    };
    update.steps[0] = run(4, surname);
    if (!given.isEmpty()) {
        update.steps[1] = run(5, given);
        update.steps[2] = run(6, surname + given);
    }
    return update;
}

void PatronNameIndex::beginRun()
{
    if (m_depth++ > 0) return;
    m_rootHost = platform::resolvePath(IndexRoot);
    m_leaves.clear();
    m_foldersToMake.clear();
    forgetListings();
}

QString PatronNameIndex::keyOf(const QString& form)
{
    if (m_depth == 0) return storedKey(form);
    auto it = m_storedKeys.constFind(form);
    if (it == m_storedKeys.cend()) it = m_storedKeys.insert(form, storedKey(form));
    return it.value();
}

void PatronNameIndex::forgetListings()
{
    m_rootListing.reset();
    m_folderListings.clear();
    m_leafListings.clear();
    m_storedKeys.clear();
}

void PatronNameIndex::flush()
{
    auto report = [&](int code) {
        if (!m_sink) return;
        const QString path =
            IndexRoot + QLatin1Char('\\') + leafRelative(code).replace(QLatin1Char('/'), QLatin1Char('\\'));
        m_sink->error(path + QStringLiteral("//err=") + QString::number(IndexLeafNotWritten));
    };
    QList<int> codes;
    for (auto it = m_leaves.begin(); it != m_leaves.end(); ++it) {
        if (!it.value().changed) continue;
        if (!it.value().lines.isEmpty())
            codes << it.key();
        else if (!finishLeaf(it.key(), it.value()))
            report(it.key());
    }
    // All the leaves of the run are written together: one flush for all, then the renames. The
    // missing folders are made with them, those without a leaf to write too, each with one call:
    // a missing root or \<a> comes just before the first folder inside it.
    std::sort(codes.begin(), codes.end());
    QList<int> toMake(m_foldersToMake.begin(), m_foldersToMake.end());
    m_foldersToMake.clear();
    std::sort(toMake.begin(), toMake.end());
    QList<platform::ReplaceFolder> folders;
    bool rootThere = m_rootListing && m_rootListing->any(); // else it is made (or found) once
    int lastMadeA = -1;
    // A missing folder is staged: it appears with all its leaves and folders at once, or not at all.
    auto addFolder = [&](int folder, bool make) {
        if (make) {
            const int a = folder / LeafSpan;
            if (!rootThere) folders.append({m_rootHost, false, {}, true, true});
            rootThere = true;
            if (a != lastMadeA && !m_rootListing->test(size_t(a)))
                folders.append({m_rootHost + QLatin1Char('/') + QString::number(a), false, {}, true, true});
            lastMadeA = a;
        }
        folders.append({m_rootHost + QLatin1Char('/') + folderRelative(folder), false, {}, make, make});
    };
    qsizetype nextToMake = 0;
    int lastFolder = -1;
    for (int code : codes) {
        Leaf& leaf = m_leaves[code];
        leaf.changed = false;
        const int folder = code / LeafSpan;
        if (folder != lastFolder) {
            while (nextToMake < toMake.size() && toMake[nextToMake] < folder)
                addFolder(toMake[nextToMake++], true);
            const bool make = nextToMake < toMake.size() && toMake[nextToMake] == folder;
            if (make) ++nextToMake;
            addFolder(folder, make);
            lastFolder = folder;
        }
        folders.back().files.append(
            {QString::number(code % LeafSpan),
             platform::encodeText(platform::joinLines(leaf.lines), platform::Encoding::Cp932)});
    }
    while (nextToMake < toMake.size())
        addFolder(toMake[nextToMake++], true);
    const QList<platform::FileStatus> results = platform::replaceFilesTogether(folders);
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (results.value(i, platform::FileStatus::WriteFailed) != platform::FileStatus::Ok) report(codes[i]);
}

void PatronNameIndex::endRun()
{
    if (m_depth == 0 || --m_depth > 0) return;
    flush();
    m_leaves.clear();
    m_foldersToMake.clear();
    forgetListings();
}

namespace {
// Patron files are read this many at a time before the index takes their forms.
constexpr qsizetype ReadBlock = 256;

bool isPatronFileName(const QString& name)
{
    return !name.isEmpty() && name.compare(QLatin1String("userkasi.lvi"), Qt::CaseInsensitive) != 0;
}

// The name forms of the patron files names[from, from + forms.size()) in `host`, read on a few
// threads (each fills its own run of `forms`); empty where a file was skipped or not read.
void readFormsBlock(const QString& host, const QStringList& names, qsizetype from,
                    std::vector<std::optional<PatronNameForms>>& forms)
{
    const qsizetype count = qsizetype(forms.size());
    const int parts = platform::threadsFor(count);
    platform::runInParallel(parts, [&](int part) {
        const qsizetype end = platform::partBegin(count, parts, part + 1);
        for (qsizetype i = platform::partBegin(count, parts, part); i < end; ++i) {
            const QString& name = names.at(from + i);
            if (!isPatronFileName(name)) continue;
            QStringList lines;
            if (platform::readTextLines(host + QLatin1Char('/') + name, lines) != platform::TextStatus::Ok)
                continue;
            forms[size_t(i)] = ReadNameForms(lines);
        }
    });
}
} // namespace

void PatronNameIndex::folderRun(const QString& folder, bool build)
{
    if (!isPatronFolderName(folder)) return;
    const QString host = platform::resolvePath(patronFolderPath(folder));
    if (host.isEmpty()) return;
    beginRun();
    const QStringList names = platform::listDirectory(host, QStringLiteral("*"), platform::ListKind::Files);
    // The files of a block are read together; the index takes their forms here, in name order.
    for (qsizetype from = 0; from < names.size(); from += ReadBlock) {
        std::vector<std::optional<PatronNameForms>> block(size_t(std::min(ReadBlock, names.size() - from)));
        readFormsBlock(host, names, from, block);
        for (qsizetype i = 0; i < qsizetype(block.size()); ++i) {
            const QString& name = names.at(from + i);
            if (!isPatronFileName(name)) continue;
            step();
            if (!block[size_t(i)]) continue;
            const PatronNameForms& forms = *block[size_t(i)];
            if (build) {
                const int kind = kindOfFileName(name);
                for (const QString& form : forms.added()) {
                    const IndexUpdate r = UpdatePatronIndex(kind, form, name);
                    if (!r.done() && m_sink)
                        m_sink->error(name + QLatin1Char('/') + form + QStringLiteral("//err=") +
                                      QString::number(r.code()));
                }
            } else {
                for (const QString& form : forms.present()) {
                    const IndexUpdate r = UpdatePatronIndex(0, form, name);
                    if (!r.done() && m_sink)
                        m_sink->error(name + QStringLiteral("//err=") + QString::number(r.code()));
                }
            }
        }
    }
    endRun();
}

void PatronNameIndex::BuildIndexForFolder(const QString& folder)
{
    const QString subject = QStringLiteral("利用者インデックス作成");
    foundation::WriteOperationLog(2, QStringLiteral("003"), QStringLiteral("222"), subject,
                                  QStringLiteral("開始"));
    folderRun(folder, true);
    foundation::WriteOperationLog(2, QStringLiteral("004"), QStringLiteral("222"), subject,
                                  QStringLiteral("終了"));
}

void PatronNameIndex::RemoveFolderFromIndex(const QString& folder)
{
    const QString subject = QStringLiteral("利用者インデックス削除");
    foundation::WriteOperationLog(2, QStringLiteral("005"), QStringLiteral("223"), subject,
                                  QStringLiteral("開始"));
    folderRun(folder, false);
    foundation::WriteOperationLog(2, QStringLiteral("006"), QStringLiteral("223"), subject,
                                  QStringLiteral("終了"));
}

void PatronNameIndex::ClearPatronIndex()
{
    const QString subject = QStringLiteral("利用者インデックス初期化");
    foundation::WriteOperationLog(2, QStringLiteral("001"), QStringLiteral("221"), subject,
                                  QStringLiteral("開始"));
    // Only the folders that exist are walked; the leaves are exactly the files named 0 to 127
    // two levels down, so nothing else is deleted.
    // Leaves gathered by a run are written first, so that none comes back after the clear.
    flush();
    m_leaves.clear();
    forgetListings();
    const QString root = platform::resolvePath(IndexRoot);
    if (!root.isEmpty()) {
        for (int a : numberedEntries(root, platform::ListKind::Folders)) {
            step();
            const QString aHost = root + QLatin1Char('/') + QString::number(a);
            for (int b : numberedEntries(aHost, platform::ListKind::Folders)) {
                if (m_sink) m_sink->progress(QStringLiteral("%1\\%2\\%3").arg(IndexRoot).arg(a).arg(b));
                const QString bHost = aHost + QLatin1Char('/') + QString::number(b);
                for (int c : numberedEntries(bHost, platform::ListKind::Files)) {
                    step();
                    // A leaf left behind is rewritten whole when the index is built again.
                    std::ignore = platform::removeFile(bHost + QLatin1Char('/') + QString::number(c));
                }
            }
        }
    }
    foundation::WriteOperationLog(2, QStringLiteral("002"), QStringLiteral("221"), subject,
                                  QStringLiteral("終了"));
}

} // namespace patrons
