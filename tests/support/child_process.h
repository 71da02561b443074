#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace Testing {

/// What a finished child process left behind.
struct ChildResult {
    /// The exit code; -1 when a signal ended it.
    int exitCode = -1;
    /// Its stdout and stderr, interleaved.
    std::string output;
};

/// The exit code of a child that could not become the unprivileged user.
constexpr int kCannotDropPrivileges = 125;

/// Runs `body` in a forked child and waits for it; what `body` returns is the exit code. The
/// child may use no gtest assertion: it reports through its output and exit code. With
/// `isUnprivileged`, a child of root first becomes the user nobody (uid and gid 65534): root
/// writes through any file mode, so only then does a read-only dir stop the child as it stops a
/// player.
ChildResult RunInChild(const std::function<int()>& body, bool isUnprivileged = false);

/// Gives `path` and everything under it to the user an unprivileged child runs as, so that it
/// owns them as a player owns their data dir. Does nothing unless the tests run as root.
void GiveToUnprivilegedUser(const std::string& path);

/// Empty when an unprivileged child (RunInChild) cannot write `path`; else why it can, for a
/// GTEST_SKIP: a test of a read-only dir means nothing where the mode does not hold.
std::string WhyAnUnprivilegedChildCanWrite(const std::string& path);

/// Sets the mode of `path` and puts 0755 back on destruction, so that a failed test still leaves
/// a dir its TempDir can remove.
class ScopedMode {
public:
    ScopedMode(std::string path, unsigned mode);
    ~ScopedMode();
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;

private:
    std::string path;
};

/// Another process that takes something (a lock, a transaction) and keeps it: `take` runs in a
/// forked child and says whether it got it; the child then keeps it until Release(), Kill(), the
/// end of this object, or `holdMilliseconds` when that is set, and runs `letGo` before it ends
/// on its own. The constructor returns once the child has taken it (or failed to).
class HoldingChild {
public:
    explicit HoldingChild(const std::function<bool()>& take,
                          std::optional<int> holdMilliseconds = std::nullopt,
                          const std::function<void()>& letGo = {});
    ~HoldingChild();
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool IsHolding() const { return isHolding; }
    pid_t Pid() const { return pid; }
    /// Lets the child end on its own (what it holds goes as a process ends) and waits for it.
    void Release();
    /// Ends the child with SIGKILL and waits for it.
    void Kill();
    /// Waits until the child has ended.
    void WaitUntilEnded();

private:
    pid_t pid = -1;
    int commandFd = -1;
    bool isHolding = false;
};

/// Runs `commandLine` with /bin/sh in a child as RunInChild does; 127 when the shell is missing.
ChildResult RunShellInChild(const std::string& commandLine, bool isUnprivileged = false);

}  // namespace Testing
