#pragma once

#include <vector>

#include "framework/base/mono_parent.h"
#include "framework/base/popup_base_class.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Platform

namespace Ondel {

class AdManager;
class TopBar;

/// One day of the week's card. Today's card grants its amount a second after it is laid out.
class DailyRewardPanel : public MonoParent {
public:
    int rewardAmount = 0;
    Platform::Handle<Platform::Text> txtDay;
    Platform::Handle<Platform::Text> txtReward;
    Platform::Handle<Platform::Image> imgCheckmark;
    Platform::Handle<Platform::Image> imgCollectedBorder;
    /// Where the collected coins start their flight.
    Platform::Handle<Platform::RectTransform> GemsRewardPlacement;

    /// Past days are checked and faded, today is checked and granted 1 s later, future days are
    /// plain. A new call replaces a grant still waiting.
    void SetReward(int day, int currentRewardDay, int reward);
    /// The coin flight from the placement, the coins, and today's record.
    void AnimateAndProcessRewards();
    /// Whether today's grant is still to come.
    bool IsRewardPending() const;

private:
    Platform::Routine ProcessRewardsAfterDelay();

    Platform::RoutineId pendingReward;
};

/// The week of login rewards. Nothing closes it but Continue, which unlocks 2 s after each show,
/// after today's grant.
class DailyRewardsPopup : public PopupBaseClass {
public:
    static constexpr int kShownDays = 7;

    /// The cards under `itemHolder`, in order.
    std::vector<Platform::Handle<DailyRewardPanel>> allDayRewards;
    Platform::Handle<Platform::Button> btnContinue;
    Platform::Handle<Platform::ScrollRect> scrollRect;
    Platform::Handle<Platform::GameObject> itemHolder;
    /// The framework's top bar, with only its settings button.
    Platform::Handle<TopBar> topbar;
    bool isBannerDisplayed = false;

    void SetList();
    /// Lays out the week around `currentRewardDay` over the next 0.325 s of game time.
    void PrepareDailyRewardScreen(int currentRewardDay);
    void EnableContinueButton();
    void OnClickedContinueButton();
    void OnBannerLoaded();

    /// The coins of days 1 to 7 from the remote value; the built-in ones when that is not a list
    /// of at least seven amounts of zero or more.
    static std::vector<int> RewardAmounts();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Routine LayOutRewards(int currentRewardDay);
    Platform::Routine EnableContinueAfterDelay();

    Platform::RoutineId pendingLayout;
    Platform::RoutineId pendingContinue;
    Platform::Handle<AdManager> bannerSource;
};

}  // namespace Ondel
