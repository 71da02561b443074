#include "platform/store/preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/store/player_prefs.h"

namespace Platform {
namespace {

constexpr const char* kCategory = "prefs";
constexpr const char* kFileName = "prefs.sqlite3";
constexpr int kSchemaVersion = 1;
// Long enough to ride out the `brolt prefs` command writing while the game runs.
constexpr int kBusyTimeoutMilliseconds = 2000;
// SQLite's own side files; a stale one beside a fresh store would be replayed into it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Exactly one of the two value columns is set; which one is the key's kind.
constexpr const char* kCreateSchemaSql =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kSelectAllSql = "SELECT key, int_value, text_value FROM prefs";

enum class OpenFailure {
    None,
    // The file is there but is not a store we can read: set it aside.
    Broken,
    // The file may be fine but cannot be used now (locked, read-only, I/O error): leave it.
    Unavailable,
};

OpenFailure FailureOf(int resultCode) {
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenFailure::Broken
                                                                 : OpenFailure::Unavailable;
}

// One try at opening the file; owns what it opened until the store adopts it.
struct OpenAttempt {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    sqlite3* database = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::map<std::string, PreferenceValue, std::less<>> values;

    OpenAttempt() = default;
    OpenAttempt(const OpenAttempt&) = delete;
    OpenAttempt& operator=(const OpenAttempt&) = delete;
    ~OpenAttempt() { Close(); }

    bool Fail(OpenFailure kind, std::string why) {
        failure = kind;
        reason = std::move(why);
        return false;
    }
    bool FailWithCode(int resultCode, std::string_view action) {
        std::string why(action);
        why += ": ";
        why += database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode);
        return Fail(FailureOf(resultCode), std::move(why));
    }
    void Close() {
        sqlite3_finalize(upsertStatement);
        sqlite3_finalize(deleteStatement);
        sqlite3_finalize(deleteAllStatement);
        upsertStatement = deleteStatement = deleteAllStatement = nullptr;
        if (database != nullptr && failure == OpenFailure::Broken) {
            // Closing must not checkpoint a WAL into a file that is about to be set aside.
            sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        sqlite3_close(database);
        database = nullptr;
    }
};

// Runs `sql` and hands back the first column of its first row (empty when there is none).
int QueryText(sqlite3* database, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) return resultCode;
    text.clear();
    resultCode = sqlite3_step(statement);
    if (resultCode == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        if (column != nullptr) text = reinterpret_cast<const char*>(column);
        resultCode = SQLITE_OK;
    } else if (resultCode == SQLITE_DONE) {
        resultCode = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return resultCode;
}

// Runs only once the file is known to be ours: switching the journal rewrites the header, and a
// file that gets set aside should stay byte for byte as it was found.
bool UseWriteAheadLog(OpenAttempt& attempt) {
    std::string mode;
    int resultCode = QueryText(attempt.database, "PRAGMA journal_mode = WAL", mode);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "configuring the file");
    if (mode != "wal") {
        LOG_WARNING(kCategory, "WAL journal unavailable, using \"" + mode + "\"");
    }
    // NORMAL is enough for a killed process: a commit has handed its WAL frames to the OS with
    // write() before it returns, and the OS keeps them when the process dies. Only a power cut
    // before the next checkpoint's fsync can roll back the latest commits, and never corrupts
    // the file. FULL would add an fsync to every set, and the game sets on every kill.
    std::string unused;
    resultCode = QueryText(attempt.database, "PRAGMA synchronous = NORMAL", unused);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "configuring the file");
    return true;
}

bool CheckIntegrity(OpenAttempt& attempt) {
    // The first statement that reads the file: one that is not a database fails here. A
    // truncated store often still opens; only a walk of its pages shows what is missing. The
    // store is a few pages, so this costs little at boot.
    std::string verdict;
    int resultCode = QueryText(attempt.database, "PRAGMA quick_check", verdict);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "checking the file");
    if (verdict != "ok") return attempt.Fail(OpenFailure::Broken, "damaged: " + verdict);
    return true;
}

bool EnsureSchema(OpenAttempt& attempt) {
    sqlite3* database = attempt.database;
    // IMMEDIATE so that two processes creating the store at once cannot both create it.
    int resultCode = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "locking the file");
    std::string version;
    std::string objectCount;
    resultCode = QueryText(database, "PRAGMA user_version", version);
    if (resultCode == SQLITE_OK) {
        resultCode = QueryText(database, "SELECT count(*) FROM sqlite_schema", objectCount);
    }
    bool isSound = resultCode == SQLITE_OK;
    if (!isSound) {
        attempt.FailWithCode(resultCode, "reading the schema");
    } else if (version == "0" && objectCount == "0") {
        std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        resultCode = sqlite3_exec(database, kCreateSchemaSql, nullptr, nullptr, nullptr);
        if (resultCode == SQLITE_OK) {
            resultCode = sqlite3_exec(database, setVersion.c_str(), nullptr, nullptr, nullptr);
        }
        isSound = resultCode == SQLITE_OK || attempt.FailWithCode(resultCode, "creating the store");
    } else if (version != std::to_string(kSchemaVersion)) {
        isSound =
            attempt.Fail(OpenFailure::Broken, version == "0" ? "not a preference store"
                                                             : "unknown store version " + version);
    }
    if (isSound) {
        resultCode = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "creating the store");
        return true;
    }
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool PrepareStatements(OpenAttempt& attempt) {
    std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsertSql, &attempt.upsertStatement},
        {kDeleteSql, &attempt.deleteStatement},
        {kDeleteAllSql, &attempt.deleteAllStatement},
    };
    for (auto& [sql, statement] : statements) {
        int resultCode = sqlite3_prepare_v3(attempt.database, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                            statement, nullptr);
        // A table of the right version but the wrong columns is someone else's file.
        if ((resultCode & 0xff) == SQLITE_ERROR) {
            return attempt.Fail(OpenFailure::Broken,
                                std::string("wrong schema: ") + sqlite3_errmsg(attempt.database));
        }
        if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "preparing");
    }
    return true;
}

