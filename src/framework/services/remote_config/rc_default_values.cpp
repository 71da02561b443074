#include "framework/services/remote_config/rc_default_values.h"

#include <array>

#include "framework/base/json_record.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_keys.h"

namespace Ondel {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kWelcomeRewardCoins = 300;
constexpr int kInterstitialIntervalSeconds = 120;
constexpr int kShopRewardedVideoCoins = 25;
constexpr int kRewardedVideoWaitingSeconds = 30;
constexpr std::string_view kRateUsCondition = "3,3";
/// Coins of daily-reward days 1 to 7.
constexpr std::array<int, 7> kDailyRewardCoins = {50, 100, 150, 200, 300, 500, 700};

}  // namespace

RCDefaultValues::DefaultValues RCDefaultValues::GetDefaultValuesInDictionary() {
    DefaultValues defaults;
    defaults.emplace(RCKeys::WelcomeRewards, kWelcomeRewardCoins);
    defaults.emplace(RCKeys::DelayBetweenInterstitialAd, kInterstitialIntervalSeconds);
    defaults.emplace(RCKeys::ShopRewardedVideoCount, kShopRewardedVideoCoins);
    defaults.emplace(RCKeys::RewardedVideoWaitingTime, kRewardedVideoWaitingSeconds);
    defaults.emplace(RCKeys::RateUsSessionCount, kRateUsCondition);
    defaults.emplace(RCKeys::IapProducts, JsonRecord::Write(IapCatalogue::BuiltInProducts(),
                                                            JsonRecord::FloatForm::ShortestText));
    defaults.emplace(RCKeys::AllowedShapeType, Json::object());
    defaults.emplace(RCKeys::DailyRewards, Json(kDailyRewardCoins));
    return defaults;
}

std::string RCDefaultValues::GetDefaultValue(std::string_view key) {
    if (key.empty()) return "";
    const DefaultValues defaults = GetDefaultValuesInDictionary();
    auto found = defaults.find(key);
    if (found == defaults.end()) return "";
    const Json& value = found->second;
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace Ondel
