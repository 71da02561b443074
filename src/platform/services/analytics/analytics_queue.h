#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

/// One event waiting for upload: its row id (rising with every enqueue) and its JSON text.
struct QueuedAnalyticsEvent {
    std::int64_t id = 0;
    std::string json;
};

/// The events not yet accepted by the analytics server, in `analytics.sqlite3` under a data dir.
/// Each enqueue is committed before it returns, so an event the caller was told about survives a
/// killed process. When the queue holds `capacity` events the oldest is dropped for the new one
/// and counted; the count is kept with the events until a batch that reports it is accepted.
/// Main thread only.
class AnalyticsQueue {
public:
    /// A data dir or file that cannot be used, or a read-only one, gives a queue for this run
    /// only (logged once); a read-only dir's old events stay in its file for a later run.
    static std::unique_ptr<AnalyticsQueue> Open(const std::string& dataDir, std::size_t capacity);
    static std::unique_ptr<AnalyticsQueue> OpenInMemory(std::size_t capacity);

    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// False when the event could not be stored.
    bool Enqueue(const std::string& eventJson);
    /// The oldest `maxCount` events, oldest first.
    std::vector<QueuedAnalyticsEvent> Oldest(std::size_t maxCount) const;
    /// Forgets every event up to and including `lastId`, and `droppedReported` of the dropped
    /// count, in one transaction: what an accepted batch carried.
    bool Acknowledge(std::int64_t lastId, std::int64_t droppedReported);

    std::size_t Size() const;
    std::int64_t DroppedCount() const;
    bool IsPersistent() const { return isPersistent; }

private:
    AnalyticsQueue() = default;
    bool Prepare();
    bool SetDropped(std::int64_t count);

    sqlite3* database = nullptr;
    bool isPersistent = false;
    std::size_t capacity = 0;
    sqlite3_stmt* insertStatement = nullptr;
    sqlite3_stmt* dropOldestStatement = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* deleteUpToStatement = nullptr;
    sqlite3_stmt* setDroppedStatement = nullptr;
    // Both mirror the file so the hot path reads no rows.
    std::size_t size = 0;
    std::int64_t dropped = 0;
};

}  // namespace Platform
