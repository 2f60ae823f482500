/*
 * Checks record reads and writes at given offsets, the little-endian number helpers, and how
 * RecordFile reports failing system calls. Those calls go through the table that recordFileOps()
 * returns, so a test can put in its own functions, and resetRecordFileOps() brings the working
 * ones back.
 */
#include "platform/records.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

TEST(Records, PositionedReadAndWriteTouchOnlyTheirRecord)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/block";
    // Without the last argument a missing file is reported and not created; the next call passes
    // true and makes it.
    EXPECT_EQ(writeRecord(path, 0, QByteArray(8, 'a')), RecordStatus::Missing);
    ASSERT_EQ(writeRecord(path, 0, QByteArray(24, '.'), true), RecordStatus::Ok);
    ASSERT_EQ(writeRecord(path, 8, QByteArray(8, 'X')), RecordStatus::Ok);
    QByteArray out;
    ASSERT_EQ(readRecord(path, 0, 24, out), RecordStatus::Ok);
    EXPECT_EQ(out, QByteArray("........XXXXXXXX........"));
    ASSERT_EQ(readRecord(path, 16, 8, out), RecordStatus::Ok);
    EXPECT_EQ(out, QByteArray("........"));
}

TEST(Records, ShortAndMissingFiles)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/short";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("abc");
    f.close();
    QByteArray out;
    EXPECT_EQ(readRecord(path, 0, 8, out), RecordStatus::Short);
    // The 3 bytes present are followed by 5 zeros up to the 8 asked for; the explicit length keeps
    // those NULs in the expected value.
    EXPECT_EQ(out, QByteArray("abc\0\0\0\0\0", 8));
    EXPECT_EQ(readRecord(path, 100, 8, out), RecordStatus::Short);
    EXPECT_EQ(readRecord(tree.root() + "/none", 0, 8, out), RecordStatus::Missing);
    EXPECT_EQ(readRecord(tree.root(), 0, 8, out), RecordStatus::OpenFailed); // a folder

    RecordFile file;
    EXPECT_EQ(file.open(path, RecordFile::ReadOnly), RecordStatus::Ok);
    EXPECT_EQ(file.size(), 3);
    EXPECT_EQ(file.write(0, QByteArray("zz")), RecordStatus::WriteFailed); // opened read-only
}

TEST(Records, LittleEndianLoadsAndStores)
{
    char b[8] = {};
    storeU16(b, 0x1234);
    storeI32(b + 2, -2);
    // -2 is FFFFFFFE, stored low byte first as FE FF FF FF right after the two bytes of 0x1234.
    EXPECT_EQ(QByteArray(b, 6), QByteArray("\x34\x12\xFE\xFF\xFF\xFF", 6));
    EXPECT_EQ(loadU16(b), 0x1234);
    EXPECT_EQ(loadI32(b + 2), -2);
    storeI16(b, -300);
    EXPECT_EQ(loadI16(b), -300);
    storeU32(b, 999999);
    EXPECT_EQ(loadU32(b), 999999u);
}

TEST(Records, TheWriteAndFlushSeam)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    const QString path = tree.root() + "/block";
    ASSERT_EQ(writeRecord(path, 0, QByteArray(16, '.'), true), RecordStatus::Ok);
    RecordFile file;
    ASSERT_EQ(file.open(path, RecordFile::ReadWrite), RecordStatus::Ok);
    int syncs = 0;
    recordFileOps().sync = [&](int) {
        ++syncs;
        return 0;
    };
    EXPECT_TRUE(file.sync());
    // The replacement returns the error number itself, and 0 for success.
    recordFileOps().sync = [](int) { return EIO; };
    EXPECT_FALSE(file.sync());
    // Reports one byte fewer than asked, 7 of 8 below, and such a short write must count as
    // failed.
    recordFileOps().pwrite = [](int, const char*, size_t n, off_t) { return ssize_t(n - 1); };
    EXPECT_EQ(file.write(0, QByteArray(8, 'X')), RecordStatus::WriteFailed);
    resetRecordFileOps();
    EXPECT_EQ(file.write(0, QByteArray(8, 'X')), RecordStatus::Ok);
    EXPECT_TRUE(file.sync());
    // Still 1: the EIO function had replaced the counting one, and the last sync ran after the
    // reset.
    EXPECT_EQ(syncs, 1);
}
