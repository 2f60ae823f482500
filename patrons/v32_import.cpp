/*
 * Turns a fixed-width V32 name file into patron files. The file name's extension gives the kind
 * and year text, which choose the target folder and the start of each ID. ConvertV32NameFile
 * decodes the records into ID and key lines in memory and writes nothing; WriteV32ImportLines then
 * puts each of them in its own file. Both take the same kind and year text and ask V32TargetFolder
 * first, where an empty name means refusal.
 */
#include "patrons/v32_import.h"

#include "patrons/import_lines.h"
#include "patrons/import_write.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

#include <tuple>

namespace patrons {

namespace {

constexpr int MaxRecords = 1000;

// Lead bytes of two-byte characters in code page 932.
bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The bytes without a last lead byte whose second byte was cut off by the fixed width.
QByteArray wholeCharacters(const QByteArray& bytes)
{
    // Walks from the start because a second byte can itself lie in the lead byte range, so the
    // last byte alone doesn't tell. Bytes 41 82 A0 82 give 41 82 A0.
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) return bytes.left(i);
            i += 2;
        } else {
            ++i;
        }
    }
    return bytes;
}

// Adding 100 keeps the leading zero: 5 becomes 105, then "05".
QString twoDigitText(int v)
{
    return QString::number(v % 100 + 100).right(2);
}

} // namespace

V32NameRecord V32NameRecord::decode(const char* bytes)
{
    V32NameRecord r;
    r.code = platform::loadI32(bytes + CodeOffset);
    r.deleted = bytes[DeletedOffset] == '*';
    const char* name = bytes + NameOffset;
    int length = 0;
    // A name that fills the whole field has no ending zero, so the field size also stops the scan.
    while (length < NameSize && name[length] != '\0')
        ++length;
    r.name = QByteArray(name, length);
    return r;
}

QByteArray V32NameRecord::encode() const
{
    QByteArray bytes(Size, '\0');
    platform::storeI32(bytes.data() + CodeOffset, code);
    if (deleted) bytes[DeletedOffset] = '*';
    // The cut counts bytes and may split a two-byte character; nameText drops such a half when
    // reading.
    const QByteArray n = name.left(NameSize);
    std::copy(n.begin(), n.end(), bytes.begin() + NameOffset);
    return bytes;
}

QString V32NameRecord::nameText() const
{
    return MarkFirstNameBlank(CutAtTripleBlank(platform::decodeCp932(wholeCharacters(name))));
}

