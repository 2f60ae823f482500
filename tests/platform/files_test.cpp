/*
 * Checks the file layer against real files in a temporary tree: wildcard matching, listing,
 * whole-file replacement, folder making and tree copies. Replacement writes a hidden temporary
 * beside the target, flushes it and renames it over the old file, so a failure at any step must
 * leave the old bytes and no temporary. The failing steps are forced through replaceable
 * operations held by FailingReplaceFile, while touch() and age() prepare files and leftovers of a
 * given age. The batch tests expect one status per file, in the order given. The copy tests share
 * CopyFixture and decide by modification times alone.
 */
#include "platform/files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using namespace platform;

namespace {
// Creates the file or empties an existing one; its folder must exist. A failed assertion here
// leaves only this helper, not the calling test, though the test is still marked as failed.
void touch(const QString& path, const QByteArray& bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sets a file's modification time `seconds` before the file system's present time.
void age(const QString& path, int seconds)
{
    const struct timespec t
    {
        std::time(nullptr) - seconds, 0
    };
    // Access and modification time get the same value. Not following links lets a link itself be
    // aged, while its target keeps its time; folders can be aged the same way.
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}
} // namespace

TEST(Wildcards, WindowsMeaningIgnoringCase)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "abc", true},
        {"*.*", "abc", true},
        {"*.*", "a.b.c", true},
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "txt", false},
        {"????.*", "1234.log", true},
        {"????.*", "12.log", true},
        {"????.*", "12345.log", false},
        {"????.*", "1234", true},
        {"名前.??", "名前.01", true},
        {"名前.??", "名前.1", true},
        {"名前.??", "名前.012", false},
        {"名前.??", "名前", true},
        {"S??", "S19", true},
        {"S??", "S1", true},
        {"S??", "T19", false},
        {"kidoumenu*.txt", "kidoumenu12.txt", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"abc", "ABC", true},
        {"*a*b", "xAyB", true},
        {"a*b*c", "abcabc", true},
        {"a*b*c", "abcab", false},
        {"*.t?t", "x.y.txt", true},
        {"*1*.log", "20241.log", true},
        {"*1*.log", "2024.log", false},
        {"**x", "abx", true},
        {"*?.*", "a", true},
        {"?*.txt", ".txt", false},
        // Many stars that cannot match: answered at once, not after exponential backtracking.
        {"*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
        {"*?*?*?*?*?*?*?*?*?*.x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match)
            << c.pattern << " " << c.name;
}

TEST(ListDirectory, SortedIgnoringCaseAndFilesOnly)
{
    testsupport::TempTree tree;
    const QString dir = tree.root() + "/list";
    QDir().mkpath(dir + "/S20");
    // Written in mixed order and case. A.txt comes before a2.txt because case is ignored and the
    // dot sorts before the digit.
    for (const char* n : {"b.txt", "A.txt", "c.TXT", "a2.txt", "readme", "1.txt"})
        touch(dir + "/" + n);
    EXPECT_EQ(listDirectory(dir, "*.txt"), (QStringList{"1.txt", "A.txt", "a2.txt", "b.txt", "c.TXT"}));
    EXPECT_EQ(listDirectory(dir, "*"), (QStringList{"1.txt", "A.txt", "a2.txt", "b.txt", "c.TXT", "readme"}));
    EXPECT_EQ(listDirectory(dir, "S*", ListKind::Folders), QStringList{"S20"});
    EXPECT_TRUE(listDirectory(dir, "S*", ListKind::Files).isEmpty()); // a folder never counts as a file
    // A missing folder gives an empty list, so callers cannot tell it from an empty folder by the
    // result.
    EXPECT_TRUE(listDirectory(dir + "/none").isEmpty());
}

TEST(ReplaceFile, WritesAndReplacesWholeFiles)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/p.txt";
    ASSERT_EQ(replaceFile(path, "one"), FileStatus::Ok);
    ASSERT_EQ(replaceFile(path, "two two"), FileStatus::Ok);
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "two two");
    // Temporaries start with a dot, so the listing must include hidden files to notice one left
    // behind.
    EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.txt"}); // no temp left
    EXPECT_EQ(replaceFile(tree.root() + "/nofolder/p.txt", "x"), FileStatus::WriteFailed);
}

TEST(ReadWholeFile, ReadsPastTheSizeTheFileGave)
{
    // Files of the process folder tell no size: every byte comes from the reads after it.
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray expected = cmdline.readAll();
    // Without this, two empty results would agree and the test would prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(QStringLiteral("/proc/self/cmdline"), bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, expected);
}

