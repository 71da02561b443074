#include "platform/services/remote_config_service.h"

namespace Platform {
namespace {

// Keeps nothing, so that no value outlives the boot that registered it.
class EmptyRemoteConfigService final : public RemoteConfigService {
public:
    void RegisterDefaults(Values) override {}
    void Fetch(std::chrono::seconds, FetchDone done) override {
        RemoteConfigFetchResult result;
        result.message = "no remote configuration is set up";
        if (done) done(result);
    }
    bool Activate() override { return false; }
    std::string GetValue(std::string_view) const override { return {}; }
    Values All() const override { return {}; }
};

// Not run state: the boot that installs one removes it at shutdown.
RemoteConfigService* installedService = nullptr;

}  // namespace

RemoteConfigService& RemoteConfigService::Current() {
    // Not run state: it keeps nothing between calls.
    static EmptyRemoteConfigService emptyService;
    if (installedService != nullptr) return *installedService;
    return emptyService;
}

void RemoteConfigService::Install(RemoteConfigService* service) {
    installedService = service;
}

std::string RemoteConfigService::ValueOf(std::string_view key, const Values& active,
                                         const Values& defaults) {
    if (auto found = active.find(key); found != active.end()) return found->second;
    if (auto found = defaults.find(key); found != defaults.end()) return found->second;
    return {};
}

RemoteConfigService::Values RemoteConfigService::Overlaid(const Values& defaults,
                                                          const Values& active) {
    Values all = defaults;
    for (const auto& [key, value] : active) all.insert_or_assign(key, value);
    return all;
}

}  // namespace Platform
