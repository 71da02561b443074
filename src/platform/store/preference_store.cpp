#include "platform/store/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_file.h"

namespace Platform {
namespace {

using PreferenceFile::OpenAttempt;
using PreferenceFile::OpenFailure;

constexpr const char* kCategory = "prefs";
// Between tries at a locked store, on top of SQLite's own wait inside each try.
constexpr auto kBusyRetryPause = std::chrono::milliseconds(50);

// Tries again while another program keeps the file locked, until `patienceMilliseconds` have
// passed.
std::unique_ptr<OpenAttempt> OpenPatiently(const std::string& path, PreferenceAccess access,
                                           int patienceMilliseconds) {
    auto giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMilliseconds);
    for (bool isFirstTry = true;; isFirstTry = false) {
        auto attempt = std::make_unique<OpenAttempt>();
        PreferenceFile::OpenFile(path, access, *attempt);
        if (attempt->failure != OpenFailure::Busy || std::chrono::steady_clock::now() >= giveUpAt) {
            return attempt;
        }
        if (isFirstTry && access == PreferenceAccess::ReadWrite) {
            LOG_WARNING(kCategory, path + " is locked by another program (" + attempt->reason +
                                       "); waiting for it");
        }
        std::this_thread::sleep_for(kBusyRetryPause);
    }
}

std::string DescribeFailure(const std::string& path, const OpenAttempt& attempt) {
    switch (attempt.failure) {
        case OpenFailure::Broken:
            return path + " is damaged (" + attempt.reason + ")";
        case OpenFailure::Busy:
            return path + " stayed locked by another program (" + attempt.reason + ")";
        case OpenFailure::ReadOnly:
            return PreferenceFile::ReadOnlyCause(
                path, path + " cannot be written (" + attempt.reason + ")");
        default:
            return "cannot open " + path + " (" + attempt.reason + ")";
    }
}

// Binds without copying; the caller resets the statement before the view dies.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have a null data(), which SQLite would store as NULL rather than "".
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* upsertStatement, std::string_view key, const PreferenceValue& value) {
    BindText(upsertStatement, 1, key);
    if (value.kind == PreferenceKind::Int) {
        sqlite3_bind_int(upsertStatement, 2, value.intValue);
        sqlite3_bind_null(upsertStatement, 3);
    } else {
        sqlite3_bind_null(upsertStatement, 2);
        BindText(upsertStatement, 3, value.stringValue);
    }
}

