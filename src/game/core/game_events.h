#pragma once

#include <string>

namespace Brolt {

/// The game's analytics events, each built from the stored game state and sent through
/// Ondel::EventHandler with its parameters in a fixed order.
class GameEvents {
public:
    // Context values, as sent.
    static std::string GetInternetConnectionStatus();
    static std::string GetSignInState();
    static std::string GetUserType() { return ""; }
    static std::string GetLeagueName() { return ""; }
    static std::string GetLevelNumber();
    static std::string GetCoinBalance();
    static std::string GetGemBalance();
    static std::string GetHeartBalance();
    static std::string GetShooterName();
    /// "hours:minutes:seconds.fffffff" of the local time.
    static std::string HourOfTheDay();
    static std::string DayOfTheWeek();

    static void TriggerEvent_GameStart();
    static void TriggerEvent_ConsentShown();
    static void TriggerEvent_ConsentAgreeClicked(const std::string& agreeState);
    static void TriggerEvent_PrivacyPolicyClicked();
    static void TriggerEvent_TermsOfServiceClicked();
    static void TriggerEvent_TutorialHomeScreenShown();
    static void TriggerEvent_HomeScreenShownAfterLoading();

    struct Profile {
        static void TriggerEvent_ProfileButtonClicked();
        static void TriggerEvent_ProfileNameChanged();
        static void TriggerEvent_ProfileAvatarChanged();
    };
    struct SettingsPopup {
        static void TriggerEvent_SettingsClicked();
        static void TriggerEvent_MusicToggled(bool isOn);
        static void TriggerEvent_SfxToggled(bool isOn);
        static void TriggerEvent_SupportClicked();
        static void TriggerEvent_PrivacyPolicyClicked();
        static void TriggerEvent_TermsOfServiceClicked();
        static void TriggerEvent_RestorePurchaseStarted();
        static void TriggerEvent_RestorePurchaseSuccessFail(bool isSuccess);
        static void TriggerEvent_SignInOutClicked(bool isSignIn);
        static void TriggerEvent_SettingsSignOutConfirm(bool isConfirmed);
    };
    struct LanguageEvents {
        /// Sends "LANGUAGE_SELECT" and then "language_select".
        static void TriggerEvent_LanguageSelect(const std::string& languageName);
        /// Sent twice in a row.
        static void TriggerEvent_AutoSelectedLanguage(const std::string& languageName);
    };
    struct DeleteData {
        static void TriggerEvent_DeleteDataClicked();
        static void TriggerEvent_DeleteDataSuccess();
        static void TriggerEvent_DeleteDataFailed(const std::string& error);
    };
    struct NavigationMenu {
        /// Tab event names: "home_select", "game_shop_select", "leaderboard_select",
        /// "emoji_shop_select", "extra_button_select".
        static void TriggerEvent_BUDNavigation(const std::string& newName,
                                               const std::string& previousName);
    };
    struct GameShop {
        /// "bud", "gems_hud" or "hearts_hud".
        static void TriggerEvent_GameShopOpen(const std::string& source);
        static void TriggerEvent_GemPackClicked(const std::string& packId);
        static void TriggerEvent_HeartPackClicked(const std::string& packId);
        static void TriggerEvent_RemoveAdPurchaseClicked();
        static void TriggerEvent_PurchaseSuccess(const std::string& productId);
        static void TriggerEvent_PurchaseFailed(const std::string& reason);
        /// Reports every store purchase's outcome, whichever screen started it; installing
        /// again replaces the earlier subscription.
        static void InstallPurchaseReports();
    };
    struct EmojiShop {
        static void TriggerEvent_ShooterBought();
        static void TriggerEvent_ShooterEquipped();
    };
    struct Gameplay {
        static void TriggerEvent_LevelStart(bool isBossLevel);
        static void TriggerEvent_ReviveScreenShown();
        /// "rv", "heart" or "iap_heart".
        static void TriggerEvent_ReviveOptionSelected(const std::string& reviveType);
        /// An empty revive type means no revive in this level.
        static void TriggerEvent_LevelFailed(bool isBossLevel, const std::string& reviveType,
                                             int coinsCollected, int gemsCollected);
        static void TriggerEvent_LevelFailedBonusCoinsClaimed(bool isBossLevel, int bonusCoins);
        static void TriggerEvent_LevelCompleted(bool isBossLevel, const std::string& reviveType,
                                                int multiplier, int coinsCollected,
                                                int gemsCollected);
        static void TriggerEvent_DamageUpgrade();
        static void TriggerEvent_PowerUpgrade();
        static void TriggerEvent_IncomeUpgrade();
    };
    struct BossLevel {
        /// "coin", "gem" or "heart".
        static void TriggerEvent_BossLevelRewards(const std::string& rewardType, int rewardValue);
        static void TriggerEvent_AnotherRewardClicked(const std::string& rewardType,
                                                      int rewardValue);
    };
};

}  // namespace Brolt
