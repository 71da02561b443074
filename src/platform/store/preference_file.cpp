#include "platform/store/preference_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace Platform::PreferenceFile {
namespace {

constexpr const char* kCategory = "prefs";
constexpr int kSchemaVersion = 1;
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

OpenFailure FailureOf(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenFailure::Broken;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Busy;
        case SQLITE_READONLY:
            return OpenFailure::ReadOnly;
        default:
            return OpenFailure::Unavailable;
    }
}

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

// Plain reads, no transaction: a store that exists is opened without a write lock, so a
// writer elsewhere does not hold it up.
bool ReadSchema(OpenAttempt& attempt, bool& isEmpty) {
    std::string version;
    std::string objectCount;
    int resultCode = QueryText(attempt.database, "PRAGMA user_version", version);
    if (resultCode == SQLITE_OK) {
        resultCode = QueryText(attempt.database, "SELECT count(*) FROM sqlite_schema", objectCount);
    }
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "reading the schema");
    isEmpty = version == "0" && objectCount == "0";
    if (isEmpty || version == std::to_string(kSchemaVersion)) return true;
    return attempt.Fail(OpenFailure::Broken, version == "0" ? "not a preference store"
                                                            : "unknown store version " + version);
}

bool EnsureSchema(OpenAttempt& attempt) {
    sqlite3* database = attempt.database;
    bool isEmpty = false;
    if (!ReadSchema(attempt, isEmpty)) return false;
    if (!isEmpty) return true;
    // IMMEDIATE, and a second look inside it, so that two processes creating the store at once
    // cannot both create it.
    int resultCode = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "locking the file");
    bool isSound = ReadSchema(attempt, isEmpty);
    if (isSound && isEmpty) {
        std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        resultCode = sqlite3_exec(database, kCreateSchemaSql, nullptr, nullptr, nullptr);
        if (resultCode == SQLITE_OK) {
            resultCode = sqlite3_exec(database, setVersion.c_str(), nullptr, nullptr, nullptr);
        }
        isSound = resultCode == SQLITE_OK || attempt.FailWithCode(resultCode, "creating the store");
    }
    if (isSound) {
        resultCode = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        if (resultCode != SQLITE_OK) return attempt.FailWithCode(resultCode, "creating the store");
        return true;
    }
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// A table of the right version but the wrong columns is someone else's file.
bool FailPrepare(OpenAttempt& attempt, int resultCode, std::string_view action) {
    if ((resultCode & 0xff) == SQLITE_ERROR) {
        return attempt.Fail(OpenFailure::Broken,
                            std::string("wrong schema: ") + sqlite3_errmsg(attempt.database));
    }
    return attempt.FailWithCode(resultCode, action);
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
        if (resultCode != SQLITE_OK) return FailPrepare(attempt, resultCode, "preparing");
    }
    return true;
}

bool LoadValues(OpenAttempt& attempt) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(attempt.database, kSelectAllSql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) return FailPrepare(attempt, resultCode, "reading values");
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

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::string DirOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// A "file:" URI for `path`: every byte outside the plain set is escaped, so that no character
// of the data dir's name can be read as a URI query.
std::string FileUri(const std::string& path) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char byte : path) {
        bool isPlain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' || byte == '_' ||
                       byte == '.' || byte == '~';
        if (isPlain) {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += kHexDigits[byte >> 4];
            uri += kHexDigits[byte & 0xf];
        }
    }
    return uri;
}

void OpenForWriting(const std::string& path, OpenAttempt& attempt) {
    int resultCode = sqlite3_open_v2(path.c_str(), &attempt.database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode != SQLITE_OK) {
        attempt.FailWithCode(resultCode, "opening");
        return;
    }
    sqlite3_extended_result_codes(attempt.database, 1);
    sqlite3_busy_timeout(attempt.database, kBusyTimeoutMilliseconds);
    // SQLite quietly falls back to reading a file it may not write.
    if (sqlite3_db_readonly(attempt.database, "main") == 1) {
        attempt.Fail(OpenFailure::ReadOnly, "the file cannot be written");
    } else if (CheckIntegrity(attempt) && EnsureSchema(attempt) && PrepareStatements(attempt) &&
               LoadValues(attempt) && UseWriteAheadLog(attempt)) {
        return;
    }
    attempt.Close();
}