// One autocommit step: its own transaction, committed when it returns.
int Step(sqlite3_stmt* statement) {
    int resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    // The bound views belong to the caller and die when it returns.
    sqlite3_clear_bindings(statement);
    return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& dataDir,
                                                       const PreferenceOpenOptions& options) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string path = (std::filesystem::path(dataDir) / PreferenceFile::kFileName).string();
    int patience = options.busyPatienceMilliseconds;
    std::error_code error;

    if (options.access == PreferenceAccess::ReadOnly) {
        store->filePath = path;
        bool isThere = std::filesystem::exists(path, error);
        if (error) {
            store->problem = "cannot read " + path + ": " + error.message();
            return store;
        }
        // Nothing stored yet, also when there is no data dir.
        if (!isThere) return store;
        auto attempt = OpenPatiently(path, PreferenceAccess::ReadOnly, patience);
        if (attempt->failure == OpenFailure::None) {
            store->values = std::move(attempt->values);
        } else {
            store->problem = DescribeFailure(path, *attempt);
            if (attempt->failure == OpenFailure::Broken) {
                store->problem +=
                    "; nothing was changed: the game's next start moves it aside and starts on "
                    "defaults";
            }
        }
        return store;
    }

    // The store then keeps what it has for this run only.
    auto runOnly = [&store](std::string why) {
        LOG_ERROR(kCategory, why + "; preferences will last for this run only");
        store->problem = std::move(why);
        return std::move(store);
    };
    std::filesystem::create_directories(dataDir, error);
    if (error) return runOnly("cannot create the data dir " + dataDir + ": " + error.message());
    store->filePath = path;
    std::string readOnlyCause = PreferenceFile::ReadOnlyCause(path, "");
    std::unique_ptr<OpenAttempt> attempt;
    if (readOnlyCause.empty()) {
        attempt = OpenPatiently(path, PreferenceAccess::ReadWrite, patience);
        if (attempt->failure == OpenFailure::Broken) {
            std::string movedTo;
            if (!PreferenceFile::SetAside(path, movedTo, error)) {
                return runOnly(path + " is unreadable (" + attempt->reason +
                               ") and cannot be moved aside: " + error.message());
            }
            LOG_WARNING(kCategory, path + " is unreadable (" + attempt->reason + "); moved it to " +
                                       movedTo + " and started with empty preferences");
            store->setAsidePath = movedTo;
            attempt = OpenPatiently(path, PreferenceAccess::ReadWrite, patience);
        }
        if (attempt->failure == OpenFailure::ReadOnly) {
            readOnlyCause = DescribeFailure(path, *attempt);
        } else if (attempt->failure != OpenFailure::None) {
            return runOnly(DescribeFailure(path, *attempt));
        }
    }
    if (!readOnlyCause.empty()) {
        // The player still sees the progress the file holds; only this run's changes are lost.
        if (std::filesystem::exists(path, error)) {
            attempt = OpenPatiently(path, PreferenceAccess::ReadOnly, patience);
            if (attempt->failure != OpenFailure::None) {
                return runOnly(readOnlyCause + ", and " + DescribeFailure(path, *attempt));
            }
            store->values = std::move(attempt->values);
        }
        return runOnly(readOnlyCause);
    }
    store->values = std::move(attempt->values);
    store->database = std::exchange(attempt->database, nullptr);
    store->upsertStatement = std::exchange(attempt->upsertStatement, nullptr);
    store->deleteStatement = std::exchange(attempt->deleteStatement, nullptr);
    store->deleteAllStatement = std::exchange(attempt->deleteAllStatement, nullptr);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() {
    if (PlayerPrefs::InstalledStore() == this) {
        LOG_ERROR(kCategory, "preference store destroyed while installed; uninstalling it");
        PlayerPrefs::Install(nullptr);
    }
    if (HasUnsavedChanges() && !SaveUnsaved(PreferenceFile::kBusyTimeoutMilliseconds)) {
        size_t count = unsavedKeys.size() + (isDeleteAllUnsaved ? 1 : 0);
        LOG_ERROR(kCategory, "could not save the last changes to " + filePath + " (" +
                                 std::to_string(count) + " kept in memory); they are lost");
    }
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    // The last connection to close checkpoints the WAL into the file and removes it.
    sqlite3_close(database);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = values.find(key);
    if (found == values.end() || found->second.kind != PreferenceKind::Int) return defaultValue;
    return found->second.intValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values.find(key);
    if (found == values.end() || found->second.kind != PreferenceKind::String) {
        return std::string(defaultValue);
    }
    return found->second.stringValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second.kind;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    auto found = values.find(key);
    if (found == values.end()) found = values.emplace(std::string(key), PreferenceValue{}).first;
    found->second = PreferenceValue{PreferenceKind::Int, value, {}};
    if (database == nullptr) return false;
    BindValue(upsertStatement, key, found->second);
    return Execute(upsertStatement, "saving", &key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto found = values.find(key);
    if (found == values.end()) found = values.emplace(std::string(key), PreferenceValue{}).first;
    found->second = PreferenceValue{PreferenceKind::String, 0, std::string(value)};
    if (database == nullptr) return false;
    BindValue(upsertStatement, key, found->second);
    return Execute(upsertStatement, "saving", &key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) values.erase(found);
    if (database == nullptr) return false;
    BindText(deleteStatement, 1, key);
    return Execute(deleteStatement, "deleting", &key);
}

bool PreferenceStore::DeleteAll() {
    values.clear();
    if (database == nullptr) return false;
    return Execute(deleteAllStatement, "deleting every key", nullptr);
}

bool PreferenceStore::Save() {
    if (database == nullptr) return false;
    return !HasUnsavedChanges() || SaveUnsaved(PreferenceFile::kBusyTimeoutMilliseconds);
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({key, value});
    return entries;
}

bool PreferenceStore::Execute(sqlite3_stmt* statement, const char* action,
                              const std::string_view* key) {
    bool hasEarlierChanges = HasUnsavedChanges();
    if (!hasEarlierChanges) {
        int resultCode = Step(statement);
        if (resultCode == SQLITE_OK) {
            isFailingWrites = false;
            return true;
        }
        std::string what(action);
        if (key != nullptr) what += " \"" + std::string(*key) + "\"";
        ReportWriteFailure(resultCode, what);
    } else {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (key != nullptr) {
        unsavedKeys.emplace(*key);
    } else {
        // Only deleting every key has no key, and it makes every earlier kept change moot.
        isDeleteAllUnsaved = true;
        unsavedKeys.clear();
    }
    // The file failed moments ago, so the game does not wait for it again: this change goes
    // after the earlier ones in one transaction, or stays kept with them.
    return hasEarlierChanges && SaveUnsaved(0);
}

bool PreferenceStore::SaveUnsaved(int busyMilliseconds) {
    sqlite3_busy_timeout(database, busyMilliseconds);
    int resultCode = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool isInTransaction = resultCode == SQLITE_OK;
    if (resultCode == SQLITE_OK && isDeleteAllUnsaved) resultCode = Step(deleteAllStatement);
    for (const std::string& key : unsavedKeys) {
        if (resultCode != SQLITE_OK) break;
        auto found = values.find(key);
        if (found != values.end()) {
            BindValue(upsertStatement, key, found->second);
            resultCode = Step(upsertStatement);
        } else {
            BindText(deleteStatement, 1, key);
            resultCode = Step(deleteStatement);
        }
    }
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(database, PreferenceFile::kBusyTimeoutMilliseconds);
    if (resultCode != SQLITE_OK) {
        ReportWriteFailure(resultCode, "saving the changes kept in memory");
        if (isInTransaction) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (isFailingWrites) {
        LOG_INFO(kCategory, "saved the changes kept in memory to " + filePath);
    }
    unsavedKeys.clear();
    isDeleteAllUnsaved = false;
    isFailingWrites = false;
    return true;
}

void PreferenceStore::ReportWriteFailure(int resultCode, const std::string& what) {
    if (isFailingWrites) return;
    isFailingWrites = true;
    std::string why = sqlite3_errmsg(database);
    if ((resultCode & 0xff) == SQLITE_READONLY) {
        why = PreferenceFile::ReadOnlyCause(filePath, why);
    }
    LOG_ERROR(kCategory, what + " failed: " + why +
                             "; the change is kept in memory and saved with a later one");
}

}  // namespace Platform
