/*
 * Simulates an ad network on the frame loop: requests become timed entries in one pending list,
 * and a driver object calls Advance to count them down and run the ones that are due. Adverts and
 * banner views register themselves by id, and queued work looks them up again by that id, so one
 * deleted in the meantime is skipped. Showing an advert builds its overlay and fills the `showing`
 * record, which the countdown, the reward and the closing then share. The service must outlive the
 * objects it hands out, because their destructors call back into it.
 */
#include "platform/services/sandbox/sandbox_ad_network_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/sandbox/sandbox_ad_views.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace Platform {

// Advances the service once per frame in real time. It survives scene changes, so an answer
// asked for in one scene still arrives after the next one loads.
class SandboxAdDriver final : public Behaviour {
public:
    explicit SandboxAdDriver(SandboxAdNetworkService& adService) : service(&adService) {
        ReceiveUpdates(kUpdate);
    }
    // Cuts the link before the service destroys the driver object, so an Update that still arrives
    // does nothing instead of reaching a dead service.
    void Detach() { service = nullptr; }

protected:
    void Update() override {
        if (service != nullptr) service->Advance(Time::UnscaledDeltaTime());
    }

private:
    SandboxAdNetworkService* service;
};

// Holds no picture itself: it passes its id to the service, which keeps the strip on screen.
// Destroy and the destructor both ask for removal; the second request does nothing, since
// RemoveBanner acts only for the id that owns the strip.
class SandboxBannerView final : public BannerView {
public:
    SandboxBannerView(SandboxAdNetworkService& adService, uint64_t viewId, std::string unitId)
        : service(&adService), id(viewId), adUnitId(std::move(unitId)) {
        // The map holds a raw pointer, so the destructor has to erase it or FindBanner would
        // return a dangling one.
        service->banners[id] = this;
    }
    ~SandboxBannerView() override {
        service->RemoveBanner(id);
        service->banners.erase(id);
    }
    void LoadAd() override {
        if (!isDestroyed) service->LoadBanner(id);
    }
    void Destroy() override {
        // A load already queued is not cancelled; its answer checks this flag again when it runs
        // and then stays silent.
        isDestroyed = true;
        service->RemoveBanner(id);
    }

    SandboxAdNetworkService* service;
    uint64_t id;
    std::string adUnitId;
    bool isDestroyed = false;
};

// An advert good for a single show. It stays registered from constructor to destructor, so its
// notifications still find it after it has been shown.
class SandboxFullScreenAd final : public FullScreenAd {
public:
    SandboxFullScreenAd(SandboxAdNetworkService& adService, uint64_t adId,
                        FullScreenAdFormat adFormat, std::string unitId)
        : service(&adService), id(adId), format(adFormat), adUnitId(std::move(unitId)) {
        service->ads[id] = this;
    }
    ~SandboxFullScreenAd() override { service->ads.erase(id); }
    FullScreenAdFormat Format() const override { return format; }
    // Tells only whether this advert is spent. A busy screen, a missing engine or the open-failure
    // setting comes back later through onFailedToOpen.
    bool CanShowAd() const override { return !isUsed; }
    void Show(std::function<void(const AdReward&)> onReward) override {
        if (isUsed) {
            LOG_WARNING("ads", "sandbox: an advert can be shown once; load another");
            return;
        }
        // Spent before the service is asked, so a refused show uses the advert up too and the game
        // has to load another.
        isUsed = true;
        service->ShowFullScreen(id, std::move(onReward));
    }
    // Blocks later shows only; an overlay already on screen stays up until it is closed.
    void Destroy() override { isUsed = true; }

    SandboxAdNetworkService* service;
    uint64_t id;
    FullScreenAdFormat format;
    std::string adUnitId;
    bool isUsed = false;
};