TEST(ReplaceFile, TemporariesLeftByACrashAreDeletedAndNeverListed)
{
    testsupport::TempTree tree;
    const QString dir = tree.root() + "/crash";
    QDir().mkpath(dir);
    touch(dir + "/elsewhere", "target of a link");
    // A leftover of p.txt is named by a dot, the target's name, a dot, one part without dots, and
    // .tmp. In ".p.txt.x.3k9zq0ab1.tmp" the part after ".p.txt." holds another dot, so it belongs
    // to p.txt.x. Age decides as well: 30 seconds is too young to delete, 120 seconds is old
    // enough.
    const struct
    {
        const char* name;
        int age;
        bool stays;
    } files[] = {
        {".p.txt.3k9zq0ab1.tmp", 120, false},   // a crash two minutes ago
        {".p.txt.7x.tmp", 3600, false},         // a crash an hour ago
        {".p.txt.k2.tmp", 30, true},            // perhaps another terminal's write going on
        {".q.txt.3k9zq0ab1.tmp", 3600, true},   // another file's temporary
        {".p.txt.x.3k9zq0ab1.tmp", 3600, true}, // the temporary of "p.txt.x"
        {".p.txt.bak", 3600, true},             // not a temporary
    };
    for (const auto& f : files) {
        touch(dir + "/" + f.name, "half");
        // Comes after the write, which would set the time back to the present.
        age(dir + "/" + f.name, f.age);
    }
    // The link's name and age both fit a leftover of p.txt, so only its being a link can spare it
    // in the replacement below.
    ASSERT_EQ(::symlink(QFile::encodeName(dir + "/elsewhere").constData(),
                        QFile::encodeName(dir + "/.p.txt.lnk.tmp").constData()),
              0);
    age(dir + "/.p.txt.lnk.tmp", 3600);

    EXPECT_EQ(listDirectory(dir, "*"), (QStringList{".p.txt.bak", "elsewhere"}));
    // Even a pattern that asks for temporaries does not list them, while the ordinary dotfile
    // .p.txt.bak is listed above.
    EXPECT_EQ(listDirectory(dir, "*.tmp"), QStringList());
    // Writing p.txt is what sets off the cleaning, and it touches only the leftovers of that name.
    ASSERT_EQ(replaceFile(dir + "/p.txt", "new"), FileStatus::Ok);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(dir + "/" + f.name), f.stays) << f.name;
    EXPECT_TRUE(QFileInfo(dir + "/.p.txt.lnk.tmp").isSymLink()); // a link is not one of ours
    EXPECT_EQ(listDirectory(dir, "*"), (QStringList{".p.txt.bak", "elsewhere", "p.txt"}));

    // A folder being emptied takes every temporary, whatever its age, links only as links.
    EXPECT_EQ(removeReplaceTemporaries(dir), 4);
    // The four removed are the young temporary, those of q.txt and p.txt.x, and the link.
    // QDir::System makes the listing show a link even if its target is gone.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{".p.txt.bak", "elsewhere", "p.txt"}));
    QByteArray bytes;
    // The target keeps its bytes, so removing the link did not reach through it.
    ASSERT_EQ(readWholeFile(dir + "/elsewhere", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "target of a link");
}

