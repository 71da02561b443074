/*
 * Registers a POST route on a local test server and collects the analytics batches sent to it.
 * Each request is counted, then refused, rejected as malformed or accepted; only accepted ones add
 * events and dropped counts. The handler and the getters share one State under a mutex, as
 * requests may be served on another thread, and the getters return copies.
 */
#include "support/analytics_collector.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace Testing {

struct AnalyticsCollector::State {
    mutable std::mutex mutex;
    std::vector<std::string> events;
    long long dropped = 0;
    int batches = 0;
    int malformed = 0;
    int refuseCount = 0;
    int refuseStatus = 500;
    std::string contentType;
};

AnalyticsCollector::AnalyticsCollector(LocalTestServer& server)
    : state(std::make_shared<State>()) {
    // The handler holds the state, so a server that outlives the collector stays safe.
    server.AddRoute("POST", kPath, [shared = state](const LocalTestServer::Request& request) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        ++shared->batches;
        shared->contentType = request.Header("Content-Type");
        LocalTestServer::Response response;
        // Refusal comes before parsing, so a refused batch is counted in batches but adds no
        // events, and its body is never judged malformed.
        if (shared->refuseCount > 0) {
            --shared->refuseCount;
            response.status = shared->refuseStatus;
            response.body = R"({"error":"refused"})";
            return response;
        }
        // With exceptions off, bad JSON yields a discarded value, which fails the is_object check
        // below. Each contains has to precede its lookup, because operator[] on a const object
        // requires the key to exist.
        const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
        if (!batch.is_object() || !batch.contains("dropped") || !batch["dropped"].is_number() ||
            !batch.contains("events") || !batch["events"].is_array()) {
            ++shared->malformed;
            response.status = 400;
            response.body = R"({"error":"not a batch"})";
            return response;
        }
        shared->dropped += batch["dropped"].get<long long>();
        for (const nlohmann::json& event : batch["events"]) shared->events.push_back(event.dump());
        response.body = "{}";
        return response;
    });
}

// Replaces what is left of an earlier refusal instead of adding to it; a count of 0 ends refusing.
void AnalyticsCollector::RefuseNext(int count, int status) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->refuseCount = count;
    state->refuseStatus = status;
}

std::vector<std::string> AnalyticsCollector::AcceptedEvents() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->events;
}

std::vector<std::string> AnalyticsCollector::AcceptedNames() const {
    std::vector<std::string> names;
    // AcceptedEvents takes the lock and hands back a copy. Locking here as well would deadlock,
    // since std::mutex is not recursive.
    for (const std::string& event : AcceptedEvents()) {
        // at() throws if an accepted event has no name; the route checks only that events is an
        // array.
        names.push_back(nlohmann::json::parse(event).at("name").get<std::string>());
    }
    return names;
}

long long AnalyticsCollector::DroppedReported() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->dropped;
}

int AnalyticsCollector::BatchCount() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->batches;
}

int AnalyticsCollector::MalformedCount() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->malformed;
}

std::string AnalyticsCollector::LastContentType() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->contentType;
}

}  // namespace Testing
