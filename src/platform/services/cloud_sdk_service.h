#pragma once

#include <functional>
#include <string>

namespace Platform {

/// The cloud SDK's own readiness check ("check and fix dependencies"). Main thread only. The
/// installed provider is not owned; until one is installed the SDK reports itself available
/// at once, as it is on the desktop.
class CloudSdkService {
public:
    /// `status` is "available" when the SDK can be used, else why not.
    using Done = std::function<void(const std::string& status)>;

    virtual ~CloudSdkService() = default;
    virtual void CheckAndFixDependencies(Done done) = 0;

    static CloudSdkService& Current();
    /// Installs `service` (not owned) or, with null, the fallback again.
    static void Install(CloudSdkService* service);
};

}  // namespace Platform