TEST(ReplaceFile, SeveralFilesOfOneFolderAtOnce)
{
    testsupport::TempTree tree;
    const QString dir = tree.root() + "/many";
    QDir().mkpath(dir + "/b"); // a folder where a file should be
    touch(dir + "/a", "old");
    // Leftovers of two files that are written and of d, which is not in the batch and so must keep
    // its own.
    for (const char* name : {".a.3k9zq0ab1.tmp", ".c.7x.tmp", ".d.7x.tmp"}) {
        touch(dir + "/" + name, "half");
        age(dir + "/" + name, 3600);
    }
    EXPECT_EQ(replaceFilesInFolder(dir, {{"a", "one"}, {"b", "two"}, {"c", "three"}}),
              (QList<FileStatus>{FileStatus::Ok, FileStatus::WriteFailed, FileStatus::Ok}));
    // The failure of b, where a folder blocks the rename, stops neither the file before it nor the
    // one after it.
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(dir + "/a", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "one");
    ASSERT_EQ(readWholeFile(dir + "/c", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "three");
    // Only the old temporaries of the files written go.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{".d.7x.tmp", "a", "c"}));
    EXPECT_EQ(replaceFilesInFolder(tree.root() + "/nofolder", {{"a", "x"}}),
              QList<FileStatus>{FileStatus::WriteFailed});
}

TEST(ReplaceFile, FilesOfSeveralFoldersTogether)
{
    testsupport::TempTree tree;
    const QString one = tree.root() + "/one";
    const QString two = tree.root() + "/two";
    QDir().mkpath(one);
    QDir().mkpath(two);
    // Which step fails, and for which file (by its name or its bytes).
    struct Case
    {
        const char* name;
        // Replaces single operations for one case; those it leaves alone keep working on the real
        // file system.
        std::function<void(ReplaceFileOps&)> inject;
        // One status per file, folder by folder: one/a, one/b, two/c. A failed flush fails all
        // three and leaves the old contents, because no rename may come before it.
        QList<FileStatus> results;
        QStringList contents; // one/a, one/b, two/c after the batch
    } cases[] = {
        {"nothing fails",
         [](ReplaceFileOps&) {},
         {FileStatus::Ok, FileStatus::Ok, FileStatus::Ok},
         {"new a", "new b", "new c"}},
        {"the write of one file fails",
         [](ReplaceFileOps& o) {
             // A descriptor carries no name, so the file is recognised by its bytes, which must
             // therefore differ between the files. This hook reports like the system call, with -1
             // and errno.
             o.write = [](int fd, const char* d, size_t n) -> ssize_t {
                 if (QByteArray(d, qsizetype(n)) == "new b") {
                     errno = ENOSPC;
                     return -1;
                 }
                 return ::write(fd, d, n);
             };
         },
         {FileStatus::Ok, FileStatus::WriteFailed, FileStatus::Ok},
         {"new a", "old b", "new c"}},
        {"the flush fails",
         [](ReplaceFileOps& o) { o.syncFileSystem = [](int) { return EIO; }; },
         {FileStatus::WriteFailed, FileStatus::WriteFailed, FileStatus::WriteFailed},
         {"old a", "old b", "old c"}},
        {"the rename of one file fails",
         [](ReplaceFileOps& o) {
             // Unlike the write hook, this one returns the error number itself and 0 for success,
             // as the flush hooks do.
             o.rename = [](const char* from, const char* to) {
                 return QByteArray(to).endsWith("/two/c") ? EXDEV : (::rename(from, to) == 0 ? 0 : errno);
             };
         },
         {FileStatus::Ok, FileStatus::Ok, FileStatus::WriteFailed},
         {"new a", "new b", "old c"}},
    };
    for (const Case& c : cases) {
        testsupport::FailingReplaceFile failing; // each case fails on its own
        // Restored for each case, since the case before may have put new contents in place.
        touch(one + "/a", "old a");
        touch(one + "/b", "old b");
        touch(two + "/c", "old c");
        c.inject(failing.ops());
        // The second member says whether the folder was made during the same work; false means
        // that it is searched for old leftovers.
        const QList<ReplaceFolder> folders = {{one, false, {{"a", "new a"}, {"b", "new b"}}},
                                              {two, false, {{"c", "new c"}}}};
        EXPECT_EQ(replaceFilesTogether(folders), c.results) << c.name;
        QStringList contents;
        for (const QString& path : {one + "/a", one + "/b", two + "/c"}) {
            QByteArray bytes;
            EXPECT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
            contents << QString::fromUtf8(bytes);
        }
        EXPECT_EQ(contents, c.contents) << c.name;
        // No temporary is left behind, whatever failed.
        EXPECT_EQ(QDir(one).entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "b"})) << c.name;
        EXPECT_EQ(QDir(two).entryList(QDir::Files | QDir::Hidden), QStringList{"c"}) << c.name;
    }
}

