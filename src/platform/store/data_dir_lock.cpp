#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace Platform {
namespace {

constexpr const char* kLockFileName = "brolt.lock";

long ReadProcessId(int fileDescriptor) {
    char text[32] = {};
    ssize_t count = pread(fileDescriptor, text, sizeof text - 1, 0);
    if (count <= 0) return 0;
    return std::strtol(text, nullptr, 10);
}

void WriteProcessId(int fileDescriptor) {
    std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    // Only a help for the "already running" message: a failure changes nothing.
    if (ftruncate(fileDescriptor, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fileDescriptor, text.data(), text.size(), 0);
    }
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& dataDir) {
    std::unique_ptr<DataDirLock> lock(new DataDirLock());
    lock->filePath = (std::filesystem::path(dataDir) / kLockFileName).string();
    const char* path = lock->filePath.c_str();
    int fileDescriptor = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool isWritable = fileDescriptor >= 0;
    // A read-only data dir may still hold the lock file of a game that runs on it.
    if (!isWritable) fileDescriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (fileDescriptor < 0) {
        lock->problem = "cannot create " + lock->filePath + ": " + std::strerror(errno);
        return lock;
    }
    if (flock(fileDescriptor, LOCK_EX | LOCK_NB) != 0) {
        int lockError = errno;
        if (lockError == EWOULDBLOCK) {
            lock->result = Outcome::HeldByAnother;
            lock->ownerProcessId = ReadProcessId(fileDescriptor);
        } else {
            lock->problem = "cannot lock " + lock->filePath + ": " + std::strerror(lockError);
        }
        close(fileDescriptor);
        return lock;
    }
    lock->result = Outcome::Held;
    lock->fileDescriptor = fileDescriptor;
    lock->ownerProcessId = static_cast<long>(getpid());
    if (isWritable) WriteProcessId(fileDescriptor);
    return lock;
}

DataDirLock::~DataDirLock() {
    // Closing drops the lock; the file stays for the next owner.
    if (fileDescriptor >= 0) close(fileDescriptor);
}

}  // namespace Platform