// Returns -1 for a name without a dot and leaves yearText and kind as they were. Only two
// characters after the last dot count: ".05" gives "05" and Pupil, ".88" gives Staff.
int V32YearOfFileName(const QString& path, QString& yearText, V32Kind& kind)
{
    const qsizetype separator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString fileName = path.mid(separator + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return -1;
    const int v = platform::cAtoi(fileName.mid(dot + 1, 2));
    yearText = twoDigitText(v);
    kind = v == 88 ? V32Kind::Staff : v == 89 ? V32Kind::General : V32Kind::Pupil;
    return 0;
}

// QChar::isDigit also accepts full-width digits, so the code limit keeps the year to ASCII.
bool isTwoDigitYear(const QString& yearText)
{
    return yearText.size() == 2 && yearText[0].isDigit() && yearText[1].isDigit() &&
           yearText[0].unicode() < 0x80 && yearText[1].unicode() < 0x80;
}

QString V32ImportLine::text() const
{
    QString out = id;
    // Works on a copy, since replace edits in place and the stored lines must keep their commas.
    // With the commas inside changed, a comma only parts the fields: "4,3" is shown as "4_3".
    for (QString line : lines)
        out += QLatin1Char(',') + line.replace(QLatin1Char(','), QLatin1Char('_'));
    return out;
}

QString V32TargetFolder(V32Kind kind, const QString& yearText)
{
    switch (kind) {
    case V32Kind::Staff:
        return QStringLiteral("T00");
    case V32Kind::General:
        return QStringLiteral("E00");
    case V32Kind::Pupil:
        return isTwoDigitYear(yearText) ? QLatin1Char('S') + yearText : QString();
    case V32Kind::None:
        break;
    }
    return {};
}

V32Conversion ConvertV32NameFile(const QString& hostPath, V32Kind kind, const QString& yearText,
                                 const PatronContext& context, QList<V32ImportLine>& converted)
{
    // On Unreadable in the middle of the file, the records read so far stay in the list, so the
    // return value decides whether it may be used.
    converted.clear();
    if (!platform::fileExists(hostPath)) return V32Conversion::Missing;
    platform::RecordFile file;
    if (file.open(hostPath, platform::RecordFile::ReadOnly) != platform::RecordStatus::Ok)
        return V32Conversion::Unreadable;
    if (V32TargetFolder(kind, yearText).isEmpty()) return V32Conversion::BadKindOrYear;
    const int kindNumber = static_cast<int>(kind) + 1;
    const QString stem = QString::number(kindNumber) + context.schoolNumberText() +
                         (kind == V32Kind::Pupil ? yearText : QStringLiteral("00"));
    QByteArray bytes;
    for (int i = 0; i < MaxRecords; ++i) {
        // The first record is not a patron's.
        const auto status = file.read(qint64(i + 1) * V32NameRecord::Size, V32NameRecord::Size, bytes);
        // A short read is the normal end of the file; any other failure gives up the conversion.
        if (status == platform::RecordStatus::Short) break;
        if (status != platform::RecordStatus::Ok) return V32Conversion::Unreadable;
        const V32NameRecord record = V32NameRecord::decode(bytes.constData());
        if (record.deleted) continue;
        V32ImportLine line;
        // The number follows the record's position, so a deleted record leaves a gap and later IDs
        // don't shift. Position 0 gives 10001 and "0001"; position 999 gives 11000 and "1000".
        line.id = stem + QString::number(i + 10001).right(4);
        const int code = qMax(record.code, 0); // a negative code holds no grade, class or seat
        line.lines = QStringList{QStringLiteral("0,1"), QStringLiteral("1,") + line.id, QStringLiteral("2,0"),
                                 QStringLiteral("3,%1").arg(kindNumber)};
        switch (kind) {
        case V32Kind::Pupil:
            // The code packs three values: 30215 is grade 3, class 2, seat 15.
            line.lines << QStringLiteral("4,%1").arg(code / 10000)
                       << QStringLiteral("5,%1").arg(code / 100 % 100)
                       << QStringLiteral("6,%1").arg(code % 100);
            break;
        case V32Kind::Staff:
            line.lines << QStringLiteral("4,%1").arg(code / 10000);
            break;
        default:
            break;
        }
        line.lines << QStringLiteral("7,") + cleanKeyValue(record.nameText());
        converted << line;
    }
    return V32Conversion::Converted;
}

// Gives nullopt when kind and year name no folder, before anything is made, and 0 when the folder
// can't be made. Otherwise it is the count of files written, which may be less than the lines
// given.
std::optional<int> WriteV32ImportLines(const QList<V32ImportLine>& converted, V32Kind kind,
                                       const QString& yearText, QStringList& written,
                                       QStringList* resultLines)
{
    written.clear();
    if (resultLines) resultLines->clear();
    const QString folderName = V32TargetFolder(kind, yearText);
    if (folderName.isEmpty()) return std::nullopt;
    const QString folder = patronFolderPath(folderName);
    // The kind's folder below is made with its parents in any case.
    std::ignore = platform::makeFolders(platform::resolvePath(patronRootFolder()));
    const QString host = platform::resolvePath(folder);
    if (host.isEmpty() || !platform::makeFolders(host)) return 0;
    for (const V32ImportLine& line : converted) {
        if (line.lines.isEmpty() || !isStandardPatronId(line.id)) continue;
        const QString file = host + QLatin1Char('/') + line.id;
        // A registered ID is replaced as the question said; a new one is only ever created, so a
        // file another terminal wrote after the check stays.
        const ImportWrite how = platform::fileExists(file) ? ImportWrite::Replace : ImportWrite::CreateNew;
        const ImportWriteResult status = writeImportedPatronFile(file, line.lines, how);
        if (status == ImportWriteResult::NameTaken && resultLines)
            *resultLines << QStringLiteral("上書中止：") + line.id;
        if (status != ImportWriteResult::Written) continue;
        written << platform::joinPath(folder, line.id);
        if (!resultLines) continue;
        *resultLines << written.last();
        if (importReplacesCharacters(line.lines)) *resultLines << replacedCharactersLine(line.id);
    }
    return int(written.size());
}

} // namespace patrons