TEST(ReplaceFile, TogetherKeepsPermissionsAndCleansOnlyOldFolders)
{
    testsupport::TempTree tree;
    const QString old = tree.root() + "/old";
    const QString made = tree.root() + "/made";
    QDir().mkpath(old);
    touch(old + "/a", "old a");
    // The replacement is a new file renamed into place, so it has the old file's mode only if that
    // is carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(old + "/a").constData(), 0640), 0);
    // Both folders get the same aged leftover, so the flag passed for each is the only reason for
    // their different outcome.
    for (const QString& dir : {old, made}) {
        QDir().mkpath(dir);
        touch(dir + "/.a.3k9zq0ab1.tmp", "half");
        age(dir + "/.a.3k9zq0ab1.tmp", 3600);
    }
    // A folder that cannot be opened fails only its own files.
    EXPECT_EQ(replaceFilesTogether({{tree.root() + "/none", false, {{"x", "x"}}},
                                    {old, false, {{"a", "new a"}}},
                                    {made, true, {{"a", "made a"}}}}),
              (QList<FileStatus>{FileStatus::WriteFailed, FileStatus::Ok, FileStatus::Ok}));
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(old + "/a", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "new a");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(old + "/a").constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(readWholeFile(made + "/a", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "made a");
    // A folder made during the same work is not scanned: its caller knows it holds nothing old.
    EXPECT_EQ(QDir(old).entryList(QDir::Files | QDir::Hidden), QStringList{"a"});
    EXPECT_EQ(QDir(made).entryList(QDir::Files | QDir::Hidden), (QStringList{".a.3k9zq0ab1.tmp", "a"}));
}

// A batch large enough to be written by several threads: statuses stay in the order of the files,
// each failure touches only its own file (or, for the flush, all of them), nothing is left behind.
TEST(ReplaceFile, ALargeBatchKeepsOrderAndFailuresOfEachFile)
{
    testsupport::TempTree tree;
    // Sixty folders of three files give 180 statuses, three of them for the missing folder.
    constexpr int FolderCount = 60;
    QList<ReplaceFolder> folders;
    for (int f = 0; f < FolderCount; ++f) {
        const QString path = tree.root() + QStringLiteral("/f%1").arg(f);
        if (f != 17) QDir().mkpath(path); // f17 is missing: its files fail, no others
        ReplaceFolder folder{path, false, {}};
        // Every file gets its own text, such as "new 5/b", so the write hook below can pick out a
        // single one.
        for (const char* name : {"a", "b", "c"})
            folder.files.append({name, QStringLiteral("new %1/%2").arg(f).arg(name).toUtf8()});
        folders << folder;
    }
    struct Case
    {
        const char* name;
        std::function<void(ReplaceFileOps&)> inject;
        bool flushFails;
    } cases[] = {
        {"a write and a rename fail",
         [](ReplaceFileOps& o) {
             // The hooks capture nothing and change no shared data, so several threads may call
             // them at once.
             o.write = [](int fd, const char* d, size_t n) -> ssize_t {
                 if (QByteArray(d, qsizetype(n)) == "new 5/b") {
                     errno = ENOSPC;
                     return -1;
                 }
                 return ::write(fd, d, n);
             };
             o.rename = [](const char* from, const char* to) {
                 return QByteArray(to).endsWith("/f44/c") ? EXDEV : (::rename(from, to) == 0 ? 0 : errno);
             };
         },
         false},
        {"the flush fails", [](ReplaceFileOps& o) { o.syncFileSystem = [](int) { return EIO; }; }, true},
    };
    for (const Case& c : cases) {
        testsupport::FailingReplaceFile failing; // each case fails on its own
        for (int f = 0; f < FolderCount; ++f)
            if (f != 17)
                for (const char* name : {"a", "b", "c"})
                    touch(folders[f].path + "/" + name, "old");
        c.inject(failing.ops());
        // Built with the same nested loops as the batch, folder first and then a, b, c, because
        // statuses are compared by position.
        QList<FileStatus> expected;
        QStringList contents;
        for (int f = 0; f < FolderCount; ++f)
            for (const QString name : {"a", "b", "c"}) {
                const QString file = QStringLiteral("%1/%2").arg(f).arg(name);
                // One formula serves both cases: in the second the flush fails everything, so
                // naming the two single files there changes nothing.
                const bool fails = c.flushFails || f == 17 || file == "5/b" || file == "44/c";
                expected << (fails ? FileStatus::WriteFailed : FileStatus::Ok);
                // Three outcomes: files of the missing folder read as empty, failed ones still
                // hold "old", and the others hold their own new text.
                contents << (f == 17 ? QString() : fails ? QStringLiteral("old") : "new " + file);
            }
        EXPECT_EQ(replaceFilesTogether(folders), expected) << c.name;
        QStringList found;
        for (int f = 0; f < FolderCount; ++f)
            for (const char* name : {"a", "b", "c"}) {
                QByteArray bytes;
                // A file never written reads as empty, as its expected content says.
                std::ignore = readWholeFile(folders[f].path + "/" + name, bytes);
                found << QString::fromUtf8(bytes);
            }
        EXPECT_EQ(found, contents) << c.name;
        for (int f = 0; f < FolderCount; ++f) {
            // The missing folder has nothing to list; in all others exactly the three files may
            // remain, whether their writes succeeded or not.
            if (f != 17) {
                EXPECT_EQ(QDir(folders[f].path).entryList(QDir::Files | QDir::Hidden),
                          (QStringList{"a", "b", "c"}))
                    << c.name << " f" << f;
            }
        }
    }
}

TEST(ReplaceFile, TogetherMakesTheFoldersItIsAskedTo)
{
    testsupport::TempTree tree;
    touch(tree.root() + "/file");
    // Neither x nor y exists yet, so the batch has to make the parents too.
    const QString deep = tree.root() + "/x/y";
    // A folder with a file, one with none (made all the same), one that cannot be made.
    EXPECT_EQ(replaceFilesTogether({{deep, false, {{"a", "made a"}}, true},
                                    {tree.root() + "/x/z", false, {}, true},
                                    {tree.root() + "/file/sub", false, {{"b", "b"}}, true}}),
              (QList<FileStatus>{FileStatus::Ok, FileStatus::WriteFailed}));
    // Three folders but two statuses: a folder without files is made yet adds no status. The last
    // one fails because its parent is a plain file.
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(deep + "/a", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "made a");
    EXPECT_TRUE(folderExists(tree.root() + "/x/z"));
    // A folder that was there already is used as it is, and cleaned of crashed temporaries.
    touch(deep + "/.a.3k9zq0ab1.tmp", "half");
    // Makes the leftover old enough to be deleted; a fresh one would be spared as a write possibly
    // still going on.
    age(deep + "/.a.3k9zq0ab1.tmp", 3600);
    EXPECT_EQ(replaceFilesTogether({{deep, false, {{"a", "again a"}}, true}}),
              QList<FileStatus>{FileStatus::Ok});
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{"a"});
}

