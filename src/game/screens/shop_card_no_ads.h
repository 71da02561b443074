#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Brolt {

/// The remove-ads offer. The purchase itself is the remove-ads store button's; the card
/// shows only while ads are not removed.
class ShopCardNoAds : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Text> priceText;
    Platform::Handle<Platform::Button> cardBtn;
    float price = 0.0f;

    float Price() const { return price; }

    void Init(float cardPrice);
    /// "$" and the price.
    void UpdateUI();
    void InitiatePurchase();
    /// Hides the card once ads are removed.
    void OnNoAdsPurchased();
    /// Ads removed by the stored flag or the profile.
    static bool AreAdsRemoved();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brolt
