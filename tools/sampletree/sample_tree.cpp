/*
 * Builds a sample data tree under one host folder, with subfolders c to g standing in for drives.
 * A TreeWriter turns Windows-style paths into host paths through its drive map, and the area
 * writers share its random generator and its date. Each writer reports success as a bool, and
 * writeSampleTree combines these into one result.
 */
#include "tools/sampletree/sample_tree.h"

#include "lending/dates.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sampletree {

QString drivesText(const QString& root)
{
    // Every %1 takes the same absolute root, so /tmp/t gives C=/tmp/t/c;D=/tmp/t/d and so on. The
    // constructor parses this same text, so its folder letters must match the ones created there.
    const QString r = QDir(root).absolutePath();
    return QStringLiteral("C=%1/c;D=%1/d;E=%1/e:removable;F=%1/f:removable;G=%1/g:removable").arg(r);
}

QString className(int classNumber)
{
    // Numbers start at 1 and wrap past the end of the table: with six names, class 7 gives index 6
    // % 6 = 0, さくら again.
    static const char* const names[kClassNameCount] = {"さくら", "ひまわり", "あさがお",
                                                       "すみれ", "もみじ",   "つばき"};
    return QString::fromUtf8(names[(classNumber - 1) % kClassNameCount]);
}

QDate fiscalYearStart(const QDate& day)
{
    return QDate(lending::fiscalYearOf(day.year(), day.month()), 4, 1);
}

TreeWriter::TreeWriter(const Options& options) : m_options(options), m_rng(options.seed)
{
    QDir().mkpath(m_options.root);
    for (const char* d : {"c", "d", "e", "f", "g"})
        QDir(m_options.root).mkpath(QString::fromLatin1(d));
    m_map = platform::DriveMap::parse(sampletree::drivesText(m_options.root));
    m_map.setSystemDrive(QLatin1Char('D'));
}

QString TreeWriter::drivesText() const
{
    return sampletree::drivesText(m_options.root);
}

QString TreeWriter::host(const QString& windowsPath) const
{
    return platform::resolvePath(m_map, windowsPath);
}

bool TreeWriter::writeBytes(const QString& windowsPath, const QByteArray& bytes) const
{
    const QString path = host(windowsPath);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure too.
    return f.write(bytes) == bytes.size();
}

bool TreeWriter::writeCp932(const QString& windowsPath, const QStringList& lines) const
{
    return writeBytes(windowsPath, platform::encodeCp932(platform::joinLines(lines)));
}

bool TreeWriter::makeFolder(const QString& windowsPath) const
{
    const QString path = host(windowsPath);
    return !path.isEmpty() && QDir().mkpath(path);
}

// Both ends are inclusive, and low must not exceed high. Each draw advances the shared generator,
// so adding or reordering calls changes later data for the same seed.
int TreeWriter::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_rng);
}

QDate TreeWriter::today() const
{
    return m_options.day.isValid() ? m_options.day : platform::Clock::current().today();
}

bool writeSampleTree(const Options& options)
{
    TreeWriter tree(options);
    bool ok = true;
    // The call stands before "&& ok" so that a failed step doesn't skip the later ones.
    ok = writeSettings(tree) && ok;
    ok = writeHoldings(tree) && ok;
    ok = writeWeb(tree) && ok;
    ok = writePatrons(tree) && ok;
    // Must follow writePatrons, because the grade update list is read back from the pupil files.
    ok = writePatronImports(tree) && ok;
    ok = writeLending(tree) && ok;
    ok = writeClock(tree) && ok;
    ok = writeClassUpdate(tree) && ok;
    ok = writeStocktaking(tree) && ok;
    return ok;
}

} // namespace sampletree
