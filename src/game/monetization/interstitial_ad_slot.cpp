/*
 * Loads, shows and replaces one interstitial at a time. A load drops the held advert and asks the
 * network for another; the answer stores it and wires its handlers. Opening freezes play through
 * the hold, while closing or failing to open releases it and loads again, so the slot refills
 * itself after each showing.
 */
#include "game/monetization/interstitial_ad_slot.h"

#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/ad_network_service.h"

namespace Brolt {

InterstitialAdSlot::InterstitialAdSlot() = default;

InterstitialAdSlot::~InterstitialAdSlot() = default;

void InterstitialAdSlot::SetAdID(const std::string& id) {
    adUnitId = id;
}

void InterstitialAdSlot::LoadInterstitialAd() {
    DestroyInterstitialAd();
    // The answer may come after the slot is destroyed. Its lambda holds a raw this, so it checks
    // this weak pointer before touching any member.
    std::weak_ptr<bool> alive = lifetime;
    Platform::AdNetworkService::Current().LoadAd(
        Platform::FullScreenAdFormat::Interstitial, adUnitId,
        [this, alive](std::unique_ptr<Platform::FullScreenAd> ad,
                      const std::optional<Platform::AdError>& error) {
            if (alive.expired()) return;
            // An error or a null advert counts as a failure. The previous advert was destroyed
            // before the request, and no retry is made from here.
            if (error || ad == nullptr) {
                LOG_INFO("ads", "interstitial ad failed to load an ad with error : " +
                                    (error ? error->message : std::string()));
                return;
            }
            LOG_INFO("ads", "Interstitial ad loaded.");
            interstitialAd = std::move(ad);
            // Wired once the slot owns the advert and before anything can show it, so the hold
            // never misses the opening.
            RegisterEventHandlers(*interstitialAd);
        });
}

void InterstitialAdSlot::ShowInterstitialAd() {
    // CanShowAd is asked as well as the null check, since a held advert may not be showable.
    if (!IsReady()) {
        LOG_INFO("ads", "Interstitial ad is not ready yet.");
        return;
    }
    LOG_INFO("ads", "Showing interstitial ad.");
    interstitialAd->Show();
}

void InterstitialAdSlot::DestroyInterstitialAd() {
    if (interstitialAd == nullptr) return;
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void InterstitialAdSlot::RegisterEventHandlers(Platform::FullScreenAd& ad) {
    Platform::FullScreenAdNotifications& events = ad.notifications;
    events.onPaid = [](const Platform::AdValue& value) {
        LOG_INFO("ads", "Interstitial ad paid " + std::to_string(value.valueMicros) + " " +
                            value.currencyCode + ".");
    };
    events.onImpression = [] { LOG_INFO("ads", "Interstitial ad recorded an impression."); };
    events.onClicked = [] { LOG_INFO("ads", "Interstitial ad was clicked."); };
    events.onOpened = [this] {
        LOG_INFO("ads", "Interstitial ad full screen content opened.");
        hold.Begin();
    };
    // The load destroys the advert that runs this handler; it is the last thing done with it.
    events.onClosed = [this] {
        LOG_INFO("ads", "Interstitial ad full screen content closed.");
        hold.End();
        LoadInterstitialAd();
    };
    events.onFailedToOpen = [this](const Platform::AdError& error) {
        LOG_INFO("ads", "Interstitial ad failed to open full screen content with error : " +
                            error.message);
        // Does nothing if the advert failed before onOpened began the hold. As in onClosed, the
        // load must stay last because it destroys the advert that owns this handler.
        hold.End();
        LoadInterstitialAd();
    };
}

bool InterstitialAdSlot::IsReady() const {
    return interstitialAd != nullptr && interstitialAd->CanShowAd();
}

}  // namespace Brolt
