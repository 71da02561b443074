#include "game/core/game_events.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "framework/monetization/iap_manager.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/profile/profile_cloud.h"
#include "game/core/player_pref_manager.h"
#include "platform/services/analytics/analytics_queue.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/fake_device_services.h"

namespace {

using Brolt::GameEvents;
using Brolt::PlayerPrefManager;
using Params = std::vector<std::pair<std::string, std::string>>;

struct SentEvent {
    std::string name;
    Params params;
};

class GameEventsTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::PlayerPrefs::Install(store.get());
        Ondel::EventHandler::Install(queue.get());
        wasGuest = Ondel::GameUserProfile::isGuest;
        Ondel::GameUserProfile::isGuest = true;
        // Distinct values, so a parameter that reads the wrong one shows.
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 12);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 1450);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS, 20);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_HEARTS, 5);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, 7);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, 8);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_INCOME, 9);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_SHOOTER, 3);
    }
    void TearDown() override {
        Ondel::GameUserProfile::isGuest = wasGuest;
        Ondel::EventHandler::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
    }
    std::vector<SentEvent> Sent() const {
        std::vector<SentEvent> sent;
        for (const auto& event : queue->Oldest(1000)) {
            auto json = nlohmann::json::parse(event.json);
            SentEvent one{json.at("name").get<std::string>(), {}};
            for (const auto& pair : json.at("params")) {
                one.params.emplace_back(pair.at(0).get<std::string>(),
                                        pair.at(1).get<std::string>());
            }
            sent.push_back(std::move(one));
        }
        return sent;
    }

    Testing::FakeDeviceServices device;
    std::unique_ptr<Platform::PreferenceStore> store = Platform::PreferenceStore::OpenInMemory();
    std::unique_ptr<Platform::AnalyticsQueue> queue = Platform::AnalyticsQueue::OpenInMemory(1000);
    bool wasGuest = true;
};

struct CatalogueCase {
    const char* name;
    std::function<void()> trigger;
    std::vector<SentEvent> expected;
};

