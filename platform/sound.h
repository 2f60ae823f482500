#pragma once
// Sounds: the system beep and WAV files. A file is played by the first of pw-play, paplay and aplay
// found in the system's program folders (never through PATH or a shell), either to its end (the
// caller waits) or in the background; with none of them present the play is silent and reports
// false. The player can be replaced, so tests never make a noise and can see what was played.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // The system's warning beep.
    virtual void beep() = 0;
    // Plays the WAV file at host path `path`; with `wait` the call returns when the sound has ended.
    // False when the file is missing or no player could be started.
    virtual bool playFile(const QString& path, bool wait) = 0;

    // The player in use (not owned); the system player until another is installed.
    static SoundPlayer& current();
    static void install(SoundPlayer* player); // nullptr restores the system player
};

class SystemSoundPlayer : public SoundPlayer
{
public:
    // Folders searched for the players, in order.
    explicit SystemSoundPlayer(QStringList folders = defaultFolders());
    static QStringList defaultFolders();

    void beep() override;
    bool playFile(const QString& path, bool wait) override;

    // The program and arguments that would play `path`; empty when no player exists.
    QStringList command(const QString& path) const;
    // The longest a waiting play may take before the player is stopped.
    int waitLimitMs = 120000;

private:
    QStringList m_folders;
};

// The beep of the window toolkit; the widgets layer installs QApplication::beep at program start.
// Without one the beep is silent.
void setBeeper(std::function<void()> beeper);

// A player for tests: records every request and plays nothing.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    struct Play
    {
        QString path;
        bool wait = false;
    };
    void beep() override { ++beeps; }
    bool playFile(const QString& path, bool wait) override
    {
        plays.append({path, wait});
        if (onPlay) onPlay(path, wait);
        return result;
    }
    QStringList paths() const
    {
        QStringList p;
        for (const Play& x : plays)
            p << x.path;
        return p;
    }
    int beeps = 0;
    QList<Play> plays;
    bool result = true;
    // Called during each play (a test can move its clock, as a long sound would).
    std::function<void(const QString&, bool)> onPlay;
};

// Installs a player for the lifetime of a scope.
class ScopedSoundPlayer
{
public:
    explicit ScopedSoundPlayer(SoundPlayer& p) { SoundPlayer::install(&p); }
    ~ScopedSoundPlayer() { SoundPlayer::install(nullptr); }
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;
};

} // namespace platform
