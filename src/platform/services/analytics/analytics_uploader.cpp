/*
 * Drains the analytics queue to a sender, driven by one Flush per frame. Flush reads the oldest
 * events and the dropped count, joins them into one body and marks the uploader as sending; the
 * sender's completion leads to OnAnswer, which clears that mark. A 2xx status acknowledges exactly
 * what was sent, while any other result leaves the queue alone and moves the next attempt further
 * away.
 */
#include "platform/services/analytics/analytics_uploader.h"

#include <algorithm>
#include <chrono>

#include "platform/core/log.h"
#include "platform/services/device_services.h"

namespace Platform {
namespace {

constexpr const char* kCategory = "analytics";

// A steady clock, so changing the device's time neither shortens nor stretches a retry delay.
int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsQueue& eventQueue, AnalyticsBatchSender& batchSender,
                                     Policy uploadPolicy)
    : AnalyticsUploader(eventQueue, batchSender, uploadPolicy, &SteadyMillis) {}

AnalyticsUploader::AnalyticsUploader(AnalyticsQueue& eventQueue, AnalyticsBatchSender& batchSender,
                                     Policy uploadPolicy, MonotonicMillis monotonicMillis)
    : queue(eventQueue), sender(batchSender), policy(uploadPolicy), now(std::move(monotonicMillis)) {
    policy.eventsPerBatch = std::max<std::size_t>(policy.eventsPerBatch, 1);
    // At least 1, because a retry delay of 0 stands for "no failure yet" in OnAnswer.
    policy.firstRetryMillis = std::max<int64_t>(policy.firstRetryMillis, 1);
    policy.maxRetryMillis = std::max(policy.maxRetryMillis, policy.firstRetryMillis);
}

std::string AnalyticsUploader::BatchBody(const std::vector<QueuedAnalyticsEvent>& events,
                                         std::int64_t dropped) {
    // The events are JSON already; they are joined, not parsed again.
    std::string body = "{\"dropped\":" + std::to_string(dropped) + ",\"events\":[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) body += ',';
        body += events[i].json;
    }
    body += "]}";
    return body;
}

void AnalyticsUploader::Flush() {
    // The per-frame path: cached counts and a clock read, no rows.
    if (isSending || (queue.Size() == 0 && queue.DroppedCount() == 0)) return;
    const int64_t nowMillis = now();
    if (nowMillis < nextAttemptMillis) return;
    if (!DeviceServices::Current().IsNetworkReachable()) {
        // Asked again after the first delay, not every frame.
        nextAttemptMillis = nowMillis + policy.firstRetryMillis;
        return;
    }
    std::vector<QueuedAnalyticsEvent> events = queue.Oldest(policy.eventsPerBatch);
    const std::int64_t dropped = queue.DroppedCount();
    if (events.empty() && dropped == 0) return;
    isSending = true;
    // A batch may carry only a dropped count. Its last id is then 0, below every row id, so
    // acknowledging it deletes no events.
    const std::int64_t lastId = events.empty() ? 0 : events.back().id;
    std::weak_ptr<bool> alive = isAlive;
    // The id and count are captured as they were sent; events queued or dropped while waiting for
    // the answer belong to a later batch.
    sender.Send(BatchBody(events, dropped), [this, alive, lastId, dropped](int status) {
        if (alive.expired()) return;
        OnAnswer(status, lastId, dropped);
    });
}

void AnalyticsUploader::OnAnswer(int status, std::int64_t lastId, std::int64_t dropped) {
    isSending = false;
    if (status >= 200 && status < 300) {
        queue.Acknowledge(lastId, dropped);
        retryDelayMillis = 0;
        // With no delay left, a backlog continues with its next batch on the next Flush.
        nextAttemptMillis = 0;
        return;
    }
    // A down server is asked less and less often, up to once a minute.
    retryDelayMillis = retryDelayMillis == 0
                           ? policy.firstRetryMillis
                           : std::min(retryDelayMillis * 2, policy.maxRetryMillis);
    // With the default policy the waits run 2000, 4000, 8000, 16000, 32000 and then 60000 ms,
    // where doubling to 64000 meets the cap.
    nextAttemptMillis = now() + retryDelayMillis;
    LOG_INFO(kCategory, "batch not accepted (" +
                            (status == 0 ? std::string("no answer")
                                         : "status " + std::to_string(status)) +
                            "); kept, next try in " + std::to_string(retryDelayMillis) + " ms");
}

}  // namespace Platform
