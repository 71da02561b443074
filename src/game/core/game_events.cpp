#include "game/core/game_events.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "framework/monetization/iap_manager.h"
#include "framework/services/analytics/event_handler.h"
#include "game/core/player_pref_manager.h"
#include "platform/services/device_services.h"

namespace Brolt {
namespace {

using Ondel::EventHandler;
using Ondel::EventParameter;

std::string Stored(const std::string& key) {
    return std::to_string(PlayerPrefManager::GetInt(key));
}

std::string LevelType(bool isBossLevel) {
    return isBossLevel ? "boss" : "normal";
}

void Send(const std::string& name, std::vector<EventParameter> parameters) {
    EventHandler::LogEvent(name, parameters);
}

// Level number with the one parameter most events add to it.
void SendWithLevel(const std::string& name, const std::string& parameter,
                   const std::string& value) {
    Send(name, {{"level_num", GameEvents::GetLevelNumber()}, {parameter, value}});
}

// Not run state: the purchase events drop their subscriptions with their own run state; a
// token left from an earlier boot then removes nothing.
Platform::Event<const Ondel::ProductInfo&>::Token purchaseSuccessToken = 0;
// Not run state: as purchaseSuccessToken.
Platform::Event<const std::string&>::Token purchaseFailedToken = 0;

std::tm LocalNow(long long* tenthsOfMicroseconds) {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto fraction = now - std::chrono::system_clock::from_time_t(seconds);
    *tenthsOfMicroseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(fraction).count() / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::string GameEvents::GetInternetConnectionStatus() {
    return Platform::DeviceServices::Current().IsNetworkReachable() ? "online" : "offline";
}

std::string GameEvents::GetSignInState() {
    return EventHandler::SignInState();
}

std::string GameEvents::GetLevelNumber() {
    return Stored(PlayerPrefManager::CURRENT_LEVEL);
}
std::string GameEvents::GetCoinBalance() {
    return Stored(PlayerPrefManager::PLAYER_COINS);
}
std::string GameEvents::GetGemBalance() {
    return Stored(PlayerPrefManager::PLAYER_GEMS);
}
std::string GameEvents::GetHeartBalance() {
    return Stored(PlayerPrefManager::PLAYER_HEARTS);
}

std::string GameEvents::GetShooterName() {
    static constexpr std::array<const char*, 7> kNames = {
        "SingleShot", "DualShot", "TripleShot", "SpreadShot", "MultiShot", "MultiSpreadShot",
        "FiveShot"};
    int value = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_SHOOTER);
    // A value outside the enum is sent as its number, as the enum's own name would be.
    return value >= 0 && value < static_cast<int>(kNames.size()) ? kNames[value]
                                                                   : std::to_string(value);
}

std::string GameEvents::HourOfTheDay() {
    long long fraction = 0;
    std::tm local = LocalNow(&fraction);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%07lld", local.tm_hour, local.tm_min,
                  local.tm_sec, fraction);
    return text;
}

std::string GameEvents::DayOfTheWeek() {
    static constexpr std::array<const char*, 7> kDays = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    long long fraction = 0;
    return kDays[LocalNow(&fraction).tm_wday];
}

void GameEvents::TriggerEvent_GameStart() {
    Send("game_start", {{"internet_status", GetInternetConnectionStatus()},
                        {"user_type", GetUserType()},
                        {"sign_in_state", GetSignInState()},
                        {"hour_of_the_day", HourOfTheDay()},
                        {"day_of_the_week", DayOfTheWeek()}});
}

void GameEvents::TriggerEvent_ConsentShown() {
    Send("consent_shown", {{"sign_in_state", GetSignInState()}});
}

void GameEvents::TriggerEvent_ConsentAgreeClicked(const std::string& agreeState) {
    Send("consent_agree_clicked", {{"consent_agree_state", agreeState}});
}

void GameEvents::TriggerEvent_PrivacyPolicyClicked() {
    EventHandler::LogEvent("privacy_policy_clicked");
}

void GameEvents::TriggerEvent_TermsOfServiceClicked() {
    EventHandler::LogEvent("terms_of_service_clicked");
}

void GameEvents::TriggerEvent_TutorialHomeScreenShown() {
    Send("tutorial_home_screen_shown",
         {{"internet_status", GetInternetConnectionStatus()}, {"sign_in_state", GetSignInState()}});
}

void GameEvents::TriggerEvent_HomeScreenShownAfterLoading() {
    Send("home_screen_shown_after_loading_screen",
         {{"internet_status", GetInternetConnectionStatus()},
          {"sign_in_state", GetSignInState()},
          {"user_type", GetUserType()}});
}

void GameEvents::Profile::TriggerEvent_ProfileButtonClicked() {
    SendWithLevel("Profile_button_clicked", "league_name", GetLeagueName());
}
void GameEvents::Profile::TriggerEvent_ProfileNameChanged() {
    SendWithLevel("Profile_name_changed", "league_name", GetLeagueName());
}
void GameEvents::Profile::TriggerEvent_ProfileAvatarChanged() {
    SendWithLevel("Profile_avatar_changed", "league_name", GetLeagueName());
}

void GameEvents::SettingsPopup::TriggerEvent_SettingsClicked() {
    SendWithLevel("settings_clicked", "sign_in_state", GetSignInState());
}
void GameEvents::SettingsPopup::TriggerEvent_MusicToggled(bool isOn) {
    Send(isOn ? "music_turned_on" : "music_turned_off", {{"level_num", GetLevelNumber()}});
}
void GameEvents::SettingsPopup::TriggerEvent_SfxToggled(bool isOn) {
    Send(isOn ? "sfx_turned_on" : "sfx_turned_off", {{"level_num", GetLevelNumber()}});
}
void GameEvents::SettingsPopup::TriggerEvent_SupportClicked() {
    EventHandler::LogEvent("settings_support_clicked");
}
void GameEvents::SettingsPopup::TriggerEvent_PrivacyPolicyClicked() {
    EventHandler::LogEvent("settings_privacy_policy_clicked");
}
void GameEvents::SettingsPopup::TriggerEvent_TermsOfServiceClicked() {
    EventHandler::LogEvent("settings_terms_of_service_clicked");
}
void GameEvents::SettingsPopup::TriggerEvent_RestorePurchaseStarted() {
    Send("settings_restorepurchase_started",
         {{"sign_in_state", GetSignInState()}, {"user_type", GetUserType()}});
}
void GameEvents::SettingsPopup::TriggerEvent_RestorePurchaseSuccessFail(bool isSuccess) {
    EventHandler::LogEvent(isSuccess ? "settings_restorepurchase_success"
                                     : "settings_restorepurchase_failed");
}
void GameEvents::SettingsPopup::TriggerEvent_SignInOutClicked(bool isSignIn) {
    if (isSignIn) {
        Send("settings_signin_clicked", {{"level_num", GetLevelNumber()}});
    } else {
        Send("settings_signout_clicked",
             {{"user_type", GetUserType()}, {"level_num", GetLevelNumber()}});
    }
}
void GameEvents::SettingsPopup::TriggerEvent_SettingsSignOutConfirm(bool isConfirmed) {
    EventHandler::LogEvent(isConfirmed ? "settings_signout_confirm" : "settings_signout_cancel");
}

void GameEvents::LanguageEvents::TriggerEvent_LanguageSelect(const std::string& languageName) {
    Send("LANGUAGE_SELECT", {{"LANGUAGE_NAME", languageName}});
    Send("language_select", {{"language_name", languageName}, {"level_num", GetLevelNumber()}});
}
void GameEvents::LanguageEvents::TriggerEvent_AutoSelectedLanguage(
    const std::string& languageName) {
    Send("auto_selected_language", {{"language_name", languageName}});
    Send("auto_selected_language", {{"language_name", languageName}});
}

void GameEvents::DeleteData::TriggerEvent_DeleteDataClicked() {
    SendWithLevel("delete_data_clicked", "user_type", GetUserType());
}
void GameEvents::DeleteData::TriggerEvent_DeleteDataSuccess() {
    SendWithLevel("delete_data_success", "user_type", GetUserType());
}
void GameEvents::DeleteData::TriggerEvent_DeleteDataFailed(const std::string& error) {
    Send("delete_data_failed",
         {{"level_num", GetLevelNumber()}, {"user_type", GetUserType()}, {"", error}});
}

void GameEvents::NavigationMenu::TriggerEvent_BUDNavigation(const std::string& newName,
                                                           const std::string& previousName) {
    std::vector<EventParameter> parameters = {{"level_num", GetLevelNumber()},
                                              {"screen_name", previousName}};
    if (newName == "leaderboard_select") {
        parameters.emplace_back("league_name", GetLeagueName());
    }
    Send(newName, std::move(parameters));
}

void GameEvents::GameShop::TriggerEvent_GameShopOpen(const std::string& source) {
    Send("game_shop_open", {{"game_shop_open_source", source}, {"level_num", GetLevelNumber()}});
}
void GameEvents::GameShop::TriggerEvent_GemPackClicked(const std::string& packId) {
    SendWithLevel("gem_pack_clicked", "gem_pack_id", packId);
}
void GameEvents::GameShop::TriggerEvent_HeartPackClicked(const std::string& packId) {
    SendWithLevel("hearts_pack_clicked", "heart_pack_id", packId);
}
void GameEvents::GameShop::TriggerEvent_RemoveAdPurchaseClicked() {
    Send("remove_ad_puchase_clicked", {{"sign_in_state", GetSignInState()},
                                       {"user_type", GetUserType()},
                                       {"level_num", GetLevelNumber()}});
}
void GameEvents::GameShop::TriggerEvent_PurchaseSuccess(const std::string& productId) {
    Send("purchase_success", {{"sign_in_state", GetSignInState()},
                              {"user_type", GetUserType()},
                              {"level_num", GetLevelNumber()},
                              {"purchase_pack_id", productId}});
}
void GameEvents::GameShop::TriggerEvent_PurchaseFailed(const std::string& reason) {
    Send("purchase_failed", {{"sign_in_state", GetSignInState()},
                             {"user_type", GetUserType()},
                             {"level_num", GetLevelNumber()},
                             {"", reason}});
}

void GameEvents::GameShop::InstallPurchaseReports() {
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Remove(purchaseSuccessToken);
    Ondel::IAPManager::OnPurchaseFailedEvent.Remove(purchaseFailedToken);
    purchaseSuccessToken = Ondel::IAPManager::OnPurchaseSuccessfulEvent.Add(
        [](const Ondel::ProductInfo& product) { TriggerEvent_PurchaseSuccess(product.productId); });
    purchaseFailedToken = Ondel::IAPManager::OnPurchaseFailedEvent.Add(
        [](const std::string& reason) { TriggerEvent_PurchaseFailed(reason); });
}

void GameEvents::EmojiShop::TriggerEvent_ShooterBought() {
    SendWithLevel("shooter_bought", "shooter_name", GetShooterName());
}
void GameEvents::EmojiShop::TriggerEvent_ShooterEquipped() {
    SendWithLevel("shooter_equipped", "shooter_name", GetShooterName());
}

void GameEvents::Gameplay::TriggerEvent_LevelStart(bool isBossLevel) {
    Send("level_start", {{"level_num", GetLevelNumber()},
                         {"level_type", LevelType(isBossLevel)},
                         {"coin_balance", GetCoinBalance()},
                         {"gem_balance", GetGemBalance()},
                         {"heart_balance", GetHeartBalance()}});
}
void GameEvents::Gameplay::TriggerEvent_ReviveScreenShown() {
    Send("revive_screen_shown", {{"level_num", GetLevelNumber()}});
}
void GameEvents::Gameplay::TriggerEvent_ReviveOptionSelected(const std::string& reviveType) {
    SendWithLevel("revive_option_selected", "revive_type", reviveType);
}
void GameEvents::Gameplay::TriggerEvent_LevelFailed(bool isBossLevel,
                                                    const std::string& reviveType,
                                                    int coinsCollected, int gemsCollected) {
    Send("level_failed", {{"level_num", GetLevelNumber()},
                          {"level_type", LevelType(isBossLevel)},
                          {"after_revive", reviveType.empty() ? "no" : "yes"},
                          {"revive_type", reviveType.empty() ? "NA" : reviveType},
                          {"coin_collected", std::to_string(coinsCollected)},
                          {"gem_collected", std::to_string(gemsCollected)}});
}
void GameEvents::Gameplay::TriggerEvent_LevelFailedBonusCoinsClaimed(bool isBossLevel,
                                                                     int bonusCoins) {
    Send("level_failed_bonus_coins_claimed", {{"level_num", GetLevelNumber()},
                                              {"level_type", LevelType(isBossLevel)},
                                              {"bonus_coins", std::to_string(bonusCoins)}});
}
void GameEvents::Gameplay::TriggerEvent_LevelCompleted(bool isBossLevel,
                                                       const std::string& reviveType,
                                                       int multiplier, int coinsCollected,
                                                       int gemsCollected) {
    Send("level_completed", {{"level_num", GetLevelNumber()},
                             {"level_type", LevelType(isBossLevel)},
                             {"after_revive", reviveType.empty() ? "no" : "yes"},
                             {"revive_type", reviveType.empty() ? "NA" : reviveType},
                             {"multiplier_num", std::to_string(multiplier)},
                             {"coin_collected", std::to_string(coinsCollected)},
                             {"gem_collected", std::to_string(gemsCollected)}});
}
void GameEvents::Gameplay::TriggerEvent_DamageUpgrade() {
    SendWithLevel("damage_upgrade", "upgrade_num", Stored(PlayerPrefManager::PLAYER_FIRE_RATE));
}
void GameEvents::Gameplay::TriggerEvent_PowerUpgrade() {
    SendWithLevel("power_upgrade", "upgrade_num", Stored(PlayerPrefManager::PLAYER_DAMAGE));
}
void GameEvents::Gameplay::TriggerEvent_IncomeUpgrade() {
    SendWithLevel("income_upgrade", "upgrade_num", Stored(PlayerPrefManager::PLAYER_INCOME));
}

void GameEvents::BossLevel::TriggerEvent_BossLevelRewards(const std::string& rewardType,
                                                          int rewardValue) {
    Send("boss_level_rewards", {{"level_num", GetLevelNumber()},
                                {"boss_reward_type", rewardType},
                                {"boss_reward_value", std::to_string(rewardValue)}});
}
void GameEvents::BossLevel::TriggerEvent_AnotherRewardClicked(const std::string& rewardType,
                                                              int rewardValue) {
    Send("another_reward_clicked", {{"level_num", GetLevelNumber()},
                                    {"boss_reward_type", rewardType},
                                    {"boss_reward_value", std::to_string(rewardValue)}});
}

}  // namespace Brolt
