// Patron folders of a school in use: pupils of the first three grades and of the year that left
// last, staff and general users, with class labels, grade history, a few deleted and not-updated
// pupils, variant characters in some names, my-page accounts for some pupils, the variant
// dictionary and the account word list. Entrance years follow the school year of the suite's
// clock (tests install a fixed one); everything else follows the seed.
#include "tools/sampletree/sample_tree.h"

#include "patrons/account_coding.h"

namespace sampletree {

namespace {

struct Name
{
    const char* family;
    const char* familyReading;
};
struct Given
{
    const char* name;
    const char* reading;
};

// Family names written with a variant character in some files, with their standard form.
struct Variant
{
    const char* entered;
    const char* standard;
};

const Name Families[] = {
    {"佐藤", "さとう"},   {"鈴木", "すずき"},   {"高橋", "たかはし"}, {"田中", "たなか"},
    {"伊藤", "いとう"},   {"渡辺", "わたなべ"}, {"山本", "やまもと"}, {"中村", "なかむら"},
    {"小林", "こばやし"}, {"加藤", "かとう"},   {"吉田", "よしだ"},   {"山田", "やまだ"},
    {"松本", "まつもと"}, {"井上", "いのうえ"}, {"木村", "きむら"},   {"山崎", "やまざき"}};
const Given Givens[] = {{"太郎", "たろう"}, {"花子", "はなこ"},   {"翔太", "しょうた"}, {"美咲", "みさき"},
                        {"大輝", "だいき"}, {"さくら", "さくら"}, {"陽菜", "ひな"},     {"蓮", "れん"},
                        {"結衣", "ゆい"},   {"悠真", "ゆうま"},   {"葵", "あおい"},     {"湊", "みなと"}};
const Variant Variants[] = {{"髙橋", "高橋"}, {"山﨑", "山崎"}, {"渡邊", "渡辺"}};
const char* const Words[] = {"sakura", "hikari", "sora", "umi",   "hoshi",
                             "kaze",   "mori",   "yuki", "tsuki", "niji"};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString serial4(int n)
{
    return QString::number(n + 10000).right(4);
}

struct Writer
{
    TreeWriter& tree;
    QString schoolText;
    bool ok = true;
    int wordIndex = 0;

    // A name "family　given", with the reading after "／" for about half of the patrons; the name
    // as entered may hold a variant character.
    void pickName(QString& stored, QString& entered)
    {
        const Name& f = Families[tree.uniform(0, std::size(Families) - 1)];
        const Given& g = Givens[tree.uniform(0, std::size(Givens) - 1)];
        QString family = u8(f.family);
        QString enteredFamily = family;
        for (const Variant& v : Variants)
            if (family == u8(v.standard) && tree.uniform(0, 2) == 0) enteredFamily = u8(v.entered);
        stored = family + QChar(0x3000) + u8(g.name);
        entered = enteredFamily + QChar(0x3000) + u8(g.name);
        if (tree.uniform(0, 1) == 0) {
            const QString reading = u8(f.familyReading) + QChar(0x3000) + u8(g.reading);
            stored += QStringLiteral("／") + reading;
        }
    }

    void put(const QString& path, const QStringList& lines) { ok = tree.writeCp932(path, lines) && ok; }

    void writeAccount(const QString& id, const QString& account, bool passwordChanged)
    {
        const QString bucket = QString::number(account[0].unicode() % 512);
        const QString password = passwordChanged ? account + QString::number(tree.uniform(10, 99)) : account;
        const QStringList lines = {QStringLiteral("0,0"),
                                   QStringLiteral("1,%1,%2,%3").arg(id, account, password),
                                   QStringLiteral("2,") + account};
        ok = tree.writeBytes(QStringLiteral("\\WDORVAMYPG\\%1\\%2%3").arg(bucket, account, id),
                             patrons::encodeAccountFile(lines)) &&
             ok;
    }