// A staged folder is written under a temporary name and appears whole: at every step a reader sees
// each file old or new and the folder missing or complete, no rename comes before the first flush
// and the last rename is flushed again, so a crash at any moment leaves no half folder.
TEST(ReplaceFile, TogetherStagesAMissingFolderWhole)
{
    testsupport::TempTree tree;
    testsupport::FailingReplaceFile failing;
    const QString root = tree.root() + "/r";
    const QString old = root + "/old";
    const QString made = root + "/new";
    struct Case
    {
        const char* name;
        // When set, every flush fails; since the first comes before any rename, nothing may become
        // visible.
        bool flushFails;
        bool renameFails; // the rename of the staged folder
        QList<FileStatus> results;
    } cases[] = {
        {"nothing fails", false, false, {FileStatus::Ok, FileStatus::Ok, FileStatus::Ok}},
        {"the flush fails",
         true,
         false,
         {FileStatus::WriteFailed, FileStatus::WriteFailed, FileStatus::WriteFailed}},
        {"the folder's rename fails",
         false,
         true,
         {FileStatus::Ok, FileStatus::WriteFailed, FileStatus::WriteFailed}},
    };
    for (const Case& c : cases) {
        // The hooks of the case before refer to variables of its own loop pass, which are gone by
        // now. They have to be taken out before any further file work, as one FailingReplaceFile
        // serves all cases here.
        resetReplaceFileOps();
        // Also true in the first pass, when the folder is not there yet: removing something
        // missing counts as done.
        ASSERT_TRUE(removeTree(root));
        QDir().mkpath(old);
        touch(old + "/a", "old a");
        // Staging folders a crash left: only an old one of this name goes.
        for (const char* name : {".new.3k9zq0ab1.tmp", ".new.k2.tmp", ".other.7x.tmp"}) {
            // The leftovers have a subfolder with a file in it, so deleting one has to work
            // through its whole content.
            QDir().mkpath(root + "/" + name + "/1");
            touch(root + "/" + name + "/1/y", "half");
            // Set last, because adding entries to a folder renews its modification time.
            age(root + "/" + name, QByteArray(name) == ".new.k2.tmp" ? 30 : 3600);
        }
        QStringList events;
        QStringList seen; // what a reader finds at each step
        // Records one state such as "old a none": the content of old/a, then whether the new
        // folder is missing, whole or half there. It runs before each flush and rename takes
        // effect, and once more after the batch.
        auto look = [&] {
            QByteArray a, x, y; // a file not there reads as empty
            std::ignore = readWholeFile(old + "/a", a);
            const bool there = folderExists(made);
            std::ignore = readWholeFile(made + "/x", x);
            std::ignore = readWholeFile(made + "/1/y", y);
            // Whole means both files with their full text and the empty folder 2 as well, which
            // has no file to reveal its absence.
            const bool whole = x == "x" && y == "y" && folderExists(made + "/2");
            seen << QStringLiteral("%1 %2").arg(QString::fromUtf8(a), !there  ? "none"
                                                                      : whole ? "whole"
                                                                              : "half");
        };
        failing.ops().syncFileSystem = [&](int fd) {
            look();
            events << "flush";
            return c.flushFails ? EIO : (::syncfs(fd) == 0 ? 0 : errno);
        };
        failing.ops().rename = [&](const char* from, const char* to) {
            look();
            const QString target = QString::fromUtf8(to).mid(root.size());
            events << "rename " + target;
            // Only the step that makes the staged folder visible fails; the rename of old/a goes
            // through.
            if (c.renameFails && target == "/new") return EXDEV;
            return ::rename(from, to) == 0 ? 0 : errno;
        };
        // The fifth member asks for staging. It has no effect on old, which exists and is replaced
        // file by file, while new and its subfolders are built under a temporary name and appear
        // together.
        EXPECT_EQ(replaceFilesTogether({{old, false, {{"a", "new a"}}, true, true}, // there already
                                        {made, false, {{"x", "x"}}, true, true},
                                        {made + "/1", false, {{"y", "y"}}, true, true},
                                        {made + "/2", false, {}, true}}),
                  c.results)
            << c.name;
        look();
        // x and 1/y cause no renames of their own, since a single one brings in the whole folder.
        // If that rename fails, the closing flush still follows for old/a; if the first flush
        // fails, nothing follows it.
        const QStringList everyStep = {"flush", "rename /old/a", "rename /new", "flush"};
        EXPECT_EQ(events, c.flushFails ? everyStep.mid(0, 1) : everyStep) << c.name;
        // "old a whole" is not among the allowed states, as old/a is renamed before the new
        // folder, and any "half" is an error.
        for (const QString& state : seen)
            EXPECT_TRUE(state == "old a none" || state == "new a none" || state == "new a whole")
                << c.name << ": " << state.toStdString();
        const QString end = c.flushFails ? "old a none" : c.renameFails ? "new a none" : "new a whole";
        EXPECT_EQ(seen.last(), end) << c.name;
        // The aged .new leftover is gone in every case, even a failed one. The 30-second one and
        // that of the other name stay, and the batch's own staging folder must not appear.
        QStringList left = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.flushFails || c.renameFails
                            ? QStringList({".new.k2.tmp", ".other.7x.tmp", "old"})
                            : QStringList({".new.k2.tmp", ".other.7x.tmp", "new", "old"}))
            << c.name;
        EXPECT_EQ(QDir(old).entryList(QDir::Files | QDir::Hidden), QStringList{"a"}) << c.name;
    }
}

