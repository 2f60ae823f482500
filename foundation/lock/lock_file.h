#pragma once
// Lock files \WDORVAGYO\HAITA41\<name>_H.txt holding the owner's terminal number, and the
// terminal's running-program list \WDORVAGYO\KIDOU41\kidoumenu<terminal>.txt. The wait count,
// the exclusive level and the waiting mark come from session().
//
// The protocol
// ------------
// A lock file is one line, the owner's terminal number in decimal and CR LF, in code page 932;
// other programs read it, so it holds nothing else. Its states, as a taker sees them:
//
//   missing or empty   free: taken by an exclusive create (or, when empty, by writing the owner
//                      while holding the file's flock).
//   names this owner   passes, unless a live process holds the file's flock (another program of
//                      this PC holds it); a crashed program of this PC leaves a file that passes.
//   names another      held. The taker waits one second at a time, up to the wait count.
//   ... and stale      a file naming another owner whose modification time is ten minutes or
//                      more behind the file server's clock, and whose flock nobody holds, was
//                      left by a PC that died: the taker writes it to the operation log with the
//                      terminal number and takes the lock over as a free one (it renames the
//                      file aside, checks that it moved the very file it judged, deletes it and
//                      creates its own).
//
// Liveness: a holder touches every lock file it holds every 30 seconds, from a thread of its own,
// so a long run that pumps no events keeps its locks. The server's clock is the modification
// time of a stamp file the taker writes (and deletes again) in the lock folder, so the clocks
// of the PCs never enter. A release deletes the file only when this process took it and it is
// still the file at the path.
//
// Limits
// ------
// - flock excludes the programs of one PC; between PCs the exclusive create and the owner line
//   exclude. Two PCs that both find one stale file at the same moment both rename it: only one
//   rename moves it, so only one of them creates the new file.
// - A program outside the suite that holds a lock ten minutes without touching it loses it. The
//   locks guard single operations of seconds, so this is the limit to keep.
// - A PC whose link to the file server hangs for ten minutes while it holds a lock can lose it.
#include <QString>

#include <optional>

namespace foundation {

// Seconds between two touches of a held lock, and the age that makes another owner's file stale.
constexpr int kLockTouchSeconds = 30;
constexpr int kLockStaleSeconds = 600;

enum class LockResult {
    Released = 0,     // mode 9
    Held = 1,         // any other mode
    NotObtained = -1, // not had within the wait, or a name not allowed
};

// Mode 9 releases; any other mode acquires. A name outside [A-Za-z0-9_-] (at most 64 characters)
// is NotObtained in every mode and touches nothing.
// A free lock is created exclusively; a file naming this owner passes unless another live process
// holds it; nested acquires in one process are counted; a release deletes the file only at the
// last release of a lock this process took. `holder`, when given, receives the terminal named by
// the file that kept the lock from us (empty when the lock was had or no file named another).
[[nodiscard]] LockResult AcquireLockFile(const QString& name, int owner, int mode,
                                         std::optional<int>* holder = nullptr);

// Wakes the holder's touching thread for one pass over every lock this process holds and waits
// for that pass; false when no lock was ever held.
[[nodiscard]] bool TouchHeldLockFiles();

// Takes a lock for a scope and releases it on every path out, only when it took it.
class LockHolder
{
public:
    LockHolder(const QString& name, int owner); // acquires at once
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool held() const { return m_held; }
    // The terminal that kept the lock when it was not had (when its file named one).
    std::optional<int> holder() const { return m_holder; }
    void release();

private:
    QString m_name;
    int m_owner;
    bool m_held = false;
    std::optional<int> m_holder;
};

enum class RunningListUpdate {
    Done = 0,
    Failed = -1,       // the list could not be read or written (it is left as it was)
    LockFailed = -999, // the lock "kidoumenu" was not obtained
};

// Removes every line of the program from the terminal's list and, when add is 1, appends its
// line. The title is session().runningTitle.
// Whatever the level, the programs of this PC take turns through an flock on
// C:\LV41TMP\kidoumenu<terminal>.lock (made when missing, never renamed or deleted), after the
// lock "kidoumenu" where the level asks for that one.
[[nodiscard]] RunningListUpdate UpdateRunningMenuList(int terminalNumber, int programNumber, int add);

} // namespace foundation