TEST_F(GameEventsTest, EveryCatalogueEventCarriesItsParametersInOrder) {
    const Params level = {{"level_num", "12"}};
    const std::vector<CatalogueCase> cases = {
        {"consent shown", GameEvents::TriggerEvent_ConsentShown,
         {{"consent_shown", {{"sign_in_state", "guest"}}}}},
        {"consent agree", [] { GameEvents::TriggerEvent_ConsentAgreeClicked("after_terms"); },
         {{"consent_agree_clicked", {{"consent_agree_state", "after_terms"}}}}},
        {"privacy", GameEvents::TriggerEvent_PrivacyPolicyClicked, {{"privacy_policy_clicked", {}}}},
        {"terms", GameEvents::TriggerEvent_TermsOfServiceClicked, {{"terms_of_service_clicked", {}}}},
        {"tutorial home", GameEvents::TriggerEvent_TutorialHomeScreenShown,
         {{"tutorial_home_screen_shown", {{"internet_status", "online"}, {"sign_in_state", "guest"}}}}},
        {"home after loading", GameEvents::TriggerEvent_HomeScreenShownAfterLoading,
         {{"home_screen_shown_after_loading_screen",
           {{"internet_status", "online"}, {"sign_in_state", "guest"}, {"user_type", ""}}}}},
        {"profile button", GameEvents::Profile::TriggerEvent_ProfileButtonClicked,
         {{"Profile_button_clicked", {{"level_num", "12"}, {"league_name", ""}}}}},
        {"profile name", GameEvents::Profile::TriggerEvent_ProfileNameChanged,
         {{"Profile_name_changed", {{"level_num", "12"}, {"league_name", ""}}}}},
        {"profile avatar", GameEvents::Profile::TriggerEvent_ProfileAvatarChanged,
         {{"Profile_avatar_changed", {{"level_num", "12"}, {"league_name", ""}}}}},
        {"settings", GameEvents::SettingsPopup::TriggerEvent_SettingsClicked,
         {{"settings_clicked", {{"level_num", "12"}, {"sign_in_state", "guest"}}}}},
        {"music on", [] { GameEvents::SettingsPopup::TriggerEvent_MusicToggled(true); },
         {{"music_turned_on", level}}},
        {"music off", [] { GameEvents::SettingsPopup::TriggerEvent_MusicToggled(false); },
         {{"music_turned_off", level}}},
        {"sfx on", [] { GameEvents::SettingsPopup::TriggerEvent_SfxToggled(true); },
         {{"sfx_turned_on", level}}},
        {"sfx off", [] { GameEvents::SettingsPopup::TriggerEvent_SfxToggled(false); },
         {{"sfx_turned_off", level}}},
        {"support", GameEvents::SettingsPopup::TriggerEvent_SupportClicked,
         {{"settings_support_clicked", {}}}},
        {"settings privacy", GameEvents::SettingsPopup::TriggerEvent_PrivacyPolicyClicked,
         {{"settings_privacy_policy_clicked", {}}}},
        {"settings terms", GameEvents::SettingsPopup::TriggerEvent_TermsOfServiceClicked,
         {{"settings_terms_of_service_clicked", {}}}},
        {"restore started", GameEvents::SettingsPopup::TriggerEvent_RestorePurchaseStarted,
         {{"settings_restorepurchase_started", {{"sign_in_state", "guest"}, {"user_type", ""}}}}},
        {"restore success", [] { GameEvents::SettingsPopup::TriggerEvent_RestorePurchaseSuccessFail(true); },
         {{"settings_restorepurchase_success", {}}}},
        {"restore failed", [] { GameEvents::SettingsPopup::TriggerEvent_RestorePurchaseSuccessFail(false); },
         {{"settings_restorepurchase_failed", {}}}},
        {"sign in", [] { GameEvents::SettingsPopup::TriggerEvent_SignInOutClicked(true); },
         {{"settings_signin_clicked", level}}},
        {"sign out", [] { GameEvents::SettingsPopup::TriggerEvent_SignInOutClicked(false); },
         {{"settings_signout_clicked", {{"user_type", ""}, {"level_num", "12"}}}}},
        {"sign out confirm", [] { GameEvents::SettingsPopup::TriggerEvent_SettingsSignOutConfirm(true); },
         {{"settings_signout_confirm", {}}}},
        {"sign out cancel", [] { GameEvents::SettingsPopup::TriggerEvent_SettingsSignOutConfirm(false); },
         {{"settings_signout_cancel", {}}}},
        {"language", [] { GameEvents::LanguageEvents::TriggerEvent_LanguageSelect("German"); },
         {{"LANGUAGE_SELECT", {{"LANGUAGE_NAME", "German"}}},
          {"language_select", {{"language_name", "German"}, {"level_num", "12"}}}}},
        {"auto language", [] { GameEvents::LanguageEvents::TriggerEvent_AutoSelectedLanguage("French"); },
         {{"auto_selected_language", {{"language_name", "French"}}},
          {"auto_selected_language", {{"language_name", "French"}}}}},
        {"delete clicked", GameEvents::DeleteData::TriggerEvent_DeleteDataClicked,
         {{"delete_data_clicked", {{"level_num", "12"}, {"user_type", ""}}}}},
        {"delete success", GameEvents::DeleteData::TriggerEvent_DeleteDataSuccess,
         {{"delete_data_success", {{"level_num", "12"}, {"user_type", ""}}}}},
        {"delete failed", [] { GameEvents::DeleteData::TriggerEvent_DeleteDataFailed("timeout"); },
         {{"delete_data_failed", {{"level_num", "12"}, {"user_type", ""}, {"", "timeout"}}}}},
        {"nav home", [] { GameEvents::NavigationMenu::TriggerEvent_BUDNavigation("home_select", "game_shop_select"); },
         {{"home_select", {{"level_num", "12"}, {"screen_name", "game_shop_select"}}}}},
        {"nav leaderboard", [] { GameEvents::NavigationMenu::TriggerEvent_BUDNavigation("leaderboard_select", "home_select"); },
         {{"leaderboard_select", {{"level_num", "12"}, {"screen_name", "home_select"}, {"league_name", ""}}}}},
        {"shop open", [] { GameEvents::GameShop::TriggerEvent_GameShopOpen("gems_hud"); },
         {{"game_shop_open", {{"game_shop_open_source", "gems_hud"}, {"level_num", "12"}}}}},
        {"gem pack", [] { GameEvents::GameShop::TriggerEvent_GemPackClicked("rv_purchase"); },
         {{"gem_pack_clicked", {{"level_num", "12"}, {"gem_pack_id", "rv_purchase"}}}}},
        {"heart pack", [] { GameEvents::GameShop::TriggerEvent_HeartPackClicked("gem_purchase"); },
         {{"hearts_pack_clicked", {{"level_num", "12"}, {"heart_pack_id", "gem_purchase"}}}}},
        {"remove ads", GameEvents::GameShop::TriggerEvent_RemoveAdPurchaseClicked,
         {{"remove_ad_puchase_clicked", {{"sign_in_state", "guest"}, {"user_type", ""}, {"level_num", "12"}}}}},
        {"purchase success", [] { GameEvents::GameShop::TriggerEvent_PurchaseSuccess("gems_100"); },
         {{"purchase_success", {{"sign_in_state", "guest"}, {"user_type", ""}, {"level_num", "12"},
                                {"purchase_pack_id", "gems_100"}}}}},
        {"purchase failed", [] { GameEvents::GameShop::TriggerEvent_PurchaseFailed("cancelled"); },
         {{"purchase_failed", {{"sign_in_state", "guest"}, {"user_type", ""}, {"level_num", "12"},
                               {"", "cancelled"}}}}},
        {"shooter bought", GameEvents::EmojiShop::TriggerEvent_ShooterBought,
         {{"shooter_bought", {{"level_num", "12"}, {"shooter_name", "SpreadShot"}}}}},
        {"shooter equipped", GameEvents::EmojiShop::TriggerEvent_ShooterEquipped,
         {{"shooter_equipped", {{"level_num", "12"}, {"shooter_name", "SpreadShot"}}}}},
        {"level start boss", [] { GameEvents::Gameplay::TriggerEvent_LevelStart(true); },
         {{"level_start", {{"level_num", "12"}, {"level_type", "boss"}, {"coin_balance", "1450"},
                           {"gem_balance", "20"}, {"heart_balance", "5"}}}}},
        {"revive shown", GameEvents::Gameplay::TriggerEvent_ReviveScreenShown,
         {{"revive_screen_shown", level}}},
        {"revive option", [] { GameEvents::Gameplay::TriggerEvent_ReviveOptionSelected("iap_heart"); },
         {{"revive_option_selected", {{"level_num", "12"}, {"revive_type", "iap_heart"}}}}},
        {"failed unrevived", [] { GameEvents::Gameplay::TriggerEvent_LevelFailed(false, "", 30, 2); },
         {{"level_failed", {{"level_num", "12"}, {"level_type", "normal"}, {"after_revive", "no"},
                            {"revive_type", "NA"}, {"coin_collected", "30"}, {"gem_collected", "2"}}}}},
        {"failed revived", [] { GameEvents::Gameplay::TriggerEvent_LevelFailed(false, "rv", 30, 2); },
         {{"level_failed", {{"level_num", "12"}, {"level_type", "normal"}, {"after_revive", "yes"},
                            {"revive_type", "rv"}, {"coin_collected", "30"}, {"gem_collected", "2"}}}}},
        {"bonus coins", [] { GameEvents::Gameplay::TriggerEvent_LevelFailedBonusCoinsClaimed(false, 60); },
         {{"level_failed_bonus_coins_claimed", {{"level_num", "12"}, {"level_type", "normal"},
                                                {"bonus_coins", "60"}}}}},
        {"completed", [] { GameEvents::Gameplay::TriggerEvent_LevelCompleted(true, "heart", 3, 90, 4); },
         {{"level_completed", {{"level_num", "12"}, {"level_type", "boss"}, {"after_revive", "yes"},
                               {"revive_type", "heart"}, {"multiplier_num", "3"},
                               {"coin_collected", "90"}, {"gem_collected", "4"}}}}},
        // The fire-rate button's event is the damage one, and the damage button's the power one.
        {"damage upgrade", GameEvents::Gameplay::TriggerEvent_DamageUpgrade,
         {{"damage_upgrade", {{"level_num", "12"}, {"upgrade_num", "7"}}}}},
        {"power upgrade", GameEvents::Gameplay::TriggerEvent_PowerUpgrade,
         {{"power_upgrade", {{"level_num", "12"}, {"upgrade_num", "8"}}}}},
        {"income upgrade", GameEvents::Gameplay::TriggerEvent_IncomeUpgrade,
         {{"income_upgrade", {{"level_num", "12"}, {"upgrade_num", "9"}}}}},
        {"boss reward", [] { GameEvents::BossLevel::TriggerEvent_BossLevelRewards("gem", 15); },
         {{"boss_level_rewards", {{"level_num", "12"}, {"boss_reward_type", "gem"},
                                  {"boss_reward_value", "15"}}}}},
        {"another reward", [] { GameEvents::BossLevel::TriggerEvent_AnotherRewardClicked("heart", 2); },
         {{"another_reward_clicked", {{"level_num", "12"}, {"boss_reward_type", "heart"},
                                      {"boss_reward_value", "2"}}}}},
    };
    std::size_t seen = 0;
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.trigger();
        auto sent = Sent();
        ASSERT_EQ(sent.size(), seen + c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(sent[seen + i].name, c.expected[i].name);
            EXPECT_EQ(sent[seen + i].params, c.expected[i].params);
        }
        seen = sent.size();
    }
}

