/*
 * Offers hearts on one shop card, paid for by a store pack, gems or a rewarded advert. Init stores
 * the offer and redraws the labels, and a press of cardBtn then branches on the purchase type. Gem
 * and heart balances live in the stored player values, not in the card, so paying and granting
 * both go through AddStored. The advert branch finishes later, when the advert's callback hides
 * the loader and adds the hearts.
 */
#include "game/screens/shop_card_heart.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "framework/monetization/iap_button.h"
#include "game/core/game_events.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/screen_texts.h"
#include "game/screens/shop_texts.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

constexpr const char* kRewardedPackId = "rv_purchase";
constexpr const char* kGemPackId = "gem_purchase";

int Stored(const std::string& key) {
    return PlayerPrefManager::GetInt(key);
}

// Adds in 64 bits so the sum cannot overflow, then clamps it to what the int store can hold:
// 2147483640 plus 10 is stored as 2147483647, and a spend larger than the balance ends at 0.
void AddStored(const std::string& key, int64_t amount) {
    const int64_t total = int64_t{Stored(key)} + amount;
    PlayerPrefManager::SetInt(
        key, static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max())));
}

void FireHeartPackClicked(const std::string& packId) {
    GameEvents::GameShop::TriggerEvent_HeartPackClicked(packId);
}

}  // namespace

void ShopCardHeart::OnEnable() {
    if (Platform::Button* button = cardBtn.Get()) {
        // Removed before it is added, so enabling twice still leaves one subscription and one
        // press pays once.
        button->onClick.Remove(this, &ShopCardHeart::InitiatePurchase);
        button->onClick.Add(this, &ShopCardHeart::InitiatePurchase);
    }
}

void ShopCardHeart::OnDisable() {
    if (Platform::Button* button = cardBtn.Get()) {
        button->onClick.Remove(this, &ShopCardHeart::InitiatePurchase);
    }
}

void ShopCardHeart::Init(PurchaseType type, int cardQuantity, float cardPrice) {
    purchaseType = type;
    quantity = cardQuantity;
    price = cardPrice;
    UpdateUI();
}

// Only gems and rewarded cards write the price label; a store card keeps the text it already has.
void ShopCardHeart::UpdateUI() {
    if (Platform::Text* text = quantityText.Get()) {
        std::string label(1, 'x');
        label += std::to_string(quantity);
        text->text = std::move(label);
    }
    Platform::Text* text = priceText.Get();
    if (text == nullptr) return;
    if (purchaseType == PurchaseType::Gems) {
        text->text = std::to_string(static_cast<int>(price));
    } else if (purchaseType == PurchaseType::RewardedVideo) {
        text->text = ShopFreeText();
    }
}

void ShopCardHeart::InitiatePurchase() {
    switch (purchaseType) {
        case PurchaseType::IAP: {
            const Ondel::IAPButton* button = storeButton.Get();
            FireHeartPackClicked(button != nullptr ? button->thisProduct.productId : "");
            return;
        }
        case PurchaseType::Gems: {
            const int cost = static_cast<int>(price);
            // With 120 gems stored and a price of 50, the balance drops to 70 and the hearts are
            // added. With 40 stored nothing is spent and the shop tab is requested instead. The
            // click event below is raised in both cases.
            if (price <= static_cast<float>(Stored(PlayerPrefManager::PLAYER_GEMS))) {
                AddStored(PlayerPrefManager::PLAYER_GEMS, -int64_t{cost});
                AddStored(PlayerPrefManager::PLAYER_HEARTS, quantity);
            } else if (MainMenuScreenHandler* menu = Locator::mainMenuScreenHandler.Get()) {
                // The shop is the tab already open; the press asks for it all the same.
                if (BottomPanel* bar = menu->GetBottomPanel()) bar->OpenShopPanel();
            }
            FireHeartPackClicked(kGemPackId);
            return;
        }
        case PurchaseType::RewardedVideo: {
            if (!PrepareShopRewardedAd()) return;
            AdNetworkManager* ads = Locator::adNetworkManager.Get();
            // PrepareShopRewardedAd has already put the loader up, so leaving without an advert
            // must take it down again.
            if (ads == nullptr) {
                HideShopLoader();
                return;
            }
            // The card may be destroyed before the advert closes, so the callback holds a handle
            // and checks it instead of keeping a raw pointer.
            const Platform::Handle<ShopCardHeart> self(this);
            ads->ShowRewardedAd([self] {
                if (ShopCardHeart* card = self.Get()) card->HandleRewardedAdClosed();
            });
            FireHeartPackClicked(kRewardedPackId);
            return;
        }
        case PurchaseType::Coins:
            return;
    }
}

void ShopCardHeart::HandleRewardedAdClosed() {
    HideShopLoader();
    AddStored(PlayerPrefManager::PLAYER_HEARTS, quantity);
    UpdateUI();
}

void ShopCardHeart::OnLanguageChanged() {
    UpdateUI();
}

}  // namespace Brolt
