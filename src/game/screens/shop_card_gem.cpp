/*
 * Runs one gem card of the shop, with two paths split by IsRewardCard. A store card only reports
 * its press here, while the advert card checks its claims, shows the advert, and pays and counts
 * the claim when it closes. The count of used claims is the shared state: it is stored at each
 * change, the shared timer's completions lower it, and the countdown is started again while it
 * stays above zero. UpdateUI redraws the card after such changes, and Update keeps the countdown
 * current.
 */
#include "game/screens/shop_card_gem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/base/common_utils.h"
#include "framework/monetization/iap_button.h"
#include "game/config/remote_config_manager.h"
#include "game/core/game_events.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/screen_texts.h"
#include "game/screens/shop_gem_reward_ad_timer.h"
#include "game/screens/shop_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

// Sent with the click event of the advert card, where a store card sends its button's product id.
constexpr const char* kRewardedPackId = "rv_purchase";
// A countdown that overshoots its length by more than this ended while the game was away.
constexpr float kAwayMarginSeconds = 5.0f;

void SetShown(const Platform::Handle<Platform::GameObject>& object, bool isShown) {
    if (Platform::GameObject* target = object.Get()) target->SetActive(isShown);
}

void SetShown(const Platform::Handle<Platform::Text>& text, bool isShown) {
    if (Platform::Text* target = text.Get()) target->gameObject().SetActive(isShown);
}

// Adds in 64 bits, where two ints cannot overflow, then clamps to 0 and the int maximum:
// 2147483640 plus 50 gives 2147483647 instead of wrapping round.
int AddSaturated(int balance, int amount) {
    const int64_t total = int64_t{balance} + amount;
    return static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
}

}  // namespace

ShopCardGem::ShopCardGem() {
    ReceiveUpdates(Platform::kUpdate);
}

void ShopCardGem::OnEnable() {
    if (Platform::Button* button = cardBtn.Get()) {
        button->onClick.Remove(this, &ShopCardGem::InitiatePurchase);
        button->onClick.Add(this, &ShopCardGem::InitiatePurchase);
    }
}

void ShopCardGem::OnDisable() {
    if (Platform::Button* button = cardBtn.Get()) {
        button->onClick.Remove(this, &ShopCardGem::InitiatePurchase);
    }
}

void ShopCardGem::OnDestroy() {
    // The timer outlives a card only at scene teardown; it must not call into a dead card.
    if (ShopGemRewardAdTimer* timer = Locator::shopGemRewardAdTimer.Get()) {
        timer->TimerCompleted.Remove(this, &ShopCardGem::HandleTimerCompleted);
    }
}

void ShopCardGem::Init(PurchaseType type, int cardQuantity, float cardPrice) {
    purchaseType = type;
    quantity = cardQuantity;
    price = cardPrice;
    const GameShop config = RemoteConfigManager::GameShop();
    claimGemsRVWatchLimit = config.claimGemsRVWatchLimit;
    claimGemsRVRefillTimer = config.claimGemsRVRefillTimer;
    // Read before UpdateUI, which works out the claims left from it.
    claimGemsRVWatchLimitConsumed =
        PlayerPrefManager::GetInt(PlayerPrefManager::SHOP_GEM_RV_CONSUMED);
    UpdateUI();
    if (!IsRewardCard()) return;
    ShopGemRewardAdTimer* timer = Locator::shopGemRewardAdTimer.Get();
    if (timer == nullptr) return;
    // Init can run again on the same card, and the flag keeps it from adding the listener a second
    // time. Disabling the card does not remove this listener, so a completed countdown still gives
    // a claim back while the card is hidden.
    if (!isListeningToTimer) {
        timer->TimerCompleted.Add(this, &ShopCardGem::HandleTimerCompleted);
        isListeningToTimer = true;
    }
    // Resumes only an idle timer, since starting a running one again would discard the time
    // already waited.
    if (claimGemsRVWatchLimitConsumed > 0 && !timer->IsTimerRunning()) {
        timer->StartTimer(claimGemsRVRefillTimer);
    }
}

void ShopCardGem::UpdateUI() {
    if (!IsRewardCard()) {
        SetShown(groupCost, false);
        SetShown(priceText, true);
        return;
    }
    if (Platform::Text* text = quantityText.Get()) text->text = std::to_string(quantity);
    SetShown(groupCost, true);
    if (Platform::Text* text = rewardCardPriceText.Get()) {
        // The limit comes from the configuration and can be lower than the stored count: 5 used
        // claims against a limit of 3 show 0/3, not -2/3.
        const int left = std::max(0, claimGemsRVWatchLimit - claimGemsRVWatchLimitConsumed);
        text->text = ShopFreeText() + " " + std::to_string(left) + "/" +
                     std::to_string(claimGemsRVWatchLimit);
    }
    SetShown(priceText, false);
    ShowRewardState();
}

void ShopCardGem::Update() {
    if (IsRewardCard()) ShowRewardState();
}

