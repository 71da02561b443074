/*
 * Loads and shows one rewarded advert at a time and runs the caller's action once it closes.
 * ShowRewardedAd stores the action, the advert's close notification reaches OnAdClosed, and that
 * releases the hold, requests the next advert and runs the action last. When nothing can be shown,
 * the player gets a popup and a fresh load starts.
 */
#include "game/monetization/rewarded_ad_slot.h"

#include <optional>
#include <utility>

#include "framework/app/loader_script.h"
#include "framework/base/ui_controller.h"
#include "platform/core/log.h"
#include "platform/services/ad_network_service.h"

namespace Brolt {

RewardedAdSlot::RewardedAdSlot() = default;

RewardedAdSlot::~RewardedAdSlot() = default;

void RewardedAdSlot::SetAdID(const std::string& id) {
    adUnitId = id;
}

void RewardedAdSlot::LoadRewardedAd() {
    DestroyInterstitialAd();
    // Lets the answer below notice that the slot is gone before it uses the captured this.
    std::weak_ptr<bool> alive = lifetime;
    Platform::AdNetworkService::Current().LoadAd(
        Platform::FullScreenAdFormat::Rewarded, adUnitId,
        [this, alive](std::unique_ptr<Platform::FullScreenAd> ad,
                      const std::optional<Platform::AdError>& error) {
            if (alive.expired()) return;
            if (error || ad == nullptr) {
                // The error may be absent when the advert is simply null, hence the empty message.
                LOG_INFO("ads", "Rewarded ad failed to load an ad with error : " +
                                    (error ? error->message : std::string()));
                return;
            }
            LOG_INFO("ads", "Rewarded ad loaded.");
            rewardedAd = std::move(ad);
            RegisterEventHandlers(*rewardedAd);
        });
}

void RewardedAdSlot::ShowRewardedAd(std::function<void()> action) {
    // Stored before the readiness check, replacing any action left from an earlier request that
    // never reached its close.
    RewardAdClosed = std::move(action);
    if (IsReady()) {
        LOG_INFO("ads", "Showing rewarded ad.");
        // The game pays in the close action; the network's own reward is just noted.
        rewardedAd->Show([](const Platform::AdReward& reward) {
            LOG_INFO("ads", "Rewarded ad rewarded the user. Type: " + reward.type +
                                ", amount: " + std::to_string(reward.amount) + ".");
        });
        return;
    }
    // Callers may have put up the loader before asking, so it is taken down before the popup
    // appears.
    Ondel::LoaderScript::HideIfPresent();
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->NoVideoFoundPopup();
    }
    // Gives a later request a chance to find an advert; this one isn't resumed when the load
    // answers.
    LoadRewardedAd();
}

void RewardedAdSlot::DestroyInterstitialAd() {
    if (rewardedAd == nullptr) return;
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void RewardedAdSlot::RegisterEventHandlers(Platform::FullScreenAd& ad) {
    Platform::FullScreenAdNotifications& events = ad.notifications;
    events.onPaid = [](const Platform::AdValue& value) {
        LOG_INFO("ads", "Rewarded ad paid " + std::to_string(value.valueMicros) + " " +
                            value.currencyCode + ".");
    };
    events.onImpression = [] { LOG_INFO("ads", "Rewarded ad recorded an impression."); };
    events.onClicked = [] { LOG_INFO("ads", "Rewarded ad was clicked."); };
    // The hold starts when the advert really opens, not at Show, so an advert that never opens
    // doesn't freeze play.
    events.onOpened = [this] {
        LOG_INFO("ads", "Rewarded ad full screen content opened.");
        hold.Begin();
    };
    events.onClosed = [this] { OnAdClosed(); };
    events.onFailedToOpen = [this](const Platform::AdError& error) {
        LOG_INFO("ads",
                 "Rewarded ad failed to open full screen content with error : " + error.message);
        hold.End();
        // The stored action is not run here. The load destroys the advert that owns this handler,
        // so nothing may follow it.
        LoadRewardedAd();
    };
}

bool RewardedAdSlot::IsReady() const {
    return rewardedAd != nullptr && rewardedAd->CanShowAd();
}

void RewardedAdSlot::OnAdClosed() {
    LOG_INFO("ads", "Rewarded ad full screen content closed.");
    // Play resumes before the reward, which may change time and the player itself.
    hold.End();
    // Destroys the closed advert along with the lambda that called this method. What follows
    // touches just the slot's members and a local, so it may still run.
    LoadRewardedAd();
    // Taken first: the action may ask for the next rewarded advert.
    std::function<void()> action = std::move(RewardAdClosed);
    // A moved-from std::function has an unspecified value, so it is cleared by hand; a later close
    // can't then run the same reward twice.
    RewardAdClosed = nullptr;
    // Calling an empty std::function throws, so a close with no action stored is skipped.
    if (action) action();
}

}  // namespace Brolt
