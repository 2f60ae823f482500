#pragma once
// Lock files \WDORVAGYO\HAITA41\<name>_H.txt holding the owner's terminal number, and the
// terminal's running-program list \WDORVAGYO\KIDOU41\kidoumenu<terminal>.txt. The wait count,
// the exclusive level and the waiting mark come from session().
#include <QString>

namespace foundation {

// mode 9 releases (result 0); any other mode acquires: 1 held, -1 not obtained within the wait.
// A name outside [A-Za-z0-9_-] (at most 64 characters) gives -1 in every mode and touches nothing.
// A free lock is created exclusively; a file naming this owner passes unless another live process
// holds it; nested acquires in one process are counted; a release deletes the file only at the
// last release of a lock this process took.
int AcquireLockFile(const QString& name, int owner, int mode);

// Takes a lock for a scope and releases it on every path out, only when it took it.
class LockHolder
{
public:
    LockHolder(const QString& name, int owner); // acquires at once
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool held() const { return m_held; }
    void release();

private:
    QString m_name;
    int m_owner;
    bool m_held = false;
};

// Removes every line of the program from the terminal's list and, when add is 1, appends its
// line; result 0, or -999 when the lock "kidoumenu" was not obtained, or -1 when the list could
// not be read or written (it is then left as it was). The title is session().runningTitle.
int UpdateRunningMenuList(int terminalNumber, int programNumber, int add);

} // namespace foundation
