#pragma once

#include "game/screens/purchase_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Ondel {
class IAPButton;
}

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Brolt {

/// A gem offer of the shop: a store pack, or the free gems of a rewarded advert, rationed to
/// claimGemsRVWatchLimit claims that the shared ShopGemRewardAdTimer refills one per
/// claimGemsRVRefillTimer seconds, also while the game is closed.
class ShopCardGem : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Text> quantityText;
    Platform::Handle<Platform::Text> priceText;
    Platform::Handle<Platform::Text> rewardCardPriceText;
    Platform::Handle<Platform::Text> countDownTimerText;
    Platform::Handle<Platform::GameObject> bgDisabled;
    Platform::Handle<Platform::GameObject> claimedTextObj;
    Platform::Handle<Platform::GameObject> groupCost;
    Platform::Handle<Platform::GameObject> countDownTimer;
    Platform::Handle<Platform::Button> cardBtn;
    /// Store cards only: it buys the pack on the same press.
    Platform::Handle<Ondel::IAPButton> storeButton;
    PurchaseType purchaseType = PurchaseType::IAP;
    int quantity = 0;
    float price = 0.0f;
    int claimGemsRVWatchLimit = 0;
    /// Seconds.
    float claimGemsRVRefillTimer = 0.0f;
    /// Claims used and not yet refilled, stored under SHOP_GEM_RV_CONSUMED.
    int claimGemsRVWatchLimitConsumed = 0;

    ShopCardGem();

    int Quantity() const { return quantity; }
    float Price() const { return price; }
    bool IsRewardCard() const { return purchaseType == PurchaseType::RewardedVideo; }

    /// Takes the offer and the stored claims; the advert card listens to the shared timer and
    /// resumes its countdown while claims are used.
    void Init(PurchaseType type, int cardQuantity, float cardPrice);
    void UpdateUI();
    /// The card's press.
    void InitiatePurchase();
    /// Pays the advert's gems as it closes and starts (or resumes) the refill countdown.
    void HandleRewardedAdClosed();
    /// One claim back per whole countdown, several after a long absence, never below zero.
    void HandleTimerCompleted(float elapsedTime);
    void OnLanguageChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StoreConsumed(int consumed);
    void ShowRewardState();

    bool isListeningToTimer = false;
};

}  // namespace Brolt
