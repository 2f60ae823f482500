#pragma once
// The single-instance guard: an exclusive flock on "<program>.lock" in the user's private runtime
// folder. The kernel drops it when the process ends in any way, and the descriptor is closed on
// exec, so programs started from here do not inherit it.
#include <QString>

#include <memory>

namespace platform {

class InstanceGuard
{
public:
    enum Result { Acquired, AlreadyRunning, Unavailable };
    // Unavailable (the folder or file cannot be made) is not a second instance: the program goes on.
    static Result acquire(const QString& program, std::unique_ptr<InstanceGuard>& guard);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // $XDG_RUNTIME_DIR/lv41, or /tmp/lv41-<uid> (mode 0700, owned by the user).
    static QString runtimeFolder();

private:
    explicit InstanceGuard(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace platform
