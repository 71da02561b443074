/*
 * Shows the remove-ads offer and takes it off the screen once ads are gone. Ownership is checked
 * on each enable, and while the card is enabled the purchase event on the game bus hides it at
 * once. A press only raises a click event; nothing is bought or stored here.
 */
#include "game/screens/shop_card_no_ads.h"

#include <cstdio>

#include "framework/base/common_game_bus.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/game_events.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/screen_texts.h"
#include "game/screens/shop_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brolt {

bool ShopCardNoAds::AreAdsRemoved() {
    // The store's ad removal lands in the profile; the game's own flag is honoured as well.
    return PlayerPrefManager::GetInt(PlayerPrefManager::NO_ADS_PURCHASED) != 0 ||
           Ondel::GameUserProfile::IsAdsRemoved();
}

void ShopCardNoAds::OnEnable() {
    // Checked before anything is subscribed: an owner's card switches itself off and needs neither
    // the bus nor the button.
    if (AreAdsRemoved()) {
        gameObject().SetActive(false);
        return;
    }
    Ondel::CommonGameBus::OnNoAdsPurchased.Remove(this, &ShopCardNoAds::OnNoAdsPurchased);
    Ondel::CommonGameBus::OnNoAdsPurchased.Add(this, &ShopCardNoAds::OnNoAdsPurchased);
    if (Platform::Button* button = cardBtn.Get()) {
        button->onClick.Remove(this, &ShopCardNoAds::InitiatePurchase);
        button->onClick.Add(this, &ShopCardNoAds::InitiatePurchase);
    }
}

void ShopCardNoAds::OnDisable() {
    // Mirrors OnEnable, so a hidden card no longer reacts to the bus or to presses.
    Ondel::CommonGameBus::OnNoAdsPurchased.Remove(this, &ShopCardNoAds::OnNoAdsPurchased);
    if (Platform::Button* button = cardBtn.Get()) {
        button->onClick.Remove(this, &ShopCardNoAds::InitiatePurchase);
    }
}

void ShopCardNoAds::Init(float cardPrice) {
    price = cardPrice;
    UpdateUI();
}

void ShopCardNoAds::UpdateUI() {
    Platform::Text* text = priceText.Get();
    if (text == nullptr) return;
    char formatted[32];
    // Two decimals are always printed, so 3.99 reads "$3.99" and 4 reads "$4.00"; snprintf cuts
    // the text to fit the buffer.
    std::snprintf(formatted, sizeof formatted, "$%.2f", static_cast<double>(price));
    text->text = formatted;
}

void ShopCardNoAds::InitiatePurchase() {
    GameEvents::GameShop::TriggerEvent_RemoveAdPurchaseClicked();
}

void ShopCardNoAds::OnNoAdsPurchased() {
    gameObject().SetActive(false);
}

}  // namespace Brolt