// What the sign-in reports; the profile's guest flag is the other half of the state.
class FakeSignIn final : public Ondel::ProfileSignIn {
public:
    bool IsLoggedIn() const override { return isLoggedIn; }
    std::string UserId() const override { return isLoggedIn ? "u1" : ""; }
    bool isLoggedIn = false;
};

TEST_F(GameEventsTest, SignedInNeedsAProfileOffTheGuestAndACurrentUser) {
    struct Case {
        bool isGuest;
        bool hasSignIn;
        bool isLoggedIn;
        const char* state;
    };
    const Case cases[] = {
        {true, false, false, "guest"},
        {false, false, false, "guest"},  // no sign-in installed
        {false, true, false, "guest"},   // signed out since the merge
        {true, true, true, "guest"},     // signed in, profile not merged yet
        {false, true, true, "signed_in"},
    };
    FakeSignIn signIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + std::string(c.isGuest ? " guest" : "") +
                     (c.hasSignIn ? " with sign-in" : "") + (c.isLoggedIn ? " logged in" : ""));
        Ondel::GameUserProfile::isGuest = c.isGuest;
        signIn.isLoggedIn = c.isLoggedIn;
        Ondel::GameUserProfile::InstallSignIn(c.hasSignIn ? &signIn : nullptr);
        EXPECT_EQ(GameEvents::GetSignInState(), c.state);
        GameEvents::TriggerEvent_ConsentShown();
        EXPECT_EQ(Sent().back().params,
                  (Params{{"sign_in_state", c.state}}));
    }
    Ondel::GameUserProfile::InstallSignIn(nullptr);
}

