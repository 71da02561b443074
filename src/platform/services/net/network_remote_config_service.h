#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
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
    using Values = std::map<std::string, std::string, std::less<>>;

    /// `client` and `store` are not owned; `store` may be null (nothing persists).
    NetworkRemoteConfigService(HttpClient& client, std::string url, PreferenceStore* store);

    void RegisterDefaults(Values defaults);
    /// How long a fetch may take to connect and in all; 5 s and 10 s unless set.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    /// Asks for the document again whatever its age (a cache expiration of 0), sending the last
    /// ETag. `done` gets true when new values wait for Activate, false on 304 or a failure (a
    /// failure is logged, category "config"). It runs from HttpClient::DeliverCompletions.
    void Fetch(std::function<void(bool)> done = {});
    /// Makes the fetched values the active ones and persists them; false when none wait.
    bool Activate();

    std::string GetValue(std::string_view key) const override;
    /// Defaults overlaid by the active values.
    Values All() const;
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
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    // A completion delivered after this service is gone finds this expired.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