    // One pupil folder: `grade` is the grade its pupils have this school year (above the highest
    // grade for the year that left). Some pupils were not updated, some deleted, some have accounts.
    void pupils(int yy, int grade, int perClass, int classes, bool withAccounts)
    {
        const QString folder = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S") + twoDigits(yy);
        ok = tree.makeFolder(folder) && ok;
        const int lastGrade = qMin(grade, tree.options().highestGrade);
        int serial = 0;
        for (int c = 1; c <= classes; ++c) {
            for (int s = 1; s <= perClass; ++s) {
                ++serial;
                if (serial == 5) ++serial; // a gap left by a file removed by hand
                const QString id = QStringLiteral("1") + schoolText + twoDigits(yy) + serial4(serial);
                QString name, entered;
                pickName(name, entered);
                QString state = QStringLiteral("1");
                int storedGrade = lastGrade;
                if (grade > 1 && grade <= tree.options().highestGrade && s == perClass && c == 1)
                    storedGrade = lastGrade - 1; // "*未更新": the yearly update missed this pupil
                if (grade > 1 && s == perClass && c == 2)
                    state = QStringLiteral("2"); // "?未更新": updated, flag not cleared
                if (s == 3 && c == classes) state = QStringLiteral("0"); // deleted
                const QString classLabel = QStringLiteral("%1:%2").arg(c).arg(className(c));
                QStringList lines = {QStringLiteral("0,") + state,
                                     QStringLiteral("1,") + id,
                                     QStringLiteral("2,0"),
                                     QStringLiteral("3,1"),
                                     QStringLiteral("4,%1").arg(storedGrade),
                                     QStringLiteral("5,") + classLabel,
                                     QStringLiteral("6,%1").arg(s),
                                     QStringLiteral("7,") + name,
                                     QStringLiteral("10,") + entered};
                for (int g = 1; g <= storedGrade; ++g) {
                    // Classes are mixed again every two years; the seat follows the class list.
                    const int hc = g == storedGrade ? c : (c + g / 2 - 1) % classes + 1;
                    lines << QStringLiteral("%1,%2,%3")
                                 .arg(g + 10)
                                 .arg(hc)
                                 .arg(g == storedGrade ? s : tree.uniform(1, perClass));
                }
                if (withAccounts && s % 2 == 1 && state != QLatin1String("0")) {
                    const QString account = QString::fromLatin1(Words[wordIndex++ % std::size(Words)]);
                    lines << QStringLiteral("81,") + account;
                    writeAccount(id, account, tree.uniform(0, 3) == 0);
                }
                put(folder + QLatin1Char('\\') + id, lines);
            }
        }
    }

    void staff(int count)
    {
        ok = tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASIDASI\\T00")) && ok;
        for (int n = 1; n <= count; ++n) {
            const QString id = QStringLiteral("2") + schoolText + QStringLiteral("00") + serial4(n);
            QString name, entered;
            pickName(name, entered);
            put(QStringLiteral("\\WDORVAGYO\\KASIDASI\\T00\\") + id,
                {n == count ? QStringLiteral("0,0") : QStringLiteral("0,1"), QStringLiteral("1,") + id,
                 QStringLiteral("2,0"), QStringLiteral("3,2"), QStringLiteral("4,%1").arg(tree.uniform(0, 9)),
                 QStringLiteral("7,") + name, QStringLiteral("10,") + entered, QStringLiteral("11,0"),
                 QStringLiteral("12,0"), QStringLiteral("13,0,0,0,0,0"),
                 QStringLiteral("14,0,0,0,0,0,0,0,0,0,0,0")});
        }
    }

    void generalUsers(int count)
    {
        ok = tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASIDASI\\E00")) && ok;
        const char* const towns[] = {"さくら市本町", "さくら市東町", "さくら市緑が丘", "みどり町中央"};
        for (int n = 1; n <= count; ++n) {
            const QString id = QStringLiteral("3") + schoolText + QStringLiteral("00") + serial4(n);
            QString name, entered;
            pickName(name, entered);
            const QString address = u8(towns[tree.uniform(0, 3)]) +
                                    QStringLiteral("%1－%2").arg(tree.uniform(1, 9)).arg(tree.uniform(1, 30));
            const QString contact =
                QStringLiteral("090-%1-%2").arg(tree.uniform(1000, 9999)).arg(tree.uniform(1000, 9999));
            put(QStringLiteral("\\WDORVAGYO\\KASIDASI\\E00\\") + id,
                {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"),
                 QStringLiteral("3,3"), QStringLiteral("7,") + name, QStringLiteral("8,") + address,
                 QStringLiteral("9,") + contact, QStringLiteral("10,") + entered, QStringLiteral("11,0"),
                 QStringLiteral("12,0"), QStringLiteral("13,0,0,0,0,0"),
                 QStringLiteral("14,0,0,0,0,0,0,0,0,0,0,0")});
        }
    }
};

} // namespace

bool writePatrons(TreeWriter& tree)
{
    const Options& o = tree.options();
    const QDate today = tree.today();
    const int schoolYear = today.month() < 4 ? today.year() - 1 : today.year();
    Writer w{tree, QString::number(o.schoolNumber % 1000 + 1000).right(3)};
    const int classes = qMin(o.classes, 4);
    for (int grade = 1; grade <= qMin(3, o.highestGrade); ++grade)
        w.pupils(schoolYear % 100 - (grade - 1), grade, 6, classes, grade == 3);
    w.pupils(schoolYear % 100 - o.highestGrade, o.highestGrade + 1, 3, 2, true); // the year that left
    w.staff(8);
    w.generalUsers(5);

    w.put(QStringLiteral("\\WDORVAGYO\\LVI\\izitai.txt"),
          {QStringLiteral("崎 埼 碕 﨑"), QStringLiteral("高 髙"), QStringLiteral("辺 邊 邉"),
           QStringLiteral("斉 斎 齋 齊"), QStringLiteral("沢 澤"), QStringLiteral("浜 濱 濵")});
    QStringList words;
    for (const char* word : Words)
        words << QString::fromLatin1(word);
    w.put(QStringLiteral("\\LV4\\mpword.txt"), words);
    return w.ok;
}

} // namespace sampletree
