#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

enum class PreferenceKind { Int, String };

/// What one key holds. A key holds one value of one kind at a time.
struct PreferenceValue {
    PreferenceKind kind = PreferenceKind::Int;
    int intValue = 0;
    std::string stringValue;
};

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

/// How Open may treat the store's files.
enum class PreferenceAccess {
    /// The game and `brolt prefs set|clear`: creates the store and sets a damaged one aside.
    ReadWrite,
    /// Inspection: creates, moves and writes nothing and takes no write lock, so it works while
    /// the game runs. The values are read once; a store that cannot be read is reported through
    /// Problem() and holds nothing. Nothing is logged: the caller tells the user.
    ReadOnly,
};

struct PreferenceOpenOptions {
    PreferenceAccess access = PreferenceAccess::ReadWrite;
    /// How long a store that another program keeps locked is waited for before giving up.
    int busyPatienceMilliseconds = 10000;
};

/// The device's key-value preference store: ints and strings per key in `prefs.sqlite3` under a
/// data dir. Reads come from memory; every change is committed before the call returns, so a
/// killed process loses nothing that was set. Setting an int over a string (or the reverse)
/// replaces it, and reading a key as the kind it does not hold gives the default, as the engine's
/// store does. Main thread only. Memory is not refreshed from the file, so one process should
/// write it at a time: DataDirLock is how the game and the prefs command make sure.
class PreferenceStore {
public:
    /// Opens `<dataDir>/prefs.sqlite3`. ReadWrite creates the dir and the file and never fails:
    /// a file that is not a readable store is moved aside to `prefs.sqlite3.broken-<UTC time>`
    /// and replaced by an empty one; a read-only data dir or store file gives its values with
    /// changes for this run only; when no file can be used at all the store lives in memory.
    /// SetAsidePath() names the moved file; in the other cases IsPersistent() is false and
    /// Problem() says why. Each case is logged under "prefs". A store that another program
    /// keeps locked is waited for (options.busyPatienceMilliseconds).
    static std::unique_ptr<PreferenceStore> Open(const std::string& dataDir,
                                                 const PreferenceOpenOptions& options = {});
    /// A store that keeps values for this run only.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    /// Empty when the key is absent.
    std::optional<PreferenceKind> KindOf(std::string_view key) const;

    /// The setters and deletes return whether the change reached the file. On false (an
    /// in-memory store, a locked or full file) the change still holds in memory; a file store
    /// keeps it and saves it with the next change that gets through, at Save() or on
    /// destruction. The first failure of a run is logged, and so is a change that is lost.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Saves the changes kept after a failed write, waiting for a locked file as a write does.
    /// True when nothing is left unsaved.
    bool Save();
    bool HasUnsavedChanges() const;

    /// Every key with its value, in byte order of the keys.
    std::vector<PreferenceEntry> Entries() const;

    /// False for an in-memory store: nothing survives the run.
    bool IsPersistent() const;
    /// The store file; empty for OpenInMemory or a data dir that could not be made.
    const std::string& FilePath() const;
    /// Why the store is not what Open was asked for (damaged, read-only, locked, unusable), as
    /// one line for the user; empty when it is.
    const std::string& Problem() const;
    /// Where this Open moved a damaged store, or empty.
    const std::string& SetAsidePath() const;

private:
    PreferenceStore() = default;
    // `key` is only for the log line; null when the change has no single key.
    bool Execute(sqlite3_stmt* statement, const char* action, const std::string_view* key);
    // Writes every kept change in one transaction, waiting at most `busyMilliseconds`.
    bool SaveUnsaved(int busyMilliseconds);
    void ReportWriteFailure(int resultCode, const std::string& what);

    std::string filePath;
    std::string problem;
    std::string setAsidePath;
    sqlite3* database = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    // Only the first of a run of failed writes is logged; a success re-arms it.
    bool isFailingWrites = false;
    // Changes in memory that have not reached the file: keys to write (or delete, when absent
    // from `values`), after a delete of every row when `isDeleteAllUnsaved`.
    std::set<std::string, std::less<>> unsavedKeys;
    bool isDeleteAllUnsaved = false;
    std::map<std::string, PreferenceValue, std::less<>> values;
};

inline bool PreferenceStore::IsPersistent() const {
    return database != nullptr;
}
inline const std::string& PreferenceStore::FilePath() const {
    return filePath;
}
inline const std::string& PreferenceStore::Problem() const {
    return problem;
}
inline const std::string& PreferenceStore::SetAsidePath() const {
    return setAsidePath;
}
inline bool PreferenceStore::HasUnsavedChanges() const {
    return isDeleteAllUnsaved || !unsavedKeys.empty();
}

}  // namespace Platform
