#pragma once

#include <memory>
#include <string>

namespace Platform {

/// Ownership of a data dir by one process: an exclusive lock on `<dataDir>/brolt.lock` that the
/// system drops when the process ends in any way, kill -9 included. The game holds it for its
/// whole run and `brolt prefs set|clear` for their edit, so only one of them writes the store at
/// a time; readers need no lock. Not inherited by programs the holder starts.
class DataDirLock {
public:
    enum class Outcome {
        /// This process owns the data dir until the lock is destroyed.
        Held,
        /// Another process owns it.
        HeldByAnother,
        /// No lock file can be made (a read-only data dir): nobody can write the store there.
        Unavailable,
    };

    /// Never blocks. Creates the data dir's lock file when it is missing, not the data dir.
    static std::unique_ptr<DataDirLock> Acquire(const std::string& dataDir);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    Outcome Result() const;
    bool IsHeld() const;
    /// The process that holds the lock as it wrote itself into the file; 0 when unknown.
    long OwnerProcessId() const;
    /// Why the lock is Unavailable, for a log line; empty otherwise.
    const std::string& Problem() const;
    const std::string& FilePath() const;

private:
    DataDirLock() = default;

    Outcome result = Outcome::Unavailable;
    int fileDescriptor = -1;
    long ownerProcessId = 0;
    std::string problem;
    std::string filePath;
};

inline DataDirLock::Outcome DataDirLock::Result() const {
    return result;
}
inline bool DataDirLock::IsHeld() const {
    return result == Outcome::Held;
}
inline long DataDirLock::OwnerProcessId() const {
    return ownerProcessId;
}
inline const std::string& DataDirLock::Problem() const {
    return problem;
}
inline const std::string& DataDirLock::FilePath() const {
    return filePath;
}

}  // namespace Platform
