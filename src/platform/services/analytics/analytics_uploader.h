#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/analytics/analytics_queue.h"

namespace Platform {

/// Posts one batch body to the analytics server and reports the HTTP status on the main thread
/// (0 when no answer came). It must not call `done` before Send returns.
class AnalyticsBatchSender {
public:
    virtual ~AnalyticsBatchSender() = default;
    virtual void Send(const std::string& body, std::function<void(int status)> done) = 0;
};

/// Moves the queue to the server a batch at a time, one batch in flight. A batch leaves the
/// queue only when the server answers 2xx; anything else keeps it, whole, for a later try after
/// a delay that doubles with each failure (from `firstRetryMillis` up to `maxRetryMillis`) and
/// falls back to none on success. Nothing is sent while the device reports no network. As an
/// engine system it looks once per frame, so a start, an enqueue or the end of a delay is
/// followed by a send within a frame; the look costs a few comparisons and never waits.
class AnalyticsUploader final : public EngineSystem {
public:
    struct Policy {
        std::size_t eventsPerBatch = 100;
        int64_t firstRetryMillis = 2000;
        int64_t maxRetryMillis = 60000;
    };
    /// Milliseconds on a clock that only moves forward.
    using MonotonicMillis = std::function<int64_t()>;

    AnalyticsUploader(AnalyticsQueue& eventQueue, AnalyticsBatchSender& batchSender,
                      Policy uploadPolicy);
    AnalyticsUploader(AnalyticsQueue& eventQueue, AnalyticsBatchSender& batchSender,
                      Policy uploadPolicy, MonotonicMillis monotonicMillis);

    /// Sends the next batch unless one is in flight, the queue is empty, a retry delay runs or
    /// the device is offline.
    void Flush();
    void OnFrameStart() override { Flush(); }

    bool IsSending() const { return isSending; }
    /// The wait after the last failure; 0 after a success.
    int64_t RetryDelayMillis() const { return retryDelayMillis; }

    /// `{"dropped":N,"events":[...]}`.
    static std::string BatchBody(const std::vector<QueuedAnalyticsEvent>& events,
                                 std::int64_t dropped);

private:
    void OnAnswer(int status, std::int64_t lastId, std::int64_t dropped);

    AnalyticsQueue& queue;
    AnalyticsBatchSender& sender;
    Policy policy;
    MonotonicMillis now;
    bool isSending = false;
    int64_t retryDelayMillis = 0;
    int64_t nextAttemptMillis = 0;
    // A late answer after the uploader is gone sees it expired and touches nothing.
    std::shared_ptr<bool> isAlive = std::make_shared<bool>(true);
};

}  // namespace Platform
