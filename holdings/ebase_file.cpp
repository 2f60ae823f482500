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
    const int s = path.isEmpty() ? int(platform::RecordMissing)
                                 : platform::readRecord(path, 0, EbaseRecord::kSize, bytes);
    if (s == platform::RecordMissing) {
        out = EbaseRecord();
        if (path.isEmpty() || platform::replaceFile(path, out.encode()) != platform::FileOk ||
            !platform::fileExists(path))
            return EbaseStatus::NotCreated;
        if (created) *created = true;
        if (whole) *whole = true;
        return EbaseStatus::Ok;
    }
    if (s == platform::RecordOk || s == platform::RecordShort) {
        out = EbaseRecord::decode(bytes.constData());
        if (whole) *whole = s == platform::RecordOk;
        return EbaseStatus::Ok;
    }
    return EbaseStatus::Unreadable;
}

EbaseStatus writeLastRegistrationNumber(int number)
{
    const QString path = platform::resolvePath(ebaseWindowsPath());
    QByteArray bytes;
    if (path.isEmpty() || platform::readRecord(path, 0, EbaseRecord::kSize, bytes) != platform::RecordOk)
        return EbaseStatus::Unreadable;
    platform::storeI32(bytes.data() + EbaseRecord::kLastNumberOffset, number);
    return platform::writeRecord(path, 0, bytes) == platform::RecordOk ? EbaseStatus::Ok
                                                                       : EbaseStatus::Unreadable;
}

} // namespace holdings
