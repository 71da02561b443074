#include "support/fake_remote_config.h"

namespace Testing {

void FakeRemoteConfig::RegisterDefaults(Values registered) {
    defaults = std::move(registered);
    ++registrations;
}

void FakeRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, FetchDone done) {
    ++fetches;
    lastCacheExpiration = cacheExpiration;
    pendingFetch = std::move(done);
}

bool FakeRemoteConfig::Activate() {
    if (!hasWaiting) return false;
    for (auto& [key, value] : waiting) values.insert_or_assign(key, value);
    waiting.clear();
    hasWaiting = false;
    return true;
}

std::string FakeRemoteConfig::GetValue(std::string_view key) const {
    return ValueOf(key, values, defaults);
}

FakeRemoteConfig::Values FakeRemoteConfig::All() const {
    return Overlaid(defaults, values);
}

void FakeRemoteConfig::AnswerFetch(Values fetched) {
    waiting = std::move(fetched);
    hasWaiting = true;
    Platform::RemoteConfigFetchResult result;
    result.status = Platform::RemoteConfigFetchResult::Status::Success;
    result.reason = Platform::RemoteConfigFetchResult::Reason::None;
    FetchDone done = std::move(pendingFetch);
    pendingFetch = nullptr;
    if (done) done(result);
}

void FakeRemoteConfig::FailFetch(Platform::RemoteConfigFetchResult::Reason reason) {
    Platform::RemoteConfigFetchResult result;
    result.reason = reason;
    result.message = "the test failed the fetch";
    FetchDone done = std::move(pendingFetch);
    pendingFetch = nullptr;
    if (done) done(result);
}

}  // namespace Testing
