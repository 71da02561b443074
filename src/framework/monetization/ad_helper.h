#pragma once

namespace Ondel {

/// A backend of the framework's advert facade.
class AdHelper {
public:
    virtual ~AdHelper() = default;

    bool isInit = false;

    virtual void InitializeAdNetwork() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowRewarded() = 0;
};

}  // namespace Ondel
