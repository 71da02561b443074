#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/local_test_server.h"

namespace Testing {

/// The analytics collector on a LocalTestServer: POST kPath takes a batch
/// `{"dropped": N, "events": [...]}` and keeps what it accepted. Routes answer on the server's
/// thread; every read here takes a copy under the lock.
class AnalyticsCollector {
public:
    static constexpr const char* kPath = "/analytics";

    explicit AnalyticsCollector(LocalTestServer& server);

    /// The next `count` batches are answered `status` and not kept.
    void RefuseNext(int count, int status);

    /// Every accepted event's JSON text (as the game queued it), in arrival order.
    std::vector<std::string> AcceptedEvents() const;
    /// The names of the accepted events, in arrival order.
    std::vector<std::string> AcceptedNames() const;
    /// The sum of "dropped" over the accepted batches.
    long long DroppedReported() const;
    /// Batches that reached the route, accepted or not.
    int BatchCount() const;
    /// Bodies that were not a batch (answered 400).
    int MalformedCount() const;
    /// The Content-Type of the last batch.
    std::string LastContentType() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Testing
