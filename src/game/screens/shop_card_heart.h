#pragma once

#include "game/screens/purchase_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Ondel {
class IAPButton;
}

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Brolt {

/// A heart offer of the shop: hearts for a rewarded advert (not rationed), for gems, or a
/// store pack.
class ShopCardHeart : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Text> quantityText;
    Platform::Handle<Platform::Text> priceText;
    Platform::Handle<Platform::Button> cardBtn;
    /// Store cards only: it buys the pack on the same press.
    Platform::Handle<Ondel::IAPButton> storeButton;
    PurchaseType purchaseType = PurchaseType::IAP;
    int quantity = 0;
    /// Gems for the gems card.
    float price = 0.0f;

    int Quantity() const { return quantity; }
    float Price() const { return price; }

    void Init(PurchaseType type, int cardQuantity, float cardPrice);
    void UpdateUI();
    /// The card's press.
    void InitiatePurchase();
    void HandleRewardedAdClosed();
    void OnLanguageChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brolt
