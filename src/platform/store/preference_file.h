#pragma once

#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/store/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

// The store's file on disk, for PreferenceStore only.
namespace Platform::PreferenceFile {

constexpr const char* kFileName = "prefs.sqlite3";
// Long enough to ride out a short write of another program; a write of the game waits this
// long at most before it keeps its change for later.
constexpr int kBusyTimeoutMilliseconds = 2000;

enum class OpenFailure {
    None,
    // The file is there but is not a store we can read: set it aside.
    Broken,
    // Another program keeps the file locked: try again later.
    Busy,
    // The file or its dir cannot be written.
    ReadOnly,
    // The file may be fine but cannot be used now (I/O error, not a file): leave it.
    Unavailable,
};

// One try at opening the file; owns what it opened until the store adopts it.
struct OpenAttempt {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    sqlite3* database = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::map<std::string, PreferenceValue, std::less<>> values;
    // An inspection reads; it never sets a file aside.
    bool isInspection = false;
    // A write-ahead log that was there before an inspection is left as it was found.
    bool isKeepingWriteAheadLog = false;

    OpenAttempt() = default;
    OpenAttempt(const OpenAttempt&) = delete;
    OpenAttempt& operator=(const OpenAttempt&) = delete;
    ~OpenAttempt() { Close(); }

    bool Fail(OpenFailure kind, std::string why);
    bool FailWithCode(int resultCode, std::string_view action);
    void Close();
};

// ReadWrite leaves the connection open with its statements prepared; ReadOnly reads the values
// and closes, so an inspection holds no lock and leaves no side file behind. A missing file is
// created by ReadWrite only.
void OpenFile(const std::string& path, PreferenceAccess access, OpenAttempt& attempt);

// Moves the store file and its side files to an unused "<path>.broken-<UTC stamp>" name.
bool SetAside(const std::string& path, std::string& movedTo, std::error_code& error);

// Whether this process may write `path` (a file or a dir); false when it does not exist.
bool IsWritable(const std::string& path);

// What keeps the store at `path` from being written, for a message: its data dir or the file
// itself when either is read-only, else `fallback`.
std::string ReadOnlyCause(const std::string& path, const std::string& fallback);

}  // namespace Platform::PreferenceFile
