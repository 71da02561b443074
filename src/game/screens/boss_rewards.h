#pragma once

#include <string>

#include "game/entities/currency_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Brolt {

/// The reward chest shown after a won boss level, made from its template on the heads-up
/// canvas. A tap opens it on one random reward (coins, gems or hearts, ranges from
/// DangerLevelRewards); a rewarded advert buys one more opening. The level controller waits
/// while bossRewardsInProgress is set; the overlay destroys itself when done.
class BossRewards : public Platform::Behaviour {
public:
    /// The reward's icon and amount.
    Platform::Handle<Platform::GameObject> groupRewardObj;
    Platform::Handle<Platform::GameObject> chestCloseIcon;
    Platform::Handle<Platform::GameObject> chestOpenIcon;
    Platform::Handle<Platform::Image> rewardIcon;
    Platform::Handle<Platform::Button> tapToContinueBtn;
    /// Shown and hidden through their parent containers.
    Platform::Handle<Platform::Button> anotherBtn;
    Platform::Handle<Platform::Button> okayBtn;
    Platform::Handle<Platform::Text> rewardText;
    Platform::Sprite coinSprite;
    Platform::Sprite gemSprite;
    Platform::Sprite heartSprite;

    /// How many extra openings an advert can buy.
    int bossRewardsLimit = 1;
    int bossRewardsClaimed = 0;
    /// True from creation until the overlay is done.
    bool bossRewardsInProgress = true;
    CurrencyType rewardCurrencyType = CurrencyType::coin;
    int rewardAmount = 0;
    /// The reward now in the chest came from an advert's opening.
    bool anotherRewardClaimed = false;

    int coinMin = 0;
    int coinMax = 0;
    int coinIncrement = 0;
    int gemMin = 0;
    int gemMax = 0;
    int gemIncrement = 0;
    int heartMin = 0;
    int heartMax = 0;
    int heartIncrement = 0;

    void OnClickTapToContinue();
    /// Offline: the no-internet popup. Else a rewarded advert whose close opens the chest again.
    void OnClickAnotherBtn();
    void OnClickOkayBtn();
    void RewardAdClosed_Another();

    /// Draws the type (coins 1/4, gems 1/2, a heart 1/4) and the amount, and shows them.
    void SetRewards();
    void ShowChestClosedScreen();
    void ShowChestOpenedScreen();
    /// Everything hidden, for the opening animation to show piece by piece.
    void ShowChestReopenedScreen();
    void ShowChestOpenAnimation();
    /// Adds the reward to its stored balance, with the reward sound and the analytics event.
    void CollectReward();
    void ExitBossRewards();

    /// "coin", "gem" or "heart".
    static std::string RewardTypeName(CurrencyType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine OpenAnimationRoutine();
    void SetListeners(bool isAdding);

    Platform::RoutineId openCor;
};

}  // namespace Brolt
