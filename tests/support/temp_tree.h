#pragma once
// A fresh data tree per test: drive C (terminal folders) and drive D (the system drive, holding
// \WDORVAGYO, \WDORVADAT and \LV41\Bin) in a temporary folder, installed as the drive map; the
// current directory is \LV41\Bin of D, as the launcher starts the programs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TempTree
{
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    QString root() const { return m_dir.path(); }
    QString driveRoot(QChar letter) const; // host folder of a drive
    QString binFolder() const;             // host folder of D:\LV41\Bin
    QString drivesText() const;            // the LV41_DRIVES text of this tree

    // Host path of a Windows-form path of this tree (created folders keep the given case).
    QString host(const QString& windowsPath) const;
    // Writes bytes at a Windows-form path, making its folders.
    void writeBytes(const QString& windowsPath, const QByteArray& bytes) const;
    // Writes lines in CP932 with CR LF.
    void writeCp932(const QString& windowsPath, const QStringList& lines) const;
    QByteArray readBytes(const QString& windowsPath) const;
    QStringList readCp932(const QString& windowsPath) const;
    bool exists(const QString& windowsPath) const;
    void makeFolder(const QString& windowsPath) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// Folder of the test executables (set by CTest), for child programs.
QString testBinFolder();
// Path of the test child program.
QString testChildProgram();
// Host path of a file of the source tree (set by CTest), such as the tests' own data files.
QString sourceTreeFile(const QString& relativePath);
// Bytes of a CP932 text built with iconv, the reference encoder of the suite's fixtures.
QByteArray iconvCp932(const QString& text);

} // namespace testsupport
