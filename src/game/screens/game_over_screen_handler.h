#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/services/remote_config/iap_products.h"
#include "game/config/game_over_records.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
class Canvas;
class GameObject;
class Slider;
class Text;
}  // namespace Platform

namespace Ondel {
class IAPButton;
}

namespace Brolt {

/// The hearts pack the revive offer sells when the player has too few hearts.
inline constexpr const char* kHeartsPackProductId = "com.ondel.android.brolt2.hearts_pack_1";

/// The game-over screen (Locator::gameOverScreenHandler): the revive offer and the failed panel
/// after a loss, the coin-multiplier reward after a won regular level. The game-over state
/// switches it on and off, so each enable is one game over. Its waits and tweens run in real
/// time; the field behind it stands still.
class GameOverScreenHandler : public Platform::Behaviour {
public:
    Platform::Canvas* gameOverCanvas = nullptr;
    Platform::Handle<Platform::GameObject> reviewPopup;
    Platform::Handle<Platform::GameObject> levelFailedPopup;
    Platform::Handle<Platform::GameObject> levelCompletedPopup;
    Platform::Handle<Platform::Button> claimBonusBtn_LevelFailed;
    Platform::Handle<Platform::Button> reviveRVButtonObj;
    Platform::Handle<Platform::Button> reviveHeartsButtonObj;
    Platform::Handle<Platform::GameObject> reviveHeartsIAPButtonObj;
    Platform::Handle<Platform::Button> continueButton;
    Platform::Handle<Platform::Button> retryButton;
    Platform::Handle<Platform::Button> skipButton;
    Platform::Handle<Platform::Text> levelScoreText_LevelFailed;
    Platform::Handle<Platform::Text> levelNumberText_LevelFailed;
    Platform::Handle<Platform::Text> claimBonusText_LevelFailed;
    Platform::Handle<Platform::Text> levelScoreText_LevelCompleted;
    Platform::Handle<Platform::Text> levelNumberText_LevelCompleted;
    Platform::Handle<Platform::Text> highScoreText;
    Platform::Handle<Platform::Text> levelProgressText;
    Platform::Handle<Platform::Text> coinMultiplierText;
    Platform::Handle<Platform::Text> reviveHeartCountText;
    Platform::Handle<Platform::Text> reviveHeartTitleText;
    Platform::Handle<Platform::Slider> levelProgressSlider;
    Platform::Handle<Ondel::IAPButton> heartsPurchaseButton;

    /// Revive offers shown in the current attempt at the level.
    int reviveScreenShownCount = 0;
    /// Set by a revive; the next level start then resumes the interrupted level. The main-menu
    /// state clears it.
    bool revived = false;
    /// "rv", "iap_heart" or "hearts"; empty before the first choice.
    std::string reviveType;
    /// What the events report as the revive type: reviveType after a revive in this level,
    /// else "" (sent as "NA").
    std::string LastReviveType() const { return revived ? reviveType : std::string(); }
    int claimBonusValue = 0;
    std::vector<Ondel::ProductInfo> productInfo;
    /// Copied from the configuration when the screen is created.
    Revive reviveConfig;
    BonusClaimCoins bonusConfig;
    /// The final multiplier of the last spin; 0 before one.
    int coinMultiplier = 0;

    /// The revive offer.
    void OnClickContinue();
    void OnClickReviveWithAd();
    void OnClickReviveWithHearts();
    /// The failed panel.
    void OnClickClaim();
    void OnClickSkip();
    void OnClickRetry();
    /// Leaves a completed level for the home screen.
    void OnClickNextLevel();
    /// Ad completions: run when the rewarded advert closes, never when none was shown.
    void RewardAdClosedCallback_Revive();
    void RewardAdClosedCallback_ClaimBonus();
    /// The purchase-failed message on the game's general popup.
    void PurchaseFailCallback();
    void UpdateScoreText();

    /// The built-in product catalogue.
    static std::vector<Ondel::ProductInfo> GetProductIdsWhenNotInit();
    /// The catalogue the screen offers from the remote text: the built-in one when it is empty
    /// or unreadable.
    static std::vector<Ondel::ProductInfo> ProductsFrom(const std::string& remoteCatalogue);
    /// The level-failed bonus, or nothing when the claim button stays hidden: needs `level` at
    /// the unlock level, `progress` from the low tier and at least 5 coins. A tier above the
    /// low one needs progress strictly above its threshold.
    static std::optional<int> ClaimBonusFor(const BonusClaimCoins& config, float progress,
                                            int coins, int level);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BindButtons();
    void UnbindButtons();
    void ShowFailedPanel();
    /// The revive with hearts when the stored hearts pay for it, else the hearts pack.
    void ShowHeartsChoice();
    Platform::Routine ReviveButtonRoutine();
    Platform::Routine CoinMultiplierRoutine();
};

}  // namespace Brolt
