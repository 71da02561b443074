#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/remote_config_service.h"

namespace Testing {

/// Remote-configuration values a test serves by key; every other key reads empty. Install it
/// with Platform::RemoteConfigService::Install and take it out again before it goes.
class FakeRemoteConfig final : public Platform::RemoteConfigService {
public:
    std::string GetValue(std::string_view key) const override;

    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace Testing
