#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/monetization/full_screen_ad_hold.h"

namespace Platform {
class FullScreenAd;
}

namespace Brolt {

/// The rewarded unit: holds at most one loaded rewarded advert and the action of the request
/// being shown.
class RewardedAdSlot {
public:
    RewardedAdSlot();
    ~RewardedAdSlot();
    RewardedAdSlot(const RewardedAdSlot&) = delete;
    RewardedAdSlot& operator=(const RewardedAdSlot&) = delete;

    std::string adUnitId;
    /// Runs when the shown advert closes, watched to the end or not. Not run when it fails to
    /// open or when none was ready.
    std::function<void()> RewardAdClosed;

    void SetAdID(const std::string& id);
    /// Destroys the held advert and requests a new one.
    void LoadRewardedAd();
    /// The way to pay a reward for watching: `action` is the reward, run on close. With no
    /// advert ready the loader goes, the no-video popup shows, a new load starts and `action`
    /// never runs.
    void ShowRewardedAd(std::function<void()> action);
    /// Destroys the held rewarded advert.
    void DestroyInterstitialAd();
    void RegisterEventHandlers(Platform::FullScreenAd& ad);

    /// A rewarded advert is held and can be shown.
    bool IsReady() const;

private:
    void OnAdClosed();

    std::unique_ptr<Platform::FullScreenAd> rewardedAd;
    FullScreenAdHold hold;
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

}  // namespace Brolt