TEST(Files, MakeFolderSaysWhetherItWasThere)
{
    testsupport::TempTree tree;
    const QString deep = tree.root() + "/x/y/z";
    EXPECT_EQ(makeFolder(deep), FolderResult::Made);
    EXPECT_TRUE(folderExists(deep));
    EXPECT_EQ(makeFolder(deep), FolderResult::Existed);
    // Only the last part is missing here, and that still counts as made.
    EXPECT_EQ(makeFolder(tree.root() + "/x/y/w"), FolderResult::Made);
    touch(tree.root() + "/file");
    // A plain file in the way is a failure and not an existing folder, so a caller may rely on
    // Existed meaning a usable folder.
    EXPECT_EQ(makeFolder(tree.root() + "/file"), FolderResult::Failed);
    EXPECT_EQ(makeFolder(tree.root() + "/file/sub"), FolderResult::Failed);
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileIntact)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/keep.txt";
    // Each fault starts from this content without writing it again, as no case may change it.
    touch(path, "old content");

    struct Fault
    {
        const char* name;
        std::function<void(ReplaceFileOps&)> inject;
    } faults[] = {
        {"disk full",
         [](ReplaceFileOps& o) {
             o.write = [](int, const char*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         }},
        {"short write then stop",
         [](ReplaceFileOps& o) {
             o.write = [](int fd, const char* d, size_t n) -> ssize_t {
                 // Remembered between calls: the first call really writes half, 13 of the 26 bytes
                 // if they come in one piece, and the next one fails. The writer must therefore go
                 // on after a short count, and the half-filled temporary must not replace the
                 // file.
                 static bool first = true;
                 if (first) {
                     first = false;
                     return ::write(fd, d, n / 2);
                 }
                 errno = EIO;
                 return -1;
             };
         }},
        {"flush fails", [](ReplaceFileOps& o) { o.sync = [](int) { return EIO; }; }},
        {"rename fails",
         [](ReplaceFileOps& o) { o.rename = [](const char*, const char*) { return EXDEV; }; }},
    };
    for (const Fault& f : faults) {
        testsupport::FailingReplaceFile failing; // each case fails on its own
        f.inject(failing.ops());
        EXPECT_EQ(replaceFile(path, "new content that is longer"), FileStatus::WriteFailed) << f.name;
        QByteArray bytes;
        ASSERT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
        EXPECT_EQ(bytes, "old content") << f.name;
        // Hidden files are listed too, so a temporary left by the failed step would show up here.
        EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"}) << f.name;
    }
}

TEST(CreateNewFile, WritesANewFileWholeAndNeverReplacesOne)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/copy-20240501-0900";
    EXPECT_EQ(createNewFile(path, "first"), FileStatus::Ok);
    // An existing file gets its own status, so a caller can tell a taken name from a failed write
    // and choose another.
    EXPECT_EQ(createNewFile(path, "second"), FileStatus::Exists);
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "first");

    // A failed write leaves no file and no temporary behind.
    testsupport::FailingReplaceFile failing;
    // Single files are flushed through sync, the batches above through syncFileSystem, so a test
    // has to replace the one its call uses.
    failing.ops().sync = [](int) { return EIO; };
    const QString other = tree.root() + "/copy-20240501-0901";
    EXPECT_EQ(createNewFile(other, "bytes"), FileStatus::WriteFailed);
    EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"copy-20240501-0900"});
}

