/*
 * Gives a test a temporary folder laid out as the drives C, D and E, with files written and read
 * by their Windows paths. The constructor makes the folders, moves the process into the Bin folder
 * and sets the current drive map; both settings hold for the whole process, not for one object.
 * The free functions at the end locate test programs and source files and convert text with iconv.
 */
#include "tests/support/temp_tree.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <tuple>

namespace testsupport {

TempTree::TempTree() : m_oldCwd(QDir::currentPath())
{
    EXPECT_TRUE(m_dir.isValid());
    QDir(root()).mkpath(QStringLiteral("c"));
    QDir(root()).mkpath(QStringLiteral("d/LV41/Bin"));
    QDir(root()).mkpath(QStringLiteral("e"));
    // Only after the folders are made, since a process cannot change into a missing one.
    QDir::setCurrent(binFolder());
    platform::DriveMap map = platform::DriveMap::parse(drivesText());
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
}

TempTree::~TempTree()
{
    // Runs before the members are destroyed, so the process has left the folder while m_dir still
    // exists.
    QDir::setCurrent(m_oldCwd);
}

QString TempTree::driveRoot(QChar letter) const
{
    // The letter is lowered to match the folders made above: D gives <root>/d.
    return root() + QLatin1Char('/') + letter.toLower();
}

QString TempTree::binFolder() const
{
    return root() + QStringLiteral("/d/LV41/Bin");
}

QString TempTree::drivesText() const
{
    // One argument fills all three places: a root of /tmp/x gives
    // "C=/tmp/x/c;D=/tmp/x/d;E=/tmp/x/e:removable".
    return QStringLiteral("C=%1/c;D=%1/d;E=%1/e:removable").arg(root());
}

QString TempTree::host(const QString& windowsPath) const
{
    return platform::resolvePath(windowsPath);
}

void TempTree::writeBytes(const QString& windowsPath, const QByteArray& bytes) const
{
    const QString path = host(windowsPath);
    // A failed ASSERT leaves only this function, so the calling test runs on after it.
    ASSERT_FALSE(path.isEmpty()) << windowsPath.toStdString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void TempTree::writeCp932(const QString& windowsPath, const QStringList& lines) const
{
    writeBytes(windowsPath, platform::encodeCp932(platform::joinLines(lines)));
}

QByteArray TempTree::readBytes(const QString& windowsPath) const
{
    QByteArray bytes;
    std::ignore = platform::readWholeFile(host(windowsPath), bytes); // missing reads as empty
    return bytes;
}

QStringList TempTree::readCp932(const QString& windowsPath) const
{
    QStringList lines;
    std::ignore = platform::readTextLines(host(windowsPath), lines); // missing reads as no lines
    return lines;
}

bool TempTree::exists(const QString& windowsPath) const
{
    return QFileInfo::exists(host(windowsPath));
}

void TempTree::makeFolder(const QString& windowsPath) const
{
    QDir().mkpath(host(windowsPath));
}

QString testBinFolder()
{
    QString dir = qEnvironmentVariable("LV41_TEST_BIN");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    return dir;
}

QString testChildProgram()
{
    return testBinFolder() + QStringLiteral("/lv41_test_child");
}

QString sourceTreeFile(const QString& relativePath)
{
    QString source = qEnvironmentVariable("LV41_SOURCE_DIR");
    // LV41_SOURCE_TREE must be a string literal defined by the build; the environment variable
    // wins over it.
    if (source.isEmpty()) source = QStringLiteral(LV41_SOURCE_TREE);
    return source + QLatin1Char('/') + relativePath;
}

QByteArray iconvCp932(const QString& text)
{
    QProcess p;
    p.start(QStringLiteral("iconv"),
            {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("CP932")});
    p.waitForStarted();
    p.write(text.toUtf8());
    // iconv reads until its input ends; left open, the wait below would run to its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    return p.readAllStandardOutput();
}

} // namespace testsupport
