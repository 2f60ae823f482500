// Files a school office brings on a medium (drive E) for patron management's imports:
//  - 名簿\1年1組.csv: a class of new pupils, a heading line, readings after "／";
//  - 名簿\職員名簿.csv: staff with blank lines, "*" lines, filler lines and full-width blanks;
//  - DORVAGYO\貸出\名前.<yy> and 名前.88: name files of the previous version (24-byte records after
//    a first one), pupils of a year no folder of the tree holds and staff, each with a deleted
//    record;
//  - 名簿\進級.csv: next year's grade, class and seat of this year's first-year pupils, read back
//    from their patron files: some lines with the ID, some with the name only, one name written
//    with a variant character, one line for a pupil who left (the serial whose file is gone).
// Written after the patron folders, from the suite's clock like them.
#include "tools/sampletree/sample_tree.h"

#include "platform/commatext.h"
#include "platform/records.h"
#include "platform/text.h"

namespace sampletree {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

QString twoDigits(int n)
{
    return QString::number(n % 100 + 100).right(2);
}

// One record of a previous-version name file.
QByteArray nameRecord(int code, bool deleted, const QString& name)
{
    QByteArray r(24, '\0');
    platform::storeI32(r.data(), code);
    if (deleted) r[4] = '*';
    const QByteArray bytes = platform::encodeCp932(name).left(16);
    r.replace(6, bytes.size(), bytes);
    return r;
}

QByteArray nameFile(const QList<QByteArray>& records)
{
    QByteArray file(24, '\0'); // the first record holds no patron
    for (const QByteArray& r : records)
        file += r;
    return file;
}

// The first value of the key's line.
QString value(const QStringList& lines, const char* key)
{
    for (const QString& line : lines) {
        const QStringList f = platform::splitCommaText(line);
        if (f.size() >= 2 && f[0] == QLatin1String(key)) return f[1];
    }
    return {};
}

// The update lines of the pupils of one folder for the grade they go up to.
QStringList updateLines(TreeWriter& tree, const QString& yy, int nextGrade, int classes)
{
    const QString folder = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S") + yy + QLatin1Char('\\');
    const QString stem =
        QStringLiteral("1") + QString::number(tree.options().schoolNumber % 1000 + 1000).right(3) + yy;
    QStringList out{u8("ID,氏名,学年,組,席")};
    bool variantWritten = false;
    int seat = 0;
    for (int serial = 1; serial <= 40; ++serial) {
        const QString id = stem + QString::number(serial + 10000).right(4);
        QStringList lines;
        if (platform::readTextLines(tree.host(folder + id), lines) != platform::TextStatus::Ok) {
            if (serial == 5) // the pupil who left: the file was taken away
                out << QStringLiteral("%1,%2,%3,1,%4")
                           .arg(id, u8("転出　した"), QString::number(nextGrade))
                           .arg(++seat);
            continue;
        }
        if (value(lines, "0") == QLatin1String("0")) continue; // deleted
        QString name = value(lines, "7");
        if (serial % 3 != 0) name = name.section(u8("／"), 0, 0); // readings on some lines only
        // The office writes one name as it was entered, in a variant character.
        const QString entered = value(lines, "10").section(u8("／"), 0, 0);
        if (!variantWritten && entered != value(lines, "7").section(u8("／"), 0, 0)) {
            name = entered;
            variantWritten = true;
        }
        const int classNumber = serial % classes + 1;
        out << QStringLiteral("%1,%2,%3,%4,%5")
                   .arg(serial % 2 == 0 ? id : QString(), name, QString::number(nextGrade))
                   .arg(classNumber)
                   .arg(++seat);
    }
    return out;
}

} // namespace

bool writePatronImports(TreeWriter& tree)
{
    const Options& o = tree.options();
    const QDate today = tree.today();
    const int schoolYear = today.month() < 4 ? today.year() - 1 : today.year();
    bool ok = true;

    ok = tree.writeCp932(u8("E:\\名簿\\1年1組.csv"),
                         {u8("学年,組,席,氏名／よみ"), u8("1,1,1,青山　翔太／あおやま　しょうた"),
                          u8("1,1,2,石井　美咲／いしい　みさき"), u8("1,1,3,上田 大輝／うえだ だいき"),
                          u8("1,1,4,江藤　さくら／えとう　さくら"), u8("1,1,5,大野　蓮／おおの　れん"),
                          u8("1,1,6,加納　結衣／かのう　ゆい")}) &&
         ok;
    ok = tree.writeCp932(u8("E:\\名簿\\職員名簿.csv"),
                         {u8("番号,教科,氏名"), QString(), u8("*非常勤の先生は別に登録します"),
                          u8("1,3,佐藤　　明"), u8("2,1,  鈴木 一"), u8(",,,,"), u8(",0,0,0,"),
                          u8("4,9,高野　真理子　"), QString()}) &&
         ok;

    // Pupils of a year two years before the one that left, and staff.
    const int oldYear = (schoolYear - o.highestGrade - 2) % 100;
    ok = tree.writeBytes(u8("E:\\DORVAGYO\\貸出\\名前.") + twoDigits(oldYear),
                         nameFile({nameRecord(60101, false, u8("森　　一郎")),
                                   nameRecord(60102, false, u8("林  花子      ")),
                                   nameRecord(60103, true, u8("削除　済")),
                                   nameRecord(60204, false, u8("竹内 ゆうき"))})) &&
         ok;
    ok = tree.writeBytes(
             u8("E:\\DORVAGYO\\貸出\\名前.88"),
             nameFile({nameRecord(30000, false, u8("校長  先生")), nameRecord(10000, true, u8("退職  先生")),
                       nameRecord(50000, false, u8("音楽  担当"))})) &&
         ok;

    ok = tree.writeCp932(u8("E:\\名簿\\進級.csv"),
                         updateLines(tree, twoDigits(schoolYear), 2, qMin(o.classes, 4))) &&
         ok;
    return ok;
}

} // namespace sampletree
