/*
 * Reads the base record, creating it as zeros when absent, and updates one field of it. The two
 * operations treat absence differently: the reader creates the file, while the writer needs a
 * whole existing one and otherwise reports Unreadable.
 */
#include "holdings/ebase_file.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"

namespace holdings {

QString ebaseWindowsPath()
{
    return QStringLiteral("\\WDORVADAT\\Ebase41");
}

EbaseStatus readEbaseRecord(EbaseRecord& out, bool* created, bool* whole)
{
    if (created) *created = false;
    if (whole) *whole = false;
    const QString path = platform::resolvePath(ebaseWindowsPath());
    QByteArray bytes;
    const platform::RecordStatus s = path.isEmpty()
                                         ? platform::RecordStatus::Missing
                                         : platform::readRecord(path, 0, EbaseRecord::kSize, bytes);
    if (s == platform::RecordStatus::Missing) {
        // Set before the file is written, so the caller holds a zero record even when the result
        // is NotCreated.
        out = EbaseRecord();
        if (path.isEmpty() || platform::replaceFile(path, out.encode()) != platform::FileStatus::Ok ||
            !platform::fileExists(path))
            return EbaseStatus::NotCreated;
        if (created) *created = true;
        if (whole) *whole = true;
        return EbaseStatus::Ok;
    }
    // A short file is still decoded and gives Ok; whole is the only sign that bytes were absent.
    if (s == platform::RecordStatus::Ok || s == platform::RecordStatus::Short) {
        out = EbaseRecord::decode(bytes.constData());
        if (whole) *whole = s == platform::RecordStatus::Ok;
        return EbaseStatus::Ok;
    }
    return EbaseStatus::Unreadable;
}

EbaseStatus writeLastRegistrationNumber(int number)
{
    const QString path = platform::resolvePath(ebaseWindowsPath());
    QByteArray bytes;
    if (path.isEmpty() ||
        platform::readRecord(path, 0, EbaseRecord::kSize, bytes) != platform::RecordStatus::Ok)
        return EbaseStatus::Unreadable;
    // Changes bytes 4 to 7 and leaves the other 124 as just read.
    platform::storeI32(bytes.data() + EbaseRecord::kLastNumberOffset, number);
    return platform::writeRecord(path, 0, bytes) == platform::RecordStatus::Ok ? EbaseStatus::Ok
                                                                               : EbaseStatus::Unreadable;
}

} // namespace holdings
