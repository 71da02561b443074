#pragma once

#include <functional>
#include <string>

namespace Platform {

/// What the mediation SDK is started with.
struct AdMediationSettings {
    std::string gameId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    bool enableTestAds = true;
};

/// The advert-mediation SDK. Only its start is used: the game's adverts go through the
/// advert network. Main thread only. The installed provider is not owned; the fallback
/// starts at once.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    /// `onDone` runs once the SDK has started; a provider may run it before returning.
    virtual void Initialize(const AdMediationSettings& settings, std::function<void()> onDone) = 0;

    static AdMediationService& Current();
    static void Install(AdMediationService* service);
};

}  // namespace Platform
