/*
 * Stores JSON events as rows in a SQLite database and hands them out oldest first until they are
 * acknowledged. Both factories open a database and then call Prepare, which compiles the
 * statements that the other methods reuse and loads the row count and the dropped count into
 * memory. Those two numbers change only after the matching database write has succeeded, so a
 * failed call leaves them in step with the rows. Writes that touch several rows or tables run in a
 * Transaction, which rolls back if the method leaves early.
 */
#include "platform/services/analytics/analytics_queue.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/preference_file.h"

namespace Platform {
namespace {

constexpr const char* kCategory = "analytics";

// AUTOINCREMENT keeps ids rising even after rows are deleted, so an id is never reused.
// Acknowledge depends on this: deleting up to a sent id can't remove an event queued later.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, json TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

sqlite3* OpenDatabase(const std::string& path) {
    sqlite3* database = nullptr;
    // SQLite usually hands back a handle even when opening fails. It carries the error text and
    // still has to be closed, so the message is read first.
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
        LOG_WARNING(kCategory, "cannot open " + path + ": " + sqlite3_errmsg(database));
        sqlite3_close(database);
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(database, 2000);
    // WAL with NORMAL sync keeps a committed row through a killed process at a fraction of the
    // cost of a full sync per event.
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                 nullptr, nullptr);
    // SQLite opens files lazily, so a file that is not a database can pass the open above and fail
    // only here, at the first checked statement.
    if (sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        LOG_WARNING(kCategory, "cannot use " + path + ": " + sqlite3_errmsg(database));
        sqlite3_close(database);
        return nullptr;
    }
    return database;
}

// Gives 0 when the query yields no row, which is how a new file without a 'dropped' entry starts
// its count at zero.
std::int64_t QueryInt(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t result = 0;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return result;
}

// For statements that return no rows: only SQLITE_DONE counts as success. Reset makes the
// statement ready for reuse, and clearing the bindings lets go of the pointer to the caller's
// text.
bool Run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

// Every event of a transaction or none.
class Transaction {
public:
    explicit Transaction(sqlite3* openDatabase) : database(openDatabase) {
        // IMMEDIATE takes the write lock at the start, so a competing writer makes the transaction
        // fail before any of its changes rather than halfway through.
        isOpen = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (isOpen) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    bool IsOpen() const { return isOpen; }
    bool Commit() {
        isOpen = false;
        return sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* database;
    bool isOpen = false;
};

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::string& dataDir,
                                                     std::size_t capacity) {
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue());
    // A capacity of 0 becomes 1, so there is always room for the newest event.
    queue->capacity = capacity == 0 ? 1 : capacity;
    std::error_code error;
    // The error code overload does not throw. Its result is not checked because a missing
    // directory makes the database open fail, which leads to the in-memory fallback.
    std::filesystem::create_directories(dataDir, error);
    std::string path = (std::filesystem::path(dataDir) / "analytics.sqlite3").string();
    // A read-only dir is a player's choice, not a fault: say so once, in the store's words.
    // Old events in such a file stay there, since a batch that could not be removed after
    // upload would be sent again on every start.
    std::string readOnlyCause = PreferenceFile::ReadOnlyCause(path, "");
    if (readOnlyCause.empty()) {
        queue->database = OpenDatabase(path);
    }
    // Decided before the fallback below replaces the handle, so an in-memory database is never
    // reported as persistent.
    queue->isPersistent = queue->database != nullptr;
    if (!queue->database) {
        LOG_WARNING(kCategory, (readOnlyCause.empty() ? path + " cannot be used" : readOnlyCause) +
                                   "; analytics events are kept for this run only");
        queue->database = OpenDatabase(":memory:");
    }
    if (!queue->Prepare()) {
        return nullptr;
    }
    return queue;
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::OpenInMemory(std::size_t capacity) {
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue());
    queue->capacity = capacity == 0 ? 1 : capacity;
    queue->database = OpenDatabase(":memory:");
    if (!queue->Prepare()) {
        return nullptr;
    }
    return queue;
}

bool AnalyticsQueue::Prepare() {
    if (!database) {
        return false;
    }
    // Compiles a statement once for the queue's whole life; the PERSISTENT flag tells SQLite that
    // it will be kept and reused.
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, statement,
                                  nullptr) == SQLITE_OK;
    };
    bool isReady =
        prepare("INSERT INTO events (json) VALUES (?)", &insertStatement) &&
        prepare("DELETE FROM events WHERE id = (SELECT MIN(id) FROM events)", &dropOldestStatement) &&
        prepare("SELECT id, json FROM events ORDER BY id LIMIT ?", &selectStatement) &&
        prepare("DELETE FROM events WHERE id <= ?", &deleteUpToStatement) &&
        prepare("INSERT INTO meta (key, value) VALUES ('dropped', ?) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                &setDroppedStatement);
    if (!isReady) {
        LOG_ERROR(kCategory, std::string("cannot prepare the queue: ") + sqlite3_errmsg(database));
        return false;
    }
    // Rows left by an earlier run count towards the capacity from the start.
    size = static_cast<std::size_t>(QueryInt(database, "SELECT COUNT(*) FROM events"));
    dropped = QueryInt(database, "SELECT value FROM meta WHERE key = 'dropped'");
    return true;
}

