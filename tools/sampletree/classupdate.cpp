// Pupils whose class lines are still in the old forms, for the pupil class update: the fourth
// grade written with class numbers only ("5,2"), the fifth with class names only ("5,ひまわり").
// One pupil of each holds a class the class-name file does not know. Entrance years follow the
// school year of the suite's clock.
#include "tools/sampletree/sample_tree.h"

namespace sampletree {

namespace {

const char* const Pupils[] = {"石川　大和", "前田　陽葵", "藤田　湊",   "岡田　凛",
                              "後藤　蒼",   "長谷川　紬", "村上　律",   "近藤　芽依",
                              "坂本　樹",   "遠藤　咲良", "青木　陽翔", "西村　心春"};

} // namespace

bool writeClassUpdate(TreeWriter& tree)
{
    const Options& o = tree.options();
    const QDate today = tree.today();
    const int schoolYear = today.month() < 4 ? today.year() - 1 : today.year();
    const QString school = QString::number(o.schoolNumber % 1000 + 1000).right(3);
    const int classes = qBound(1, o.classes, 4);
    bool ok = true;
    for (int grade : {4, 5}) {
        if (grade > o.highestGrade) continue;
        const QString yy = QString::number((schoolYear - grade + 1) % 100 + 100).right(2);
        const QString folder = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S") + yy;
        ok = tree.makeFolder(folder) && ok;
        for (int serial = 1; serial <= int(std::size(Pupils)); ++serial) {
            const int c = (serial - 1) % classes + 1;
            QString classValue = grade == 4 ? QString::number(c) : className(c);
            // A class missing from the class-name file: left for patron management to correct.
            if (grade == 4 && serial == 6) classValue = QStringLiteral("7");
            if (grade == 5 && serial == 7) classValue = QStringLiteral("ほし");
            const QString id = QStringLiteral("1") + school + yy + QString::number(serial + 10000).right(4);
            QStringList lines = {QStringLiteral("0,1"),
                                 QStringLiteral("1,") + id,
                                 QStringLiteral("2,0"),
                                 QStringLiteral("3,1"),
                                 QStringLiteral("4,%1").arg(grade),
                                 QStringLiteral("5,") + classValue,
                                 QStringLiteral("6,%1").arg((serial - 1) / classes + 1),
                                 QStringLiteral("7,") + QString::fromUtf8(Pupils[serial - 1]),
                                 QStringLiteral("10,") + QString::fromUtf8(Pupils[serial - 1])};
            for (int g = 1; g <= grade; ++g)
                lines << QStringLiteral("%1,%2,%3").arg(g + 10).arg(c).arg((serial - 1) / classes + 1);
            ok = tree.writeCp932(folder + QLatin1Char('\\') + id, lines) && ok;
        }
    }
    return ok;
}

} // namespace sampletree