TEST(Files, ReadCopyRemoveAndSpace)
{
    testsupport::TempTree tree;
    QByteArray bytes;
    EXPECT_EQ(readWholeFile(tree.root() + "/none", bytes), FileStatus::Missing);
    // A folder read as a file gives the same status as a name that does not exist.
    EXPECT_EQ(readWholeFile(tree.root(), bytes), FileStatus::Missing);

    const QString src = tree.root() + "/src";
    QDir().mkpath(src + "/S19");
    touch(src + "/S19/1001190001", "2,山田");
    touch(src + "/top.txt", "x");
    // The parent folder backup does not exist yet and has to be made by the copy.
    ASSERT_TRUE(copyTree(src, tree.root() + "/backup/src"));
    ASSERT_EQ(readWholeFile(tree.root() + "/backup/src/S19/1001190001", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("2,山田"));
    EXPECT_FALSE(copyTree(tree.root() + "/none", tree.root() + "/x"));

    EXPECT_TRUE(fileExists(src + "/top.txt"));
    EXPECT_FALSE(fileExists(src + "/S19"));
    EXPECT_TRUE(folderExists(src + "/S19"));
    EXPECT_TRUE(removeFile(src + "/top.txt"));
    // A second removal succeeds too: the result says that the file is gone, not that this call
    // deleted it.
    EXPECT_TRUE(removeFile(src + "/top.txt")); // already gone
    EXPECT_TRUE(removeTree(src));
    EXPECT_FALSE(folderExists(src));
    EXPECT_TRUE(makeFolders(tree.root() + "/a/b/c"));
    EXPECT_GT(freeSpace(tree.root()), 0);
    // -1 marks a path whose space cannot be told, which keeps it apart from a full disk with 0.
    EXPECT_EQ(freeSpace(tree.root() + "/none/x"), -1);
}

namespace {
void setModified(const QString& path, const QDateTime& when)
{
    // Opened for reading and writing, as write-only would empty the file whose time is to be set.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}
QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}
QStringList filesBelow(const QString& folder)
{
    QStringList out;
    // Hidden files and folders are included, but links to folders are not entered, so
    // elsewhere/secret cannot appear through the link.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A patron tree: two folders of files, an empty folder, a dotfile, a dot-folder and a link to a
// folder outside it.
struct CopyFixture
{
    // Must stay the first member: the two paths below are built from its root while the object is
    // being constructed.
    testsupport::TempTree tree;
    QString src = tree.root() + "/KASIDASI";
    QString dst = tree.root() + "/save/usBKUP/KASIDASI";
    QDateTime old = QDateTime(QDate(2019, 2, 1), QTime(10, 0), Qt::UTC);
    CopyFixture()
    {
        for (const char* d : {"S19", "T00", "E00", ".cache"})
            QDir().mkpath(src + "/" + d);
        QDir().mkpath(tree.root() + "/elsewhere");
        touch(tree.root() + "/elsewhere/secret", "x");
        QFile::link(tree.root() + "/elsewhere", src + "/linked");
        // Six files, of which the last two are hidden by their own name or their folder's. That
        // leaves the four that an ordinary copy takes.
        const char* files[][2] = {{"S19/1007190001", "5,3"}, {"S19/1007190002", "5,Ａ"},
                                  {"T00/2007000001", "4,1"}, {"update_seito_kumi.txt", "2019/02/25\r\n"},
                                  {".hidden", "h"},          {".cache/x", "c"}};
        for (const auto& f : files) {
            touch(src + "/" + f[0], f[1]);
            // All sources get one fixed past time, so later steps can make a file newer or older
            // by whole days.
            setModified(src + "/" + f[0], old);
        }
    }
};
} // namespace

TEST(CopyFolderTree, CopiesNewerFilesOfSubfoldersLeavingHiddenEmptyAndLinkedOnes)
{
    CopyFixture fx;
    // In order: copy only newer files, include subfolders, go on after an error, include hidden
    // files.
    TreeCopyOptions all{true, true, true, false};
    TreeCopyResult r = copyFolderTree(fx.src, fx.dst, all);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.copied, 4);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(filesBelow(fx.dst),
              (QStringList{"S19/1007190001", "S19/1007190002", "T00/2007000001", "update_seito_kumi.txt"}));
    EXPECT_FALSE(QFileInfo::exists(fx.dst + "/E00")); // an empty folder is not made
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(fx.dst + "/S19/1007190002", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("5,Ａ"));
    // The next run depends on this: source and copy have equal times, so the file counts as
    // unchanged.
    EXPECT_EQ(modified(fx.dst + "/S19/1007190001"), fx.old); // the copy keeps the source's time

    // Again: nothing is newer. Then one file changes, and a copy changed after its source stays.
    r = copyFolderTree(fx.src, fx.dst, all);
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(r.unchanged, 4);
    touch(fx.src + "/S19/1007190001", "5,3:Ａ");
    // One day past the copy's time, so this file alone is copied again. The copy under T00 gets a
    // time two days past its source and stays, although the contents differ: only times are
    // compared.
    setModified(fx.src + "/S19/1007190001", fx.old.addDays(1));
    touch(fx.dst + "/T00/2007000001", "edited copy");
    setModified(fx.dst + "/T00/2007000001", fx.old.addDays(2));
    r = copyFolderTree(fx.src, fx.dst, all);
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(r.unchanged, 3);
    ASSERT_EQ(readWholeFile(fx.dst + "/S19/1007190001", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("5,3:Ａ"));
    ASSERT_EQ(readWholeFile(fx.dst + "/T00/2007000001", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("edited copy"));

    // Without "only newer" every file is written again; hidden ones are copied when asked.
    r = copyFolderTree(fx.src, fx.dst, TreeCopyOptions{false, true, true, true});
    // The four ordinary files and the two hidden ones. The linked folder still adds nothing, and
    // the edited copy is overwritten below.
    EXPECT_EQ(r.copied, 6);
    EXPECT_TRUE(filesBelow(fx.dst).contains(".cache/x"));
    ASSERT_EQ(readWholeFile(fx.dst + "/T00/2007000001", bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("4,1"));

    // Without subfolders only the top files.
    const QString flat = fx.tree.root() + "/flat";
    r = copyFolderTree(fx.src, flat, TreeCopyOptions{true, false, true, false});
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(filesBelow(flat), QStringList{"update_seito_kumi.txt"});
}

TEST(CopyFolderTree, FailuresAreCountedAndEndTheCopyUnlessItGoesOn)
{
    struct Case
    {
        const char* name;
        bool continueOnError;
        int copied;
    } cases[] = {{"goes on", true, 3}, {"stops", false, 1}};
    for (const Case& c : cases) {
        // Built anew for each case, because the copies made by the first would count as unchanged
        // in the second.
        CopyFixture fx;
        // A folder where the copy of a file must go makes that file fail.
        QDir().mkpath(fx.dst + "/S19/1007190002");
        // Of the four files one is blocked. Going on copies the other three; stopping leaves the
        // single one that was copied before the failure.
        const TreeCopyResult r =
            copyFolderTree(fx.src, fx.dst, TreeCopyOptions{true, true, c.continueOnError, false});
        // Stays true when a file fails, which tells this outcome from a source that is not there.
        EXPECT_TRUE(r.sourceFound) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.failed, 1) << c.name;
        EXPECT_EQ(r.copied, c.copied) << c.name;
    }
}

TEST(CopyFolderTree, RefusesACopyInsideItsSourceAndAMissingSource)
{
    CopyFixture fx;
    const TreeCopyOptions all{true, true, true, false};
    QFile::link(fx.src, fx.tree.root() + "/kasidasi-link");
    // Four ways into the source: a new folder below it, the source itself, a path with a step up
    // and back, and a link. The last two show that paths must be resolved before they are
    // compared, although their ends do not exist yet.
    for (const QString& inside :
         {fx.src + "/S19/usBKUP/KASIDASI", fx.src, fx.tree.root() + "/KASIDASI/../KASIDASI/x",
          fx.tree.root() + "/kasidasi-link/x"}) {
        const TreeCopyResult r = copyFolderTree(fx.src, inside, all);
        EXPECT_FALSE(r.ok()) << inside.toStdString();
        EXPECT_EQ(r.copied, 0) << inside.toStdString();
    }
    // The refusal has to come before any folder is made, or the source would grow by empty
    // folders.
    EXPECT_FALSE(QFileInfo::exists(fx.src + "/S19/usBKUP"));
    EXPECT_EQ(filesBelow(fx.src).size(), 6); // nothing was added to the source
    const TreeCopyResult missing = copyFolderTree(fx.tree.root() + "/none", fx.dst, all);
    EXPECT_FALSE(missing.sourceFound);
    EXPECT_FALSE(missing.ok());
    // A missing source must not leave an empty target folder that looks like a finished copy.
    EXPECT_FALSE(QFileInfo::exists(fx.dst));
}