bool LoadValues(OpenAttempt& attempt) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(attempt.database, kSelectAllSql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "reading values");
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        PreferenceValue value;
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
            sqlite3_int64 number = sqlite3_column_int64(statement, 1);
            if (number < INT_MIN || number > INT_MAX) {
                LOG_WARNING(kCategory, "ignoring out-of-range int under \"" + key + "\"");
                continue;
            }
            value.intValue = static_cast<int>(number);
        } else if (sqlite3_column_type(statement, 2) == SQLITE_TEXT) {
            value.kind = PreferenceKind::String;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            value.stringValue.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
        } else {
            // Only another program can write such a row; the game reads the key's default.
            LOG_WARNING(kCategory, "ignoring a value of unknown type under \"" + key + "\"");
            continue;
        }
        attempt.values.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(statement);
    if (resultCode != SQLITE_DONE) return attempt.FailWithCode(resultCode, "reading values");
    return true;
}

void OpenFile(const std::string& path, OpenAttempt& attempt) {
    int resultCode = sqlite3_open_v2(path.c_str(), &attempt.database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode != SQLITE_OK) {
        attempt.FailWithCode(resultCode, "opening");
        return;
    }
    sqlite3_extended_result_codes(attempt.database, 1);
    sqlite3_busy_timeout(attempt.database, kBusyTimeoutMilliseconds);
    if (CheckIntegrity(attempt) && EnsureSchema(attempt) && PrepareStatements(attempt) &&
        LoadValues(attempt) && UseWriteAheadLog(attempt)) {
        return;
    }
    attempt.Close();
}

std::string UtcStamp(int64_t utcMillis) {
    std::time_t seconds = static_cast<std::time_t>(utcMillis / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

bool AnyFileExists(const std::string& base) {
    std::error_code ignored;
    if (std::filesystem::exists(base, ignored)) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (std::filesystem::exists(base + suffix, ignored)) return true;
    }
    return false;
}

// Moves the store file and its side files to an unused "<path>.broken-<stamp>" name. Nothing is
// deleted: the player's data may still be recoverable by hand.
bool SetAside(const std::string& path, std::string& movedTo, std::error_code& error) {
    std::string stem = path + ".broken-" + UtcStamp(Clock::Current().NowUtcMillis());
    movedTo = stem;
    for (int copy = 2; AnyFileExists(movedTo); ++copy) movedTo = stem + "-" + std::to_string(copy);
    std::filesystem::rename(path, movedTo, error);
    if (error) return false;
    for (const char* suffix : kSideFileSuffixes) {
        std::error_code ignored;
        if (!std::filesystem::exists(path + suffix, ignored)) continue;
        std::filesystem::rename(path + suffix, movedTo + suffix, error);
        if (error) return false;
    }
    return true;
}

// Binds without copying; the caller resets the statement before the view dies.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have a null data(), which SQLite would store as NULL rather than "".
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void LogRunOnly(const std::string& why) {
    LOG_ERROR(kCategory, why + "; preferences will last for this run only");
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        LogRunOnly("cannot create the data dir " + dataDir + ": " + error.message());
        return OpenInMemory();
    }
    std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    auto attempt = std::make_unique<OpenAttempt>();
    OpenFile(path, *attempt);
    if (attempt->failure == OpenFailure::Broken) {
        std::string movedTo;
        if (!SetAside(path, movedTo, error)) {
            LogRunOnly(path + " is unreadable (" + attempt->reason +
                       ") and cannot be moved aside: " + error.message());
            return OpenInMemory();
        }
        LOG_WARNING(kCategory, path + " is unreadable (" + attempt->reason + "); moved it to " +
                                   movedTo + " and started with empty preferences");
        attempt = std::make_unique<OpenAttempt>();
        OpenFile(path, *attempt);
    }
    if (attempt->failure != OpenFailure::None) {
        LogRunOnly("cannot open " + path + " (" + attempt->reason + ")");
        return OpenInMemory();
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->filePath = std::move(path);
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
    BindText(upsertStatement, 1, key);
    sqlite3_bind_int(upsertStatement, 2, value);
    sqlite3_bind_null(upsertStatement, 3);
    return Execute(upsertStatement, "saving", &key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto found = values.find(key);
    if (found == values.end()) found = values.emplace(std::string(key), PreferenceValue{}).first;
    found->second = PreferenceValue{PreferenceKind::String, 0, std::string(value)};
    if (database == nullptr) return false;
    BindText(upsertStatement, 1, key);
    sqlite3_bind_null(upsertStatement, 2);
    BindText(upsertStatement, 3, value);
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

void PreferenceStore::Save() {}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({key, value});
    return entries;
}

bool PreferenceStore::Execute(sqlite3_stmt* statement, const char* action,
                              const std::string_view* key) {
    // Autocommit: the step is its own transaction, committed when it returns.
    int resultCode = sqlite3_step(statement);
    if (resultCode == SQLITE_DONE) {
        isFailingWrites = false;
    } else if (!isFailingWrites) {
        std::string what(action);
        if (key != nullptr) what += " \"" + std::string(*key) + "\"";
        LOG_ERROR(kCategory, what + " failed: " + sqlite3_errmsg(database) +
                                 "; the change holds for this run only");
        isFailingWrites = true;
    }
    sqlite3_reset(statement);
    // The bound views belong to the caller and die when it returns.
    sqlite3_clear_bindings(statement);
    return resultCode == SQLITE_DONE;
}

}  // namespace Platform