TEST_F(GameEventsTest, ContextFollowsTheStoredStateAndTheDevice) {
    device.isReachable = false;
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_SHOOTER, 99);
    EXPECT_EQ(GameEvents::GetInternetConnectionStatus(), "offline");
    EXPECT_EQ(GameEvents::GetShooterName(), "99");
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_SHOOTER, 6);
    EXPECT_EQ(GameEvents::GetShooterName(), "FiveShot");
}

TEST_F(GameEventsTest, GameStartCarriesTheLocalTimeAndDay) {
    GameEvents::TriggerEvent_GameStart();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].name, "game_start");
    ASSERT_EQ(sent[0].params.size(), 5u);
    EXPECT_EQ(sent[0].params[0], (std::pair<std::string, std::string>{"internet_status", "online"}));
    EXPECT_EQ(sent[0].params[1], (std::pair<std::string, std::string>{"user_type", ""}));
    EXPECT_EQ(sent[0].params[2], (std::pair<std::string, std::string>{"sign_in_state", "guest"}));
    EXPECT_EQ(sent[0].params[3].first, "hour_of_the_day");
    EXPECT_TRUE(std::regex_match(sent[0].params[3].second,
                                 std::regex(R"([0-2][0-9]:[0-5][0-9]:[0-6][0-9]\.[0-9]{7})")))
        << sent[0].params[3].second;
    EXPECT_EQ(sent[0].params[4].first, "day_of_the_week");
    EXPECT_TRUE(std::regex_match(sent[0].params[4].second,
                                 std::regex("(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day")));
}

TEST_F(GameEventsTest, EveryPurchaseOutcomeIsReportedOnceHoweverOftenReportsAreInstalled) {
    GameEvents::GameShop::InstallPurchaseReports();
    GameEvents::GameShop::InstallPurchaseReports();  // a second boot in the same run
    Ondel::ProductInfo product;
    product.productId = "com.ondel.android.brolt2.gems_pack_1";
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Invoke(product);
    Ondel::IAPManager::OnPurchaseFailedEvent.Invoke(std::string("UserCancelled"));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "purchase_success");
    EXPECT_EQ(sent[0].params, (Params{{"sign_in_state", "guest"},
                                      {"user_type", ""},
                                      {"level_num", "12"},
                                      {"purchase_pack_id", product.productId}}));
    EXPECT_EQ(sent[1].name, "purchase_failed");
    EXPECT_EQ(sent[1].params, (Params{{"sign_in_state", "guest"},
                                      {"user_type", ""},
                                      {"level_num", "12"},
                                      {"", "UserCancelled"}}));
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Clear();
    Ondel::IAPManager::OnPurchaseFailedEvent.Clear();
}

}  // namespace
