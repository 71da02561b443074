#include "support/fake_remote_config.h"

namespace Testing {

std::string FakeRemoteConfig::GetValue(std::string_view key) const {
    auto found = values.find(key);
    return found != values.end() ? found->second : std::string();
}

}  // namespace Testing
