#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/remote_config_service.h"

namespace Platform {

class HttpClient;
class PreferenceStore;

/// Remote configuration fetched from one JSON document of key -> value at a URL. Fetched values
/// wait until Activate; reads before that see the values activated earlier (this start or, from
/// the preference store, the last one), then the registered defaults. Main thread only.
class NetworkRemoteConfigService final : public RemoteConfigService {
public:
    /// `client` and `store` are not owned; `store` may be null (nothing persists).
    NetworkRemoteConfigService(HttpClient& client, std::string url, PreferenceStore* store);

    void RegisterDefaults(Values defaults) override;
    /// How long a fetch may take to connect and in all; 5 s and 10 s unless set.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    /// Asks for the document unless the last answer is younger than `cacheExpiration`, sending
    /// the last ETag. A 304 succeeds with nothing new to activate; a failure is logged
    /// (category "config") and keeps the values in force: no answer or a 5xx is an error, 429
    /// is throttling, a body that is not a JSON object is invalid. `done` runs from
    /// HttpClient::DeliverCompletions.
    void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) override;
    /// Makes the fetched values the active ones and persists them; false when none wait.
    bool Activate() override;

    std::string GetValue(std::string_view key) const override;
    Values All() const override;
    bool HasFetchedValues() const { return hasFetched; }

    /// The members of a JSON object as texts (strings as themselves, other values as JSON);
    /// false when `text` is not a usable object.
    static bool ParseDocument(std::string_view text, Values& values);

private:
    HttpClient& client;
    std::string url;
    PreferenceStore* store;
    Values defaults;
    Values active;
    Values fetched;
    std::string fetchedDocument;
    std::string fetchedETag;
    std::string activeETag;
    bool hasFetched = false;
    // When the last answer came, for the cache expiration; none yet at start.
    std::optional<std::chrono::steady_clock::time_point> lastAnswer;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    // A completion delivered after this service is gone finds this expired.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
