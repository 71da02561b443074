#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Platform {

/// How a fetch of the remote values ended.
struct RemoteConfigFetchResult {
    enum class Status { Success, Failure, Pending };
    enum class Reason { None, Invalid, Throttled, Error };
    Status status = Status::Failure;
    Reason reason = Reason::Error;
    /// What failed, for the log; no address query or credential in it.
    std::string message;

    bool IsSuccess() const { return status == Status::Success; }
};

/// The remote-configuration service: registered defaults, values fetched and then activated,
/// read by key as text. Fetched values apply only after Activate; reads before that see the
/// values activated earlier, then the defaults. Main thread only. The installed provider is
/// not owned; until one is installed every key reads empty and every fetch fails.
class RemoteConfigService {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    using FetchDone = std::function<void(const RemoteConfigFetchResult&)>;

    virtual ~RemoteConfigService() = default;

    /// Replaces the defaults read for keys without an activated value.
    virtual void RegisterDefaults(Values defaults) = 0;
    /// Asks for the values again unless the last fetch is younger than `cacheExpiration` (0
    /// always asks). `done` runs later, never inside the call unless the provider is local.
    virtual void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) = 0;
    /// Makes the fetched values the active ones; false when none wait.
    virtual bool Activate() = 0;

    /// The active value under `key` as text, else its default; "" when it has neither. Never
    /// blocks and never fetches.
    virtual std::string GetValue(std::string_view key) const = 0;
    /// Every key with its value: the defaults overlaid by the active values.
    virtual Values All() const = 0;

    /// The installed provider, else one that holds no keys.
    static RemoteConfigService& Current();
    /// Installs `service` (not owned; it must outlive its installation) or, with null, goes
    /// back to serving nothing.
    static void Install(RemoteConfigService* service);

protected:
    /// The providers' reading rule: the active value, else the default, else "".
    static std::string ValueOf(std::string_view key, const Values& active, const Values& defaults);
    static Values Overlaid(const Values& defaults, const Values& active);
};

}  // namespace Platform
