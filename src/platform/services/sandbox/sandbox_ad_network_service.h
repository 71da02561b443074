#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/ad_network_service.h"

namespace Platform {

class Button;
class GameObject;
class SandboxAdDriver;
class SandboxBannerView;
class SandboxFullScreenAd;
class Text;

/// How the sandbox network answers; the desktop build reads it from its configuration.
struct SandboxAdSettings {
    /// Share of requests that are filled, 0..1; spread evenly, not drawn at random, so that a
    /// run plays the same each time and the game's random stream is left alone.
    float fill = 1.0f;
    /// Real seconds from a request to its answer.
    float loadSeconds = 0.5f;
    /// Every show of a full-screen advert fails to open.
    bool isOpenFailing = false;
    /// Real seconds before an interstitial can be closed.
    float interstitialSeconds = 5.0f;
    /// Real seconds of watching a rewarded advert before its reward.
    float rewardedSeconds = 10.0f;
    /// The banner's height as a share of the screen's, measured from the bottom edge.
    float bannerHeightFraction = 0.08f;
};

/// The advert network on one machine with no network: test adverts drawn with the engine's UI
/// (a banner strip with a "Test ad" badge; full-screen adverts with a countdown and a close
/// button) whose fill, latency and open failures come from its settings. A rewarded advert may
/// be closed before its reward. Answers and notifications are queued and run from the frame
/// loop (a driver object that survives scene changes), in real time, so they keep running
/// while the game is paused. Needs a booted engine for anything to show.
class SandboxAdNetworkService final : public AdNetworkService {
public:
    static constexpr const char* kBannerName = "SandboxBannerAd";
    static constexpr const char* kFullScreenName = "SandboxFullScreenAd";
    static constexpr const char* kNoFillMessage = "No fill.";
    static constexpr const char* kOpenFailureMessage = "The advert failed to open.";

    explicit SandboxAdNetworkService(SandboxAdSettings adSettings = {});
    ~SandboxAdNetworkService() override;
    SandboxAdNetworkService(const SandboxAdNetworkService&) = delete;
    SandboxAdNetworkService& operator=(const SandboxAdNetworkService&) = delete;

    void Initialize(InitCompletion onDone) override;
    void SetTestDeviceIds(std::vector<std::string> deviceIds) override;
    AdUnitIds TestAdUnits() const override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId) override;
    void LoadAd(FullScreenAdFormat format, const std::string& adUnitId,
                LoadCompletion onDone) override;
    /// A panel listing the network's state and settings, with a close button.
    void OpenAdInspector(InspectorCompletion onDone) override;

    const SandboxAdSettings& Settings() const { return settings; }
    const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds; }
    bool IsInitialized() const { return isInitialized; }
    /// Requests made so far, banners included.
    int RequestCount() const { return requestCount; }

    /// The banner strip on screen, else null.
    GameObject* ShownBanner() const;
    /// The ad inspector's panel on screen, else null.
    GameObject* ShownInspector() const { return inspectorObject.Get(); }
    /// What the inspector's close button does.
    void CloseAdInspector();
    /// The inspector's lines: the state now and the settings.
    std::string InspectorText() const;
    /// The full-screen advert on screen, else null.
    GameObject* ShownFullScreenAd() const;
    /// Whether the shown full-screen advert's close button may be pressed now.
    bool CanCloseFullScreenAd() const;
    /// What its close button does: the advert goes, its closed notification follows.
    void CloseFullScreenAd();

    /// Frame side: advances latencies and countdowns by `realSeconds` and runs what is due.
    /// The driver calls it once per frame.
    void Advance(float realSeconds);

private:
    friend class SandboxBannerView;
    friend class SandboxFullScreenAd;

    struct Pending {
        float secondsLeft = 0.0f;
        std::function<void()> run;
    };
    struct Showing {
        uint64_t adId = 0;
        bool isRewarded = false;
        float secondsLeft = 0.0f;
        bool isRewardDue = false;
        std::function<void(const AdReward&)> onReward;
        Handle<GameObject> object;
        Handle<Text> countdown;
        Handle<Button> close;
    };

    void Queue(float delaySeconds, std::function<void()> run);
    bool DrawFill();
    void EnsureDriver();
    void LoadBanner(uint64_t viewId);
    void RemoveBanner(uint64_t viewId);
    void ShowFullScreen(uint64_t adId, std::function<void(const AdReward&)> onReward);
    void UpdateCountdown();
    SandboxBannerView* FindBanner(uint64_t viewId) const;
    SandboxFullScreenAd* FindAd(uint64_t adId) const;

    SandboxAdSettings settings;
    std::vector<std::string> testDeviceIds;
    bool isInitialized = false;
    int requestCount = 0;
    /// Carried share of a fill between requests.
    float fillCredit = 0.5f;
    uint64_t nextId = 1;
    std::vector<Pending> pending;
    std::unordered_map<uint64_t, SandboxBannerView*> banners;
    std::unordered_map<uint64_t, SandboxFullScreenAd*> ads;
    uint64_t shownBannerId = 0;
    Handle<GameObject> bannerObject;
    Handle<GameObject> inspectorObject;
    InspectorCompletion inspectorDone;
    Showing showing;
    Handle<SandboxAdDriver> driver;
};

}  // namespace Platform
