#pragma once
// Drive letters on Linux. The code writes every path in its Windows form (`\WDORVAGYO\LVI\KUMI.csv`
// on the system drive, `C:\LV41LENV\wtanmatu.txt`, `*:\tenkenbase.txt` with a drive chosen at run
// time) and resolves it here, in one place.
//
// The drive map comes from LV41_DRIVES, e.g. "C=/srv/lv41/c;D=/srv/lv41/d;E=/media/usb:removable".
// The system drive is the mapped drive whose folder holds the current directory at start.
// Resolution matches each existing component without regard to case (the system spells one folder
// `LV41LENV` and `LV41Lenv`) and keeps the given case for components that do not exist yet.
// "\" and "/" both separate components; a ".." component, a NUL or an unmapped drive makes the
// path unresolvable, so nothing outside the mapped folders is ever reached.
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

struct Drive
{
    QChar letter; // upper case
    QString root; // host folder, absolute, without trailing slash (except "/")
    bool removable = false;
};

class DriveMap
{
public:
    // Parses "C=/x;D=/y;E=/z:removable". Entries that do not parse are passed over.
    static DriveMap parse(const QString& text);
    // LV41_DRIVES, or when unset, the drive C on the folder above an `LV41/Bin` current directory
    // (or on the current directory itself). The system drive is found from the current directory.
    static DriveMap fromEnvironment();

    // The map in use by the whole program; set once at start (and by tests).
    static const DriveMap& current();
    static void setCurrent(const DriveMap& map);

    const QList<Drive>& drives() const { return m_drives; }
    std::optional<Drive> drive(QChar letter) const;
    QChar systemDrive() const { return m_system; }
    void setSystemDrive(QChar letter) { m_system = letter.toUpper(); }
    // The drive whose folder holds `hostPath` (longest match), or a null QChar.
    QChar driveOf(const QString& hostPath) const;

private:
    QList<Drive> m_drives;
    QChar m_system = QLatin1Char('C');
};

// The host folder that relative paths resolve from: the program's folder (SystemPath) from its
// start on, so that no path depends on where a dialog left the working folder. Empty (until the
// start sets it): the current directory.
void setRelativeBase(const QString& hostFolder);
QString relativeBase();

// Resolves a Windows-form path to a host path; empty when it cannot be resolved.
//  "\A\B"   on the system drive      "C:\A\B"  on drive C
//  "*:\A"   on drive `slot`           "A\B"     relative to the relative base
QString resolvePath(const QString& windowsPath, QChar slot = QChar());
QString resolvePath(const DriveMap& map, const QString& windowsPath, QChar slot = QChar());

// Joins a Windows-form folder and a name with one backslash.
QString joinPath(const QString& folder, const QString& name);

// A name that may stand as one path component when it comes from outside input: not empty, not
// "." or "..", no separator, drive colon, wildcard or control character.
bool isSafeComponent(const QString& name);

} // namespace platform
