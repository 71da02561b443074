#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// A failed load or show, in the SDK's words.
struct AdError {
    std::string message;
};

/// What an advert earned, reported by its paid-value notification.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

/// The reward a rewarded advert grants once it has been watched long enough.
struct AdReward {
    std::string type;
    int amount = 0;
};

/// The two full-screen formats.
enum class FullScreenAdFormat { Interstitial, Rewarded };

/// The network's published test units, which always serve test adverts.
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

/// Notifications of one banner view. Each may be empty.
struct BannerAdNotifications {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

/// Notifications of one full-screen advert. Each may be empty.
struct FullScreenAdNotifications {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;
};

/// A banner view at the bottom of the screen, full width, its height chosen by the network.
/// Destroying the object (or Destroy) removes it from the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Requests a new advert for the view; the notifications say how it went.
    virtual void LoadAd() = 0;
    virtual void Destroy() = 0;

    BannerAdNotifications notifications;
};

/// A loaded interstitial or rewarded advert. One show at most; after it, or after Destroy,
/// CanShowAd is false.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual FullScreenAdFormat Format() const = 0;
    virtual bool CanShowAd() const = 0;
    /// Covers the screen with the advert. `onReward` (rewarded adverts only; may be empty)
    /// runs when the player has earned the reward, before the advert closes.
    virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
    virtual void Destroy() = 0;

    FullScreenAdNotifications notifications;
};

/// The advert network SDK. Main thread only; completions and notifications run on the main
/// thread from the frame loop, never inside the call that asked for them. The installed
/// provider is not owned and must outlive every view and advert it made; until one is
/// installed the fallback never fills.
class AdNetworkService {
public:
    using InitCompletion = std::function<void()>;
    /// Exactly one of `ad` and `error` is set.
    using LoadCompletion =
        std::function<void(std::unique_ptr<FullScreenAd> ad, const std::optional<AdError>& error)>;

    virtual ~AdNetworkService() = default;

    virtual void Initialize(InitCompletion onDone) = 0;
    /// Advertising ids of devices that are served test adverts whatever the unit.
    virtual void SetTestDeviceIds(std::vector<std::string> deviceIds) = 0;
    virtual AdUnitIds TestAdUnits() const = 0;
    /// A new, empty banner view for `adUnitId`; nothing shows before LoadAd succeeds.
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId) = 0;
    /// Requests a full-screen advert for `adUnitId`.
    virtual void LoadAd(FullScreenAdFormat format, const std::string& adUnitId,
                        LoadCompletion onDone) = 0;
    /// Opens the SDK's ad inspector, a debugging window over the game. `onDone` runs once,
    /// with no error when the window is closed, with an error when it could not open.
    using InspectorCompletion = std::function<void(const std::optional<AdError>& error)>;
    virtual void OpenAdInspector(InspectorCompletion onDone) = 0;

    /// The installed provider, else the fallback.
    static AdNetworkService& Current();
    /// Installs `service` (not owned) or, with null, the fallback again.
    static void Install(AdNetworkService* service);
};

}  // namespace Platform