void OpenForReading(const std::string& path, OpenAttempt& attempt) {
    bool hadWriteAheadLog = Exists(path + "-wal");
    attempt.isInspection = true;
    attempt.isKeepingWriteAheadLog = hadWriteAheadLog;
    bool canWrite = IsWritable(DirOf(path)) && IsWritable(path);
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (canWrite) {
        // A reading connection makes the side files of a WAL store and cannot remove them; one
        // that may write removes them on close, as the game does. It never writes a row.
        flags = SQLITE_OPEN_READWRITE;
    } else if (!hadWriteAheadLog) {
        // Nobody can write a file that no one may change without a log beside it, and SQLite
        // cannot read a WAL store without making one: read the file as it stands.
        name = FileUri(path) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int resultCode = sqlite3_open_v2(name.c_str(), &attempt.database, flags, nullptr);
    if (resultCode != SQLITE_OK) {
        attempt.FailWithCode(resultCode, "opening");
        attempt.Close();
        return;
    }
    sqlite3_extended_result_codes(attempt.database, 1);
    sqlite3_busy_timeout(attempt.database, kBusyTimeoutMilliseconds);
    std::string unused;
    resultCode = QueryText(attempt.database, "PRAGMA query_only = ON", unused);
    bool isEmpty = false;
    if (resultCode != SQLITE_OK) {
        attempt.FailWithCode(resultCode, "configuring the file");
    } else if (CheckIntegrity(attempt) && ReadSchema(attempt, isEmpty) && !isEmpty) {
        LoadValues(attempt);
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
    if (Exists(base)) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (Exists(base + suffix)) return true;
    }
    return false;
}

}  // namespace

bool OpenAttempt::Fail(OpenFailure kind, std::string why) {
    failure = kind;
    reason = std::move(why);
    return false;
}

bool OpenAttempt::FailWithCode(int resultCode, std::string_view action) {
    std::string why(action);
    why += ": ";
    why += database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode);
    return Fail(FailureOf(resultCode), std::move(why));
}

void OpenAttempt::Close() {
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    upsertStatement = deleteStatement = deleteAllStatement = nullptr;
    bool isSettingAside = failure == OpenFailure::Broken && !isInspection;
    if (database != nullptr && (isSettingAside || isKeepingWriteAheadLog)) {
        // Closing must not checkpoint a WAL into a file that is about to be set aside, nor one
        // that an inspection found. An empty one that an inspection made goes on close.
        sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(database);
    database = nullptr;
}

void OpenFile(const std::string& path, PreferenceAccess access, OpenAttempt& attempt) {
    if (access == PreferenceAccess::ReadWrite) {
        OpenForWriting(path, attempt);
    } else {
        OpenForReading(path, attempt);
    }
}

// Nothing is deleted: the player's data may still be recoverable by hand.
bool SetAside(const std::string& path, std::string& movedTo, std::error_code& error) {
    std::string stem = path + ".broken-" + UtcStamp(Clock::Current().NowUtcMillis());
    movedTo = stem;
    for (int copy = 2; AnyFileExists(movedTo); ++copy) movedTo = stem + "-" + std::to_string(copy);
    std::filesystem::rename(path, movedTo, error);
    if (error) return false;
    for (const char* suffix : kSideFileSuffixes) {
        if (!Exists(path + suffix)) continue;
        std::filesystem::rename(path + suffix, movedTo + suffix, error);
        if (error) return false;
    }
    return true;
}

bool IsWritable(const std::string& path) {
    // The effective ids decide, as for the open that follows; a read-only mount fails for root.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string ReadOnlyCause(const std::string& path, const std::string& fallback) {
    std::string dir = DirOf(path);
    if (!IsWritable(dir)) return "the data dir " + dir + " is read-only";
    if (Exists(path) && !IsWritable(path)) return path + " is read-only";
    return fallback;
}

}  // namespace Platform::PreferenceFile
