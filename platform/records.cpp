/*
 * Reads and writes byte ranges of regular files at given offsets through one owned file
 * descriptor. readRecord and writeRecord open a RecordFile for a single transfer, and its
 * destructor closes it on each return path. Writes and flushes go through the replaceable
 * recordFileOps, while reads call pread directly.
 */
#include "platform/records.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
RecordFileOps defaultRecordOps()
{
    RecordFileOps ops;
    ops.pwrite = [](int fd, const char* data, size_t size, off_t offset) {
        return ::pwrite(fd, data, size, offset);
    };
    // fsync reports failure as -1 with errno set; the seam wants the errno value itself.
    ops.sync = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
    return ops;
}
} // namespace

RecordFileOps& recordFileOps()
{
    static RecordFileOps ops = defaultRecordOps();
    return ops;
}

void resetRecordFileOps()
{
    recordFileOps() = defaultRecordOps();
}

RecordFile::~RecordFile()
{
    close();
}

RecordStatus RecordFile::open(const QString& path, Mode mode)
{
    // An object can be reopened: the old descriptor is closed first, or it would leak.
    close();
    int flags = O_CLOEXEC | (mode == ReadOnly ? O_RDONLY : O_RDWR);
    if (mode == ReadWriteCreate) flags |= O_CREAT;
    if (mode == CreateEmpty) flags |= O_CREAT | O_TRUNC;
    m_fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (m_fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? RecordStatus::Missing : RecordStatus::OpenFailed;
    struct stat st;
    // A directory can be opened read-only without an error, so anything but a regular file is
    // turned away here.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        return RecordStatus::OpenFailed;
    }
    return RecordStatus::Ok;
}

void RecordFile::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

qint64 RecordFile::size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return qint64(st.st_size);
}

RecordStatus RecordFile::read(qint64 offset, char* out, qint64 size) const
{
    if (m_fd < 0) return RecordStatus::OpenFailed;
    qint64 got = 0;
    while (got < size) {
        // pread may deliver less than asked, so the loop goes on from offset + got until the
        // record is full or the file ends.
        ssize_t r = ::pread(m_fd, out + got, size_t(size - got), off_t(offset + got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return RecordStatus::OpenFailed;
        }
        if (r == 0) break;
        got += r;
    }
    // The missing tail is zeroed so no stale bytes remain: with size 64 and 40 bytes left in the
    // file, the last 24 become 0 and the result is Short.
    if (got < size) {
        std::memset(out + got, 0, size_t(size - got));
        return RecordStatus::Short;
    }
    return RecordStatus::Ok;
}

RecordStatus RecordFile::read(qint64 offset, qint64 size, QByteArray& out) const
{
    out.resize(size);
    return read(offset, out.data(), size);
}

RecordStatus RecordFile::write(qint64 offset, const char* data, qint64 size)
{
    if (m_fd < 0) return RecordStatus::OpenFailed;
    for (;;) {
        // Only an interrupted call, which wrote nothing, is repeated. A short write is not
        // continued: 30 of 64 bytes gives WriteFailed, with those 30 already in the file.
        ssize_t w = recordFileOps().pwrite(m_fd, data, size_t(size), off_t(offset));
        if (w < 0 && errno == EINTR) continue;
        return w == size ? RecordStatus::Ok : RecordStatus::WriteFailed;
    }
}

bool RecordFile::sync()
{
    return m_fd >= 0 && recordFileOps().sync(m_fd) == 0;
}

RecordStatus readRecord(const QString& path, qint64 offset, qint64 size, QByteArray& out)
{
    RecordFile file;
    auto r = file.open(path, RecordFile::ReadOnly);
    if (r != RecordStatus::Ok) {
        out.clear();
        return r;
    }
    return file.read(offset, size, out);
}

RecordStatus writeRecord(const QString& path, qint64 offset, const QByteArray& record, bool create)
{
    RecordFile file;
    auto r = file.open(path, create ? RecordFile::ReadWriteCreate : RecordFile::ReadWrite);
    if (r != RecordStatus::Ok) return r;
    return file.write(offset, record);
}

} // namespace platform