namespace {

constexpr const char* kDriverName = "AdNetworkSdk";
constexpr const char* kBusyMessage = "Another full-screen advert is showing.";
constexpr const char* kNoEngineMessage = "A full-screen advert needs a running engine.";
constexpr const char* kInspectorNoEngineMessage = "The ad inspector needs a running engine.";
constexpr const char* kInspectorOpenMessage = "The ad inspector is already open.";
constexpr const char* kInspectorName = "SandboxAdInspector";
constexpr const char* kRewardType = "reward";
constexpr int kRewardAmount = 1;
constexpr int64_t kImpressionValueMicros = 1000;

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

std::string Decimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

std::string SecondsText(const char* prefix, float seconds) {
    // Rounds up, so the text reads "1 s" during the last fraction of a second and does not reach 0
    // early: 4.2 gives "5 s", 0.3 gives "1 s".
    return std::string(prefix) + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

}  // namespace

SandboxAdNetworkService::SandboxAdNetworkService(SandboxAdSettings adSettings)
    : settings(adSettings) {
    // DrawFill relies on a fill of at most 1: its carried credit then stays below 1, and taking
    // off one whole fill per request is enough. Negative durations become 0, which means the next
    // Advance for a load.
    settings.fill = std::clamp(settings.fill, 0.0f, 1.0f);
    settings.loadSeconds = std::max(settings.loadSeconds, 0.0f);
    settings.interstitialSeconds = std::max(settings.interstitialSeconds, 0.0f);
    settings.rewardedSeconds = std::max(settings.rewardedSeconds, 0.0f);
}

SandboxAdNetworkService::~SandboxAdNetworkService() {
    // Without an engine no object is left to clean up, and at process exit the object registry
    // that handles read may already be gone.
    if (!Engine::IsBooted()) return;
    if (SandboxAdDriver* driverBehaviour = driver.Get()) {
        driverBehaviour->Detach();
        Destroy(driverBehaviour->gameObject());
    }
    if (GameObject* banner = bannerObject.Get()) Destroy(*banner);
    if (GameObject* overlay = showing.object.Get()) Destroy(*overlay);
}

void SandboxAdNetworkService::Initialize(InitCompletion onDone) {
    // The flag turns true when the queued answer runs, not when this returns. Loading does not
    // check it.
    Queue(0.0f, [this, onDone = std::move(onDone)] {
        isInitialized = true;
        if (onDone) onDone();
    });
}

void SandboxAdNetworkService::SetTestDeviceIds(std::vector<std::string> deviceIds) {
    testDeviceIds = std::move(deviceIds);
}

AdUnitIds SandboxAdNetworkService::TestAdUnits() const {
    return {"sandbox-test/banner", "sandbox-test/interstitial", "sandbox-test/rewarded"};
}

std::unique_ptr<BannerView> SandboxAdNetworkService::CreateBannerView(const std::string& adUnitId) {
    // Banner views and full-screen adverts draw from one id counter that starts at 1, which leaves
    // 0 free to mean "none".
    return std::make_unique<SandboxBannerView>(*this, nextId++, adUnitId);
}

void SandboxAdNetworkService::LoadAd(FullScreenAdFormat format, const std::string& adUnitId,
                                     LoadCompletion onDone) {
    ++requestCount;
    // Fill is decided when the answer is due, not when the request is made. Without a completion
    // the entry ends before DrawFill, so it uses no credit, though the request was counted.
    Queue(settings.loadSeconds, [this, format, adUnitId, onDone = std::move(onDone)] {
        if (!onDone) return;
        if (!DrawFill()) {
            onDone(nullptr, AdError{kNoFillMessage});
            return;
        }
        onDone(std::make_unique<SandboxFullScreenAd>(*this, nextId++, format, adUnitId),
               std::nullopt);
    });
}

GameObject* SandboxAdNetworkService::ShownBanner() const {
    return bannerObject.Get();
}

GameObject* SandboxAdNetworkService::ShownFullScreenAd() const {
    return showing.object.Get();
}

// The close button's active state is the rule itself: shown at once for a rewarded advert,
// switched on by UpdateCountdown for an interstitial.
bool SandboxAdNetworkService::CanCloseFullScreenAd() const {
    const Button* close = showing.close.Get();
    return close != nullptr && close->gameObject().ActiveInHierarchy();
}

void SandboxAdNetworkService::CloseFullScreenAd() {
    if (!CanCloseFullScreenAd()) return;
    if (GameObject* overlay = showing.object.Get()) Destroy(*overlay);
    // Copied out first, because resetting the record clears the id. The reset also drops a reward
    // handler that has not run yet, so closing a rewarded advert early forfeits the reward.
    const uint64_t adId = showing.adId;
    showing = Showing{};
    Queue(0.0f, [this, adId] {
        SandboxFullScreenAd* ad = FindAd(adId);
        if (ad == nullptr) return;
        // The handler may destroy the advert, and with it the handler's own copy.
        std::function<void()> onClosed = ad->notifications.onClosed;
        if (onClosed) onClosed();
    });
}

void SandboxAdNetworkService::Advance(float realSeconds) {
    // Runs before the pending list is read, so zero-delay work queued by a reward handler in here
    // is still run by this same call.
    if (showing.object.Get() != nullptr) {
        showing.secondsLeft = std::max(showing.secondsLeft - realSeconds, 0.0f);
        UpdateCountdown();
    }
    // Answers queued while these run wait for the next frame, as a real SDK's would.
    std::vector<std::function<void()>> due;
    // Due entries are moved out before one of them runs, because a callback may call Queue, and
    // growing `pending` would invalidate the iterator. Entries due together run in the order they
    // were queued. With a 0.5 s delay and 0.2 s frames the time left goes 0.3, 0.1, -0.1, so the
    // answer comes on the third call.
    for (auto entry = pending.begin(); entry != pending.end();) {
        entry->secondsLeft -= realSeconds;
        if (entry->secondsLeft <= 0.0f) {
            due.push_back(std::move(entry->run));
            entry = pending.erase(entry);
        } else {
            ++entry;
        }
    }
    for (std::function<void()>& run : due) run();
}

// Even a delay of 0 waits for an Advance, so a queued handler does not run inside the call that
// queued it. Work queued before the engine is up stays in the list until a driver exists or
// Advance is called directly.
void SandboxAdNetworkService::Queue(float delaySeconds, std::function<void()> run) {
    pending.push_back({delaySeconds, std::move(run)});
    EnsureDriver();
}

// Adds the fill share to a carried credit and grants a fill when it reaches 1. The credit starts
// at 0.5, so a fill of 0.5 gives 1.0 (filled, 0 left), 0.5 (refused), 1.0 (filled) and so on. A
// fill of 0 never gets past 0.5, and a fill of 1 succeeds each time.
bool SandboxAdNetworkService::DrawFill() {
    fillCredit += settings.fill;
    if (fillCredit < 1.0f) return false;
    fillCredit -= 1.0f;
    return true;
}

// Called on each Queue and does nothing while a driver lives. If the driver object is gone the
// handle reads null, and the next Queue builds a new one.
void SandboxAdNetworkService::EnsureDriver() {
    if (driver.Get() != nullptr || !Engine::IsBooted()) return;
    GameObject& object =
        Instantiate([this](GameObject& built) { built.AddComponent<SandboxAdDriver>(*this); },
                    nullptr, kDriverName);
    DontDestroyOnLoad(object);
    driver = object.GetComponent<SandboxAdDriver>();
}

void SandboxAdNetworkService::LoadBanner(uint64_t viewId) {
    ++requestCount;
    Queue(settings.loadSeconds, [this, viewId] {
        SandboxBannerView* view = FindBanner(viewId);
        if (view == nullptr || view->isDestroyed) return;
        // DrawFill comes first, so the request moves the fill credit even when the missing engine
        // makes it fail anyway.
        if (!DrawFill() || !Engine::IsBooted()) {
            if (view->notifications.onFailedToLoad) {
                view->notifications.onFailedToLoad(AdError{kNoFillMessage});
            }
            return;
        }
        // A newly filled banner replaces the strip on screen even if another view owns it. The
        // owner id moves with it, so the earlier view can no longer remove the strip. An unfilled
        // request leaves the current strip alone.
        if (GameObject* old = bannerObject.Get()) Destroy(*old);
        const float heightFraction = settings.bannerHeightFraction;
        GameObject& object = Instantiate(
            [heightFraction](GameObject& built) { BuildSandboxBanner(built, heightFraction); },
            nullptr, kBannerName);
        DontDestroyOnLoad(object);
        bannerObject = object;
        shownBannerId = viewId;
        // The handlers may destroy the view.
        BannerAdNotifications notifications = view->notifications;
        if (notifications.onLoaded) notifications.onLoaded();
        if (notifications.onImpression) notifications.onImpression();
        if (notifications.onPaid) notifications.onPaid(AdValue{kImpressionValueMicros, "USD"});
    });
}

// Removes the strip only for the view that owns it, so deleting a replaced view does not take down
// its successor's banner.
void SandboxAdNetworkService::RemoveBanner(uint64_t viewId) {
    if (viewId != shownBannerId) return;
    shownBannerId = 0;
    if (!Engine::IsBooted()) return;
    if (GameObject* banner = bannerObject.Get()) Destroy(*banner);
    bannerObject.Reset();
}

void SandboxAdNetworkService::ShowFullScreen(uint64_t adId,
                                             std::function<void(const AdReward&)> onReward) {
    // The first match wins: with open failures switched on, a busy screen is also reported as a
    // failure to open.
    const char* refusal = nullptr;
    if (settings.isOpenFailing) {
        refusal = kOpenFailureMessage;
    } else if (showing.object.Get() != nullptr) {
        refusal = kBusyMessage;
    } else if (!Engine::IsBooted()) {
        refusal = kNoEngineMessage;
    }
    if (refusal != nullptr) {
        // Capturing the bare pointer works because the messages are string literals, which live as
        // long as the program. The reward handler is dropped along with the refused show.
        Queue(0.0f, [this, adId, refusal] {
            SandboxFullScreenAd* ad = FindAd(adId);
            if (ad == nullptr) return;
            std::function<void(const AdError&)> onFailed = ad->notifications.onFailedToOpen;
            if (onFailed) onFailed(AdError{refusal});
        });
        return;
    }
    // Not null here: the call comes from the advert's own Show, so the advert is alive and
    // registered.
    SandboxFullScreenAd* ad = FindAd(adId);
    const bool isRewarded = ad->format == FullScreenAdFormat::Rewarded;
    SandboxFullScreenAdView view;
    // The builder writes `view` by reference, so it has to run before Instantiate returns; the
    // lines below use the pointers it stored.
    GameObject& object = Instantiate(
        [&view, isRewarded, unitId = ad->adUnitId](GameObject& built) {
            view = BuildSandboxFullScreenAd(built, isRewarded, unitId);
            // Without an event system nobody could close it.
            if (EventSystem::Current() == nullptr) built.AddComponent<EventSystem>();
        },
        nullptr, kFullScreenName);
    DontDestroyOnLoad(object);
    // The record must be complete before UpdateCountdown reads it. With the default settings a
    // rewarded advert starts at 10 s with a reward due, an interstitial at 5 s with none.
    showing.adId = adId;
    showing.isRewarded = isRewarded;
    showing.secondsLeft = isRewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    showing.isRewardDue = isRewarded;
    showing.onReward = std::move(onReward);
    showing.object = object;
    showing.countdown = view.countdown;
    showing.close = view.close;
    view.close->onClick.Add([this] { CloseFullScreenAd(); });
    // A rewarded advert may be closed at once; an interstitial once its countdown is over.
    view.close->gameObject().SetActive(isRewarded);
    UpdateCountdown();
    LOG_INFO("ads", std::string("sandbox: showing a test ") +
                        (isRewarded ? "rewarded advert" : "interstitial"));
    // One copy of the handlers serves all three calls, so impression and paid still follow even if
    // the opened handler deletes the advert.
    Queue(0.0f, [this, adId] {
        SandboxFullScreenAd* shown = FindAd(adId);
        if (shown == nullptr) return;
        FullScreenAdNotifications notifications = shown->notifications;
        if (notifications.onOpened) notifications.onOpened();
        if (notifications.onImpression) notifications.onImpression();
        if (notifications.onPaid) notifications.onPaid(AdValue{kImpressionValueMicros, "USD"});
    });
}

// Brings the overlay in line with the time left: pays a due reward, unlocks an interstitial's
// close button, then rewrites the text. It also runs once at show time, so the label is filled
// from the start.
void SandboxAdNetworkService::UpdateCountdown() {
    if (showing.object.Get() == nullptr) return;
    const bool isOver = showing.secondsLeft <= 0.0f;
    if (showing.isRewarded && isOver && showing.isRewardDue) {
        // Cleared before the handler runs: the time left stays at 0 on later frames, and the
        // reward must not be paid again.
        showing.isRewardDue = false;
        // The handler may close the advert.
        std::function<void(const AdReward&)> onReward = std::move(showing.onReward);
        if (onReward) onReward(AdReward{kRewardType, kRewardAmount});
        if (showing.object.Get() == nullptr) return;
    }
    if (!showing.isRewarded && isOver) {
        if (Button* close = showing.close.Get()) close->gameObject().SetActive(true);
    }
    if (Text* text = showing.countdown.Get()) {
        if (showing.isRewarded) {
            text->text = isOver ? "Reward earned" : SecondsText("Reward in ", showing.secondsLeft);
        } else {
            text->text = isOver ? "Tap X to close" : SecondsText("Close in ", showing.secondsLeft);
        }
    }
}

// Null means the view was deleted after the work was queued; the caller then drops that work.
SandboxBannerView* SandboxAdNetworkService::FindBanner(uint64_t viewId) const {
    auto found = banners.find(viewId);
    return found != banners.end() ? found->second : nullptr;
}

SandboxFullScreenAd* SandboxAdNetworkService::FindAd(uint64_t adId) const {
    auto found = ads.find(adId);
    return found != ads.end() ? found->second : nullptr;
}

// Shows a snapshot: the text is built once on opening and does not follow later changes. A
// successful open keeps onDone until CloseAdInspector, which passes no error; a refused one gets
// its reason.
void SandboxAdNetworkService::OpenAdInspector(InspectorCompletion onDone) {
    const char* refusal = nullptr;
    if (inspectorObject.Get() != nullptr) {
        refusal = kInspectorOpenMessage;
    } else if (!Engine::IsBooted()) {
        refusal = kInspectorNoEngineMessage;
    }
    if (refusal != nullptr) {
        // Without an engine no frame runs a queued answer; the caller still hears of it.
        if (!Engine::IsBooted()) {
            if (onDone) onDone(AdError{refusal});
            return;
        }
        Queue(0.0f, [onDone, refusal] {
            if (onDone) onDone(AdError{refusal});
        });
        return;
    }
    inspectorDone = std::move(onDone);
    GameObject& object = Instantiate(
        [this](GameObject& root) {
            Button& close = BuildSandboxAdInspector(root, InspectorText());
            close.onClick.Add([this] { CloseAdInspector(); });
        },
        nullptr, kInspectorName);
    DontDestroyOnLoad(object);
    inspectorObject = object;
}

// A second call finds no object and returns, so the completion is not run twice.
void SandboxAdNetworkService::CloseAdInspector() {
    GameObject* object = inspectorObject.Get();
    if (object == nullptr) return;
    Destroy(*object);
    inspectorObject = {};
    // Taken out of the member before it is queued, so an inspector reopened before the next
    // Advance can store its own completion without replacing this one.
    InspectorCompletion done = std::move(inspectorDone);
    inspectorDone = {};
    Queue(0.0f, [done] {
        if (done) done(std::nullopt);
    });
}

// Reports the settings as the constructor clamped them, so a configured fill of 1.5 reads "1.00".
// The blank line parts live state from settings.
std::string SandboxAdNetworkService::InspectorText() const {
    std::string text;
    text += "Initialized: " + YesNo(isInitialized) + "\n";
    text += "Requests made: " + std::to_string(requestCount) + "\n";
    text += "Banner showing: " + YesNo(ShownBanner() != nullptr) + "\n";
    text += "Full-screen advert showing: " + YesNo(ShownFullScreenAd() != nullptr) + "\n";
    text += "Test devices: " + std::to_string(testDeviceIds.size()) + "\n\n";
    text += "Fill: " + Decimal(settings.fill) + "\n";
    text += "Load time: " + Decimal(settings.loadSeconds) + " s\n";
    text += "Shows fail to open: " + YesNo(settings.isOpenFailing) + "\n";
    text += "Interstitial close after: " + Decimal(settings.interstitialSeconds) + " s\n";
    text += "Rewarded reward after: " + Decimal(settings.rewardedSeconds) + " s\n";
    text += "Banner height: " + Decimal(settings.bannerHeightFraction) + " of the screen";
    return text;
}

}  // namespace Platform