void ShopCardGem::ShowRewardState() {
    // With no claim used there is nothing to refill, so the countdown and both marks of a used-up
    // card are hidden.
    if (claimGemsRVWatchLimitConsumed <= 0) {
        SetShown(countDownTimer, false);
        SetShown(bgDisabled, false);
        SetShown(claimedTextObj, false);
        return;
    }
    SetShown(countDownTimer, true);
    if (Platform::Text* text = countDownTimerText.Get()) {
        if (const ShopGemRewardAdTimer* timer = Locator::shopGemRewardAdTimer.Get()) {
            text->text = timer->GetTimerRemaining();
        }
    }
    // One claim used out of three shows the countdown but leaves the card open; the third one also
    // brings up the disabled look.
    const bool isAllUsed = claimGemsRVWatchLimitConsumed >= claimGemsRVWatchLimit;
    SetShown(bgDisabled, isAllUsed);
    SetShown(claimedTextObj, isAllUsed);
}

void ShopCardGem::InitiatePurchase() {
    if (!IsRewardCard()) {
        const Ondel::IAPButton* button = storeButton.Get();
        GameEvents::GameShop::TriggerEvent_GemPackClicked(
            button != nullptr ? button->thisProduct.productId : "");
        return;
    }
    if (claimGemsRVWatchLimitConsumed >= claimGemsRVWatchLimit) {
        // Without internet the popup says so even with every claim used.
        if (!Ondel::CommonUtils::IsInternetIsOn()) PrepareShopRewardedAd();
        return;
    }
    if (!PrepareShopRewardedAd()) return;
    AdNetworkManager* ads = Locator::adNetworkManager.Get();
    if (ads == nullptr) {
        // Without an ad manager no close callback will come, so the loader has to be hidden here.
        HideShopLoader();
        return;
    }
    // The callback holds a handle instead of the raw pointer, because the card may be destroyed
    // while the advert is on screen; it then does nothing to the card.
    const Platform::Handle<ShopCardGem> self(this);
    ads->ShowRewardedAd([self] {
        if (ShopCardGem* card = self.Get()) card->HandleRewardedAdClosed();
    });
    GameEvents::GameShop::TriggerEvent_GemPackClicked(kRewardedPackId);
}

void ShopCardGem::HandleRewardedAdClosed() {
    HideShopLoader();
    PlayerPrefManager::SetInt(
        PlayerPrefManager::PLAYER_GEMS,
        AddSaturated(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), quantity));
    StoreConsumed(claimGemsRVWatchLimitConsumed + 1);
    if (ShopGemRewardAdTimer* timer = Locator::shopGemRewardAdTimer.Get()) {
        // A running countdown carries on; only the first claim begins one.
        if (!timer->IsTimerRunning()) timer->StartTimer(claimGemsRVRefillTimer);
    }
    UpdateUI();
}

// Sorts a completion by how far it overshot. With a refill of 3600 s, 3603 s is an ordinary end
// that returns one claim and starts a full countdown, while 3606 s exceeds the 5 s margin and is
// worked through as an absence.
void ShopCardGem::HandleTimerCompleted(float elapsedTime) {
    ShopGemRewardAdTimer* timer = Locator::shopGemRewardAdTimer.Get();
    const float refill = claimGemsRVRefillTimer;
    if (refill <= 0.0f) {
        // A zero interval refills everything at once instead of looping forever.
        StoreConsumed(0);
    } else if (elapsedTime > refill + kAwayMarginSeconds) {
        float left = elapsedTime;
        int consumed = claimGemsRVWatchLimitConsumed;
        // Takes one claim back per interval. With a refill of 3600 s, 9000 s elapsed and 3 claims
        // used, it goes to 2 with 5400 s left, then to 1 with 1800 s left, and stops; those 1800 s
        // count towards the next claim. With only 1 claim used it stops at zero, and no new
        // countdown begins.
        while (refill < left && consumed > 0) {
            --consumed;
            left -= refill;
        }
        StoreConsumed(consumed);
        // The part of an interval already waited counts: the next claim is due after the
        // rest of it (five hours away with two-hour refills: one hour).
        if (consumed > 0 && timer != nullptr) {
            timer->ResetTimer();
            timer->StartTimerPartWaited(refill, left);
        }
    } else {
        StoreConsumed(claimGemsRVWatchLimitConsumed - 1);
        // Tests the field that StoreConsumed has just updated: going from 3 to 2 starts the next
        // countdown, going from 1 to 0 leaves the timer idle.
        if (claimGemsRVWatchLimitConsumed > 0 && timer != nullptr) timer->StartTimer(refill);
    }
    UpdateUI();
}

// The advert card's price line contains localized text that Update does not rebuild, so a language
// change needs the full redraw.
void ShopCardGem::OnLanguageChanged() {
    UpdateUI();
}

// Changes the field and the stored value together, so a later Init reads the same count. The lower
// bound of 0 lets callers subtract without checking first.
void ShopCardGem::StoreConsumed(int consumed) {
    claimGemsRVWatchLimitConsumed = std::max(0, consumed);
    PlayerPrefManager::SetInt(PlayerPrefManager::SHOP_GEM_RV_CONSUMED,
                              claimGemsRVWatchLimitConsumed);
}

}  // namespace Brolt