AnalyticsQueue::~AnalyticsQueue() {
    // Statements are finalized before the connection, since sqlite3_close refuses to close while
    // any remain. Finalizing null does nothing, so a queue whose Prepare failed halfway is cleaned
    // up here too.
    for (sqlite3_stmt* statement : {insertStatement, dropOldestStatement, selectStatement,
                                    deleteUpToStatement, setDroppedStatement}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
}

// Writes the stored count only. Callers update the `dropped` member themselves once their
// transaction is committed.
bool AnalyticsQueue::SetDropped(std::int64_t count) {
    sqlite3_bind_int64(setDroppedStatement, 1, count);
    return Run(setDroppedStatement);
}

bool AnalyticsQueue::Enqueue(const std::string& eventJson) {
    bool isFull = size >= capacity;
    if (!isFull) {
        // SQLITE_STATIC binds the text without copying it, which is enough because Run executes
        // the insert and clears the binding while the caller's string still exists.
        sqlite3_bind_text(insertStatement, 1, eventJson.data(), static_cast<int>(eventJson.size()),
                          SQLITE_STATIC);
        if (!Run(insertStatement)) {
            LOG_WARNING(kCategory, std::string("event not queued: ") + sqlite3_errmsg(database));
            return false;
        }
        ++size;
        return true;
    }
    // A full queue swaps one event for another. With capacity 3 and ids 4, 5, 6 held, id 4 goes,
    // the new event becomes 7, `size` stays 3 and `dropped` rises by one.
    Transaction transaction(database);
    sqlite3_bind_text(insertStatement, 1, eventJson.data(), static_cast<int>(eventJson.size()),
                      SQLITE_STATIC);
    if (!transaction.IsOpen() || !Run(dropOldestStatement) || !SetDropped(dropped + 1) ||
        !Run(insertStatement) || !transaction.Commit()) {
        LOG_WARNING(kCategory, std::string("event not queued: ") + sqlite3_errmsg(database));
        // The text was bound without a copy and goes away with the caller's string.
        sqlite3_clear_bindings(insertStatement);
        return false;
    }
    ++dropped;
    return true;
}

std::vector<QueuedAnalyticsEvent> AnalyticsQueue::Oldest(std::size_t maxCount) const {
    std::vector<QueuedAnalyticsEvent> events;
    sqlite3_bind_int64(selectStatement, 1, static_cast<std::int64_t>(maxCount));
    while (sqlite3_step(selectStatement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 1));
        events.push_back({sqlite3_column_int64(selectStatement, 0), text ? text : ""});
    }
    // Ends the read, so the statement does not hold its snapshot open and can be bound again next
    // time. The rows stay queued until Acknowledge.
    sqlite3_reset(selectStatement);
    return events;
}

bool AnalyticsQueue::Acknowledge(std::int64_t lastId, std::int64_t droppedReported) {
    Transaction transaction(database);
    sqlite3_bind_int64(deleteUpToStatement, 1, lastId);
    // Events can be dropped while a batch is under way, so only the reported part is subtracted: 5
    // dropped with 3 reported leaves 2 for the next batch.
    std::int64_t remainingDropped = dropped > droppedReported ? dropped - droppedReported : 0;
    if (!transaction.IsOpen() || !Run(deleteUpToStatement) || !SetDropped(remainingDropped) ||
        !transaction.Commit()) {
        LOG_WARNING(kCategory, std::string("sent batch not removed: ") + sqlite3_errmsg(database));
        return false;
    }
    // Counted afresh because the batch size doesn't tell how many rows went: a full queue may
    // already have dropped some of the sent events.
    size = static_cast<std::size_t>(QueryInt(database, "SELECT COUNT(*) FROM events"));
    dropped = remainingDropped;
    return true;
}

std::size_t AnalyticsQueue::Size() const {
    return size;
}

std::int64_t AnalyticsQueue::DroppedCount() const {
    return dropped;
}

}  // namespace Platform
