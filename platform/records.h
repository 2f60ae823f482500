#pragma once
// Fixed-size little-endian records in block files, read and written at their byte positions.
// A record is written with one positioned write of the whole record and the write is checked:
// a short or failed write is a failure. Neighbouring records are never rewritten.
// The little-endian loads and stores are for the codecs: never memcpy a struct.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>

#include <sys/types.h>

namespace platform {

enum class RecordStatus {
    Ok = 0,
    Missing = -1,    // no such file
    OpenFailed = -2, // exists but cannot be opened
    Short = -3,      // the file ends before the record does
    WriteFailed = -4 // the write failed or was short
};

// Reads `size` bytes at `offset` into `out` (resized). A short file gives RecordStatus::Short and the
// bytes that were there.
[[nodiscard]] RecordStatus readRecord(const QString& path, qint64 offset, qint64 size, QByteArray& out);
// Writes the whole record at `offset` with one pwrite. `create` makes a missing file.
[[nodiscard]] RecordStatus writeRecord(const QString& path, qint64 offset, const QByteArray& record,
                                       bool create = false);

// An open block file for many records in one operation.
class RecordFile
{
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    enum Mode { ReadOnly, ReadWrite, ReadWriteCreate, CreateEmpty }; // CreateEmpty truncates
    [[nodiscard]] RecordStatus
    open(const QString& path,
         Mode mode); // RecordStatus::Ok, RecordStatus::Missing or RecordStatus::OpenFailed
    void close();
    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const; // -1 when unknown
    [[nodiscard]] RecordStatus read(qint64 offset, qint64 size, QByteArray& out) const;
    [[nodiscard]] RecordStatus read(qint64 offset, char* out, qint64 size) const;
    [[nodiscard]] RecordStatus write(qint64 offset, const char* data, qint64 size);
    [[nodiscard]] RecordStatus write(qint64 offset, const QByteArray& record)
    {
        return write(offset, record.constData(), record.size());
    }
    [[nodiscard]] bool sync();

private:
    int m_fd = -1;
};

// Seam for tests: the positioned write and the flush to disk of RecordFile. Each returns what the
// system call does (bytes written; 0 or an errno value for the flush).
struct RecordFileOps
{
    std::function<ssize_t(int fd, const char* data, size_t size, off_t offset)> pwrite;
    std::function<int(int fd)> sync;
};
RecordFileOps& recordFileOps(); // the ops in use; tests swap members and restore them
void resetRecordFileOps();

// Little-endian loads and stores at byte offsets.
inline uint16_t loadU16(const char* p)
{
    auto b = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(b[0] | (b[1] << 8));
}
inline int16_t loadI16(const char* p)
{
    return int16_t(loadU16(p));
}
inline uint32_t loadU32(const char* p)
{
    auto b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
inline int32_t loadI32(const char* p)
{
    return int32_t(loadU32(p));
}
inline void storeU16(char* p, uint16_t v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
inline void storeI16(char* p, int16_t v)
{
    storeU16(p, uint16_t(v));
}
inline void storeU32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}
inline void storeI32(char* p, int32_t v)
{
    storeU32(p, uint32_t(v));
}

} // namespace platform
