#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Ondel {

/// The framework's built-in remote-configuration defaults, registered with the service.
class RCDefaultValues {
public:
    using DefaultValues = std::map<std::string, nlohmann::ordered_json, std::less<>>;

    RCDefaultValues() = delete;

    /// Key to value: welcome_reward 300, ads_inter_interval 120, shop_rv_coin 25,
    /// rv_waiting_time 30, rate_us_cndn "3,3", iap_products the built-in catalogue,
    /// allowed_shape_type an empty map, daily_rewards the coins of days 1 to 7.
    static DefaultValues GetDefaultValuesInDictionary();

    /// The default of `key` as text: text as it is, anything else as its JSON. "" for an empty
    /// key or one without a default.
    static std::string GetDefaultValue(std::string_view key);
};

}  // namespace Ondel
