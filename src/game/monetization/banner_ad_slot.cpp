/*
 * Keeps a single banner view for one ad unit and drives it through the platform's advert network.
 * LoadAd is the usual way in: it makes a view when none is held, attaches the log handlers, then
 * sends the request. The handlers just write to the log, so no game state hangs on a banner's
 * outcome.
 */
#include "game/monetization/banner_ad_slot.h"

#include "platform/core/log.h"
#include "platform/services/ad_network_service.h"

namespace Brolt {

BannerAdSlot::BannerAdSlot() = default;

// Defined here, where BannerView's full type is included, because unique_ptr can't delete the
// header's forward-declared type.
BannerAdSlot::~BannerAdSlot() = default;

void BannerAdSlot::SetAdID(const std::string& id) {
    // A view already made keeps the id it was created with; the new one counts from the next
    // CreateBannerView.
    adUnitId = id;
}

void BannerAdSlot::CreateBannerView() {
    DestroyBannerView();
    bannerView = Platform::AdNetworkService::Current().CreateBannerView(adUnitId);
}

void BannerAdSlot::DestroyBannerView() {
    if (bannerView == nullptr) return;
    bannerView->Destroy();
    bannerView.reset();
}

void BannerAdSlot::LoadAd() {
    if (bannerView == nullptr) CreateBannerView();
    // Attached before the request so its outcome can't be missed. Assigning replaces the old
    // handlers, so repeated loads don't log twice.
    ListenToAdEvents();
    bannerView->LoadAd();
}

void BannerAdSlot::ListenToAdEvents() {
    if (bannerView == nullptr) return;
    Platform::BannerAdNotifications& events = bannerView->notifications;
    events.onLoaded = [] { LOG_INFO("ads", "Banner view loaded an ad."); };
    events.onFailedToLoad = [](const Platform::AdError& error) {
        LOG_INFO("ads", "Banner view failed to load an ad with error : " + error.message);
    };
    events.onPaid = [](const Platform::AdValue& value) {
        LOG_INFO("ads", "Banner view paid " + std::to_string(value.valueMicros) + " " +
                            value.currencyCode + ".");
    };
    events.onImpression = [] { LOG_INFO("ads", "Banner view recorded an impression."); };
    events.onClicked = [] { LOG_INFO("ads", "Banner view was clicked."); };
    events.onOpened = [] { LOG_INFO("ads", "Banner view full screen content opened."); };
    events.onClosed = [] { LOG_INFO("ads", "Banner view full screen content closed."); };
}

}  // namespace Brolt
