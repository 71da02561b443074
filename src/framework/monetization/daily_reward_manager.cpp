#include "framework/monetization/daily_reward_manager.h"

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "framework/base/common_utils.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

constexpr int kUnreadableDay = -1;

struct LastCollection {
    int day = kUnreadableDay;
    UtcDateTime date = CommonUtils::Jan1St1970;
};

int ReadDay(std::string_view text) {
    int day = kUnreadableDay;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    if (error != std::errc() || end != text.data() + text.size()) return kUnreadableDay;
    return day;
}

LastCollection ReadLastCollection() {
    const std::string data = GameUserProfile::DailyRewardData();
    if (data.empty()) return {};
    const std::string_view text(data);
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {ReadDay(text), CommonUtils::Jan1St1970};
    return {ReadDay(text.substr(0, dash)), CommonUtils::GetDateTimeByMilli(text.substr(dash + 1))};
}

}  // namespace

int DailyRewardManager::currentRewardDay = kDaysInCycle;
const Platform::RunState::Entry currentRewardDayRunState(
    "DailyRewardManager::currentRewardDay",
    [] { DailyRewardManager::currentRewardDay = DailyRewardManager::kDaysInCycle; });

bool DailyRewardManager::CheckForDailyReward() {
    if (!Prefs::IsConsentAllowed()) return false;
    const LastCollection last = ReadLastCollection();
    const UtcDateTime today = CommonUtils::GetDateTimeByMilli(CommonUtils::CurrentDateOnlyInMillis());
    // Whole days, truncated toward zero as a time span's day count is.
    const auto days = std::chrono::duration_cast<std::chrono::days>(today - last.date).count();
    if (days < 0) return false;
    if (days == 0) {
        if (last.day >= 0) return false;
        currentRewardDay = 1;
        return true;
    }
    if (days == 1) {
        // An unreadable day would make a day 0, which the week has no panel or amount for.
        const int next = last.day + 1;
        currentRewardDay = next < 1 || next > kDaysInCycle ? 1 : next;
        return true;
    }
    currentRewardDay = 1;
    return true;
}

void DailyRewardManager::SaveCollectRewardInfo() {
    std::string data = std::to_string(currentRewardDay);
    data += '-';
    data += std::to_string(CommonUtils::CurrentDateOnlyInMillis());
    GameUserProfile::SetDailyRewardData(data);
}

}  // namespace Ondel
