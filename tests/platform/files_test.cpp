#include "platform/files.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

namespace {
void touch(const QString& path, const QByteArray& bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct OpsRestorer
{
    ~OpsRestorer() { resetReplaceFileOps(); }
};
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
    for (const char* n : {"b.txt", "A.txt", "c.TXT", "a2.txt", "readme", "1.txt"})
        touch(dir + "/" + n);
    EXPECT_EQ(listDirectory(dir, "*.txt"), (QStringList{"1.txt", "A.txt", "a2.txt", "b.txt", "c.TXT"}));
    EXPECT_EQ(listDirectory(dir, "*"), (QStringList{"1.txt", "A.txt", "a2.txt", "b.txt", "c.TXT", "readme"}));
    EXPECT_EQ(listDirectory(dir, "S*", ListKind::Folders), QStringList{"S20"});
    EXPECT_TRUE(listDirectory(dir, "S*", ListKind::Files).isEmpty()); // a folder never counts as a file
    EXPECT_TRUE(listDirectory(dir + "/none").isEmpty());
}

TEST(ReplaceFile, WritesAndReplacesWholeFiles)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/p.txt";
    ASSERT_EQ(replaceFile(path, "one"), FileOk);
    ASSERT_EQ(replaceFile(path, "two two"), FileOk);
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(path, bytes), FileOk);
    EXPECT_EQ(bytes, "two two");
    EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.txt"}); // no temp left
    EXPECT_EQ(replaceFile(tree.root() + "/nofolder/p.txt", "x"), FileWriteFailed);
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileIntact)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/keep.txt";
    touch(path, "old content");
    OpsRestorer restore;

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
        resetReplaceFileOps();
        f.inject(replaceFileOps());
        EXPECT_EQ(replaceFile(path, "new content that is longer"), FileWriteFailed) << f.name;
        QByteArray bytes;
        readWholeFile(path, bytes);
        EXPECT_EQ(bytes, "old content") << f.name;
        EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"}) << f.name;
    }
}

TEST(Files, ReadCopyRemoveAndSpace)
{
    testsupport::TempTree tree;
    QByteArray bytes;
    EXPECT_EQ(readWholeFile(tree.root() + "/none", bytes), FileMissing);
    EXPECT_EQ(readWholeFile(tree.root(), bytes), FileMissing);

    const QString src = tree.root() + "/src";
    QDir().mkpath(src + "/S19");
    touch(src + "/S19/1001190001", "2,山田");
    touch(src + "/top.txt", "x");
    ASSERT_TRUE(copyTree(src, tree.root() + "/backup/src"));
    ASSERT_EQ(readWholeFile(tree.root() + "/backup/src/S19/1001190001", bytes), FileOk);
    EXPECT_EQ(bytes, QByteArray("2,山田"));
    EXPECT_FALSE(copyTree(tree.root() + "/none", tree.root() + "/x"));

    EXPECT_TRUE(fileExists(src + "/top.txt"));
    EXPECT_FALSE(fileExists(src + "/S19"));
    EXPECT_TRUE(folderExists(src + "/S19"));
    EXPECT_TRUE(removeFile(src + "/top.txt"));
    EXPECT_TRUE(removeFile(src + "/top.txt")); // already gone
    EXPECT_TRUE(removeTree(src));
    EXPECT_FALSE(folderExists(src));
    EXPECT_TRUE(makeFolders(tree.root() + "/a/b/c"));
    EXPECT_GT(freeSpace(tree.root()), 0);
    EXPECT_EQ(freeSpace(tree.root() + "/none/x"), -1);
}
