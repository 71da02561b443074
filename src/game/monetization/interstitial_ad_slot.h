#pragma once

#include <memory>
#include <string>

#include "game/monetization/full_screen_ad_hold.h"

namespace Platform {
class FullScreenAd;
}

namespace Brolt {

/// The interstitial unit: holds at most one loaded interstitial. A close or a failed open
/// loads the next one; a failed load waits for that.
class InterstitialAdSlot {
public:
    InterstitialAdSlot();
    ~InterstitialAdSlot();
    InterstitialAdSlot(const InterstitialAdSlot&) = delete;
    InterstitialAdSlot& operator=(const InterstitialAdSlot&) = delete;

    std::string adUnitId;

    void SetAdID(const std::string& id);
    /// Destroys the held interstitial and requests a new one.
    void LoadInterstitialAd();
    /// Shows the held interstitial when it can be shown, else logs that none is ready.
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RegisterEventHandlers(Platform::FullScreenAd& ad);

    /// An interstitial is held and can be shown.
    bool IsReady() const;

private:
    std::unique_ptr<Platform::FullScreenAd> interstitialAd;
    /// Answers to requests of a slot that is gone are dropped.
    FullScreenAdHold hold;
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

}  // namespace Brolt
