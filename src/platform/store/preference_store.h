#pragma once

#include <map>
#include <memory>
#include <optional>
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

/// The device's key-value preference store: ints and strings per key in `prefs.sqlite3` under a
/// data dir. Reads come from memory; every change is committed before the call returns, so a
/// killed process loses nothing that was set. Setting an int over a string (or the reverse)
/// replaces it, and reading a key as the kind it does not hold gives the default, as the engine's
/// store does. Main thread only; one process should own the file at a time.
class PreferenceStore {
public:
    /// Opens or creates `<dataDir>/prefs.sqlite3`, creating the dir. Never fails: a file that is
    /// not a readable store is moved aside to `prefs.sqlite3.broken-<UTC time>` and replaced by
    /// an empty one; when no file can be used at all, the store lives in memory (IsPersistent()
    /// is false). Both cases are logged under "prefs".
    static std::unique_ptr<PreferenceStore> Open(const std::string& dataDir);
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
    /// in-memory store, a full disk) the change still holds for this run; failures are logged.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Kept for callers that ask for an explicit save; every change is already on disk.
    void Save();

    /// Every key with its value, in byte order of the keys.
    std::vector<PreferenceEntry> Entries() const;

    /// False for an in-memory store: nothing survives the run.
    bool IsPersistent() const;
    /// The store file, or empty for an in-memory store.
    const std::string& FilePath() const;

private:
    PreferenceStore() = default;
    // `key` is only for the log line; null when the change has no single key.
    bool Execute(sqlite3_stmt* statement, const char* action, const std::string_view* key);

    std::string filePath;
    sqlite3* database = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    // Only the first of a run of failed writes is logged; a success re-arms it.
    bool isFailingWrites = false;
    std::map<std::string, PreferenceValue, std::less<>> values;
};

inline bool PreferenceStore::IsPersistent() const {
    return database != nullptr;
}
inline const std::string& PreferenceStore::FilePath() const {
    return filePath;
}

}  // namespace Platform
