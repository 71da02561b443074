/*
 * Keeps remote configuration in three layers: registered defaults, active values and fetched
 * values that wait. The constructor restores the active layer from the preference store, Fetch
 * fills the waiting layer, and Activate moves it into the active one and writes the document back
 * to the store. Each document travels with its ETag, so the server can answer 304 when nothing has
 * changed. ParseDocument turns both stored and downloaded text into values, so both obey the same
 * limits.
 */
#include "platform/services/net/network_remote_config_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/net/http_client.h"
#include "platform/store/preference_store.h"

namespace Platform {
namespace {

// Activate writes both keys and the constructor reads them at the next start; renaming one orphans
// what is already stored.
constexpr std::string_view kDocumentKey = "RemoteConfig.Document";
constexpr std::string_view kETagKey = "RemoteConfig.ETag";
// Far deeper documents are hostile: writing one back out recurses once per level.
constexpr int kMaxNestingDepth = 64;

}  // namespace

NetworkRemoteConfigService::NetworkRemoteConfigService(HttpClient& httpClient,
                                                       std::string documentUrl,
                                                       PreferenceStore* preferences)
    : client(httpClient), url(std::move(documentUrl)), store(preferences) {
    if (!store) return;
    std::string document = store->GetString(kDocumentKey);
    if (document.empty()) return;
    if (ParseDocument(document, active)) {
        // Taken only once the document has parsed. An ETag sent without its values could bring a
        // 304 and leave nothing to show for it.
        activeETag = store->GetString(kETagKey);
    } else {
        LOG_WARNING("config", "the stored remote config is not a JSON object; using defaults");
        active.clear();
    }
}

void NetworkRemoteConfigService::RegisterDefaults(Values values) {
    defaults = std::move(values);
}

void NetworkRemoteConfigService::SetTimeouts(std::chrono::milliseconds connect,
                                             std::chrono::milliseconds total) {
    connectTimeout = connect;
    totalTimeout = total;
}

void NetworkRemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, FetchDone done) {
    using Status = RemoteConfigFetchResult::Status;
    using Reason = RemoteConfigFetchResult::Reason;
    // With an expiration of 60 s and an answer 20 s old, this succeeds without a request, and
    // `done` runs before Fetch returns. An expiration of 0 always asks. The steady clock keeps
    // changes to the wall clock out of the comparison.
    if (lastAnswer && cacheExpiration.count() > 0 &&
        std::chrono::steady_clock::now() - *lastAnswer < cacheExpiration) {
        RemoteConfigFetchResult fresh;
        fresh.status = Status::Success;
        fresh.reason = Reason::None;
        if (done) done(fresh);
        return;
    }
    HttpRequest request;
    request.url = url;
    request.connectTimeout = connectTimeout;
    request.totalTimeout = totalTimeout;
    // Names the newest document held: the waiting one if there is one, otherwise the active one. A
    // 304 therefore leaves a waiting document in place, still to be activated.
    std::string etag = hasFetched ? fetchedETag : activeETag;
    if (!etag.empty()) request.headers.emplace_back("If-None-Match", etag);
    std::string shownUrl = RedactUrl(url);
    std::weak_ptr<int> alive = lifetime;
    client.Send(std::move(request), [this, alive, done, shownUrl](const HttpResponse& response) {
        if (alive.expired()) return;
        RemoteConfigFetchResult result;
        auto fail = [&result](Reason reason, std::string message) {
            result.reason = reason;
            result.message = std::move(message);
            LOG_WARNING("config", result.message + "; keeping the last values");
        };
        if (!response.IsAnswered()) {
            fail(Reason::Error, "remote config fetch failed (" + response.error + ")");
        } else if (response.status == 429) {
            fail(Reason::Throttled,
                 "remote config fetch from " + shownUrl + " was throttled (429)");
        } else if (response.status == 304) {
            LOG_INFO("config", "remote config unchanged (304)");
            result.status = Status::Success;
        } else if (response.status != 200) {
            fail(Reason::Error, "remote config fetch from " + shownUrl + " answered " +
                                    std::to_string(response.status));
        } else {
            // Parsed into a local first, so a bad body leaves an earlier document that still waits
            // untouched.
            Values values;
            if (!ParseDocument(response.body, values)) {
                fail(Reason::Invalid, "remote config from " + shownUrl + " is not a JSON object");
            } else {
                fetched = std::move(values);
                fetchedDocument = response.body;
                auto tag = response.headers.find("etag");
                // Without an ETag the old one must not stay, as it would describe another
                // document. The empty text makes a later request go out without If-None-Match.
                fetchedETag = tag != response.headers.end() ? tag->second : std::string();
                hasFetched = true;
                result.status = Status::Success;
            }
        }
        // Only a success, 304 included, restarts the cache period. A failure leaves lastAnswer
        // alone, so it does not hold back the next Fetch.
        if (result.IsSuccess()) {
            result.reason = Reason::None;
            lastAnswer = std::chrono::steady_clock::now();
        }
        if (done) done(result);
    });
}

bool NetworkRemoteConfigService::Activate() {
    if (!hasFetched) return false;
    active = std::move(fetched);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    fetched.clear();
    activeETag = fetchedETag;
    hasFetched = false;
    if (store) {
        // The raw text is stored, not the parsed values, so the next start reads it through
        // ParseDocument again. It is written together with its ETag so that the two match.
        store->SetString(kDocumentKey, fetchedDocument);
        store->SetString(kETagKey, activeETag);
        store->Save();
    }
    return true;
}

std::string NetworkRemoteConfigService::GetValue(std::string_view key) const {
    return ValueOf(key, active, defaults);
}

NetworkRemoteConfigService::Values NetworkRemoteConfigService::All() const {
    return Overlaid(defaults, active);
}

bool NetworkRemoteConfigService::ParseDocument(std::string_view text, Values& values) {
    bool isTooDeep = false;
    auto limitDepth = [&isTooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                                   nlohmann::ordered_json&) {
        if (depth > kMaxNestingDepth) isTooDeep = true;
        return !isTooDeep;
    };
    nlohmann::ordered_json root =
        nlohmann::ordered_json::parse(text.begin(), text.end(), limitDepth, false);
    // The flag is tested as well because a callback that returns false merely drops parts of the
    // document, and what remains could still be an object. `values` is cleared only after this
    // test, so a failure leaves it as it was.
    if (isTooDeep || !root.is_object()) return false;
    values.clear();
    for (const auto& [key, value] : root.items()) {
        // {"a": "x", "b": 5, "c": null} gives a = "x" and b = "5"; c is left out, as if the
        // document did not name it.
        if (value.is_null()) continue;
        values.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return true;
}

}  // namespace Platform
