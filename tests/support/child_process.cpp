#include "support/child_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

namespace Testing {
namespace {

constexpr uid_t kUnprivilegedUserId = 65534;
constexpr gid_t kUnprivilegedGroupId = 65534;

bool DropPrivileges() {
    if (geteuid() != 0) return true;
    // Groups first: once the user is nobody it may no longer change them.
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedGroupId) == 0 &&
           setuid(kUnprivilegedUserId) == 0 && geteuid() == kUnprivilegedUserId;
}

}  // namespace

ChildResult RunInChild(const std::function<int()>& body, bool isUnprivileged) {
    ChildResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    std::cout.flush();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return result;
    }
    if (child == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[1]);
        int exitCode = isUnprivileged && !DropPrivileges() ? kCannotDropPrivileges : body();
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        _exit(exitCode);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void GiveToUnprivilegedUser(const std::string& path) {
    if (geteuid() != 0) return;
    std::error_code ignored;
    [[maybe_unused]] int changed = chown(path.c_str(), kUnprivilegedUserId, kUnprivilegedGroupId);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
        changed = lchown(entry.path().c_str(), kUnprivilegedUserId, kUnprivilegedGroupId);
    }
}

std::string WhyAnUnprivilegedChildCanWrite(const std::string& path) {
    ChildResult result =
        RunInChild([&path] { return access(path.c_str(), W_OK) == 0 ? 0 : 1; }, true);
    if (result.exitCode == kCannotDropPrivileges) return "cannot run a child as the user nobody";
    if (result.exitCode == 0) return path + " is still writable after chmod";
    return "";
}

ScopedMode::ScopedMode(std::string modePath, unsigned mode) : path(std::move(modePath)) {
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

ScopedMode::~ScopedMode() {
    chmod(path.c_str(), 0755);
}

ChildResult RunShellInChild(const std::string& commandLine, bool isUnprivileged) {
    return RunInChild(
        [&commandLine] {
            execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        isUnprivileged);
}

HoldingChild::HoldingChild(const std::function<bool()>& take,
                           std::optional<int> holdMilliseconds,
                           const std::function<void()>& letGo) {
    int reportFds[2];
    int commandFds[2];
    if (pipe(reportFds) != 0) return;
    if (pipe(commandFds) != 0) {
        close(reportFds[0]);
        close(reportFds[1]);
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(reportFds[0]);
        close(commandFds[1]);
        char isTaken = take() ? 1 : 0;
        if (write(reportFds[1], &isTaken, 1) != 1) _exit(2);
        if (holdMilliseconds) {
            usleep(static_cast<useconds_t>(*holdMilliseconds) * 1000);
        } else {
            // Until the parent closes its end.
            char unused;
            while (read(commandFds[0], &unused, 1) > 0) {
            }
        }
        if (letGo) letGo();
        _exit(0);
    }
    close(reportFds[1]);
    close(commandFds[0]);
    commandFd = commandFds[1];
    char isTaken = 0;
    isHolding = pid > 0 && read(reportFds[0], &isTaken, 1) == 1 && isTaken == 1;
    close(reportFds[0]);
}

HoldingChild::~HoldingChild() { Kill(); }

void HoldingChild::Release() {
    if (commandFd >= 0) close(commandFd);
    commandFd = -1;
    WaitUntilEnded();
}

void HoldingChild::Kill() {
    if (pid > 0) kill(pid, SIGKILL);
    WaitUntilEnded();
}

void HoldingChild::WaitUntilEnded() {
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = -1;
    if (commandFd >= 0) close(commandFd);
    commandFd = -1;
}

}  // namespace Testing
