#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The activated remote-configuration values, read by key. Main thread only. The installed
/// provider is not owned; until one is installed every key reads empty.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    /// The activated value under `key` as text; "" when the key is absent or nothing has been
    /// fetched yet. Never blocks and never fetches.
    virtual std::string GetValue(std::string_view key) const = 0;

    /// The installed provider, else one that holds no keys.
    static const RemoteConfigService& Current();
    /// Installs `service` (not owned; it must outlive its installation) or, with null, goes
    /// back to serving nothing.
    static void Install(RemoteConfigService* service);
};

}  // namespace Platform
