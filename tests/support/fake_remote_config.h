#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/services/remote_config_service.h"

namespace Testing {

/// Remote-configuration values a test serves by key, as if activated earlier; then the
/// registered defaults; every other key reads empty. A fetch waits in `pendingFetch` until the
/// test answers it with `fetchAnswer` values (or a failure). Install it with
/// Platform::RemoteConfigService::Install and take it out again before it goes.
class FakeRemoteConfig final : public Platform::RemoteConfigService {
public:
    void RegisterDefaults(Values registered) override;
    void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) override;
    bool Activate() override;
    std::string GetValue(std::string_view key) const override;
    Values All() const override;

    /// Ends the waiting fetch: success with `fetched` waiting for Activate, or `failure`.
    void AnswerFetch(Values fetched);
    void FailFetch(Platform::RemoteConfigFetchResult::Reason reason);

    Values values;
    Values defaults;
    int registrations = 0;
    int fetches = 0;
    std::chrono::seconds lastCacheExpiration{-1};
    FetchDone pendingFetch;
    Values waiting;
    bool hasWaiting = false;
};

}  // namespace Testing
