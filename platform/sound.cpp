/*
 * Plays sound files by running an external command-line player, and beeps through a function
 * installed from outside. SoundPlayer::current picks the installed player or falls back to a
 * shared SystemSoundPlayer, whose playFile runs what command finds. The installed player and the
 * beeper are process-wide state without locking.
 */
#include "platform/sound.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
// Returns a reference to the pointer itself, so install can assign through it. The player is not
// owned and must outlive its installation.
SoundPlayer*& installed()
{
    static SoundPlayer* p = nullptr;
    return p;
}
std::function<void()>& beeper()
{
    static std::function<void()> b;
    return b;
}
} // namespace

SoundPlayer& SoundPlayer::current()
{
    static SystemSoundPlayer system;
    return installed() ? *installed() : system;
}

void SoundPlayer::install(SoundPlayer* player)
{
    installed() = player;
}

void setBeeper(std::function<void()> b)
{
    beeper() = std::move(b);
}

SystemSoundPlayer::SystemSoundPlayer(QStringList folders) : m_folders(std::move(folders)) {}

QStringList SystemSoundPlayer::defaultFolders()
{
    return {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
}

void SystemSoundPlayer::beep()
{
    if (beeper()) beeper()();
}

QStringList SystemSoundPlayer::command(const QString& path) const
{
    struct Player
    {
        const char* name;
        QStringList options;
    };
    const Player players[] = {{"pw-play", {}}, {"paplay", {}}, {"aplay", {QStringLiteral("-q")}}};
    // The player outranks the folder: pw-play in the last folder is chosen before paplay in the
    // first.
    for (const Player& p : players) {
        for (const QString& folder : m_folders) {
            const QFileInfo program(folder + QLatin1Char('/') + QLatin1String(p.name));
            if (program.isFile() && program.isExecutable())
                return QStringList{program.absoluteFilePath()} + p.options + QStringList{path};
        }
    }
    return {};
}

bool SystemSoundPlayer::playFile(const QString& path, bool wait)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    QStringList cmd = command(path);
    if (cmd.isEmpty()) return false;
    const QString program = cmd.takeFirst();
    // True here says only that the player started; how it ends is not seen.
    if (!wait) return QProcess::startDetached(program, cmd);
    // Blocking waits without an event loop: the caller's timers must not run meanwhile.
    QProcess process;
    process.setProgram(program);
    process.setArguments(cmd);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) return false;
    // Past the limit the player is killed, and the second wait collects it. A killed process does
    // not count as a normal exit, so the result is false.
    if (!process.waitForFinished(waitLimitMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace platform
