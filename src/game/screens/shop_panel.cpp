/*
 * Fills the shop tab: each card gets its offer and each store button its product. Awake reads the
 * catalogue and the remote configuration, and Init, reached from Start or from an earlier outside
 * call, hands the values out. Two flags make the reading and the filling happen once per panel, so
 * the order in which Awake and Init arrive does not matter. Finished purchases are only logged
 * here.
 */
#include "game/screens/shop_panel.h"

#include "framework/base/logs_manager.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/iap_manager.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "game/config/remote_config_manager.h"
#include "game/screens/shop_card_gem.h"
#include "game/screens/shop_card_heart.h"
#include "game/screens/shop_card_no_ads.h"

namespace Brolt {
namespace {

struct StoreCardData {
    int quantity;
    float price;
};

// Store packs; the gems and hearts granted are the catalogue's, these are what the cards hold.
constexpr StoreCardData kGemPacks[] = {
    {220, 4.99f}, {480, 11.99f}, {1200, 14.99f}, {2100, 24.99f}, {5500, 49.99f}};
constexpr StoreCardData kHeartPack = {10, 4.99f};
constexpr float kNoAdsPrice = 3.99f;

}  // namespace

std::vector<Ondel::ProductInfo> ShopPanel::GetProductIdsWhenNotInit() {
    return Ondel::IapCatalogue::BuiltInProducts();
}

void ShopPanel::Awake() {
    ReadCatalogueAndConfig();
}

void ShopPanel::Start() {
    // Held from Start to OnDestroy and not tied to enabling, so a purchase that finishes while the
    // tab is hidden is still noted.
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Remove(this, &ShopPanel::OnPurchaseSuccessful);
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Add(this, &ShopPanel::OnPurchaseSuccessful);
    Init();
}

void ShopPanel::OnDestroy() {
    Ondel::IAPManager::OnPurchaseSuccessfulEvent.Remove(this, &ShopPanel::OnPurchaseSuccessful);
}

void ShopPanel::ReadCatalogueAndConfig() {
    // Both Awake and Init call this; whichever comes first does the reading. Remote values that
    // change later do not reach this panel.
    if (hasReadConfig) return;
    hasReadConfig = true;
    const std::vector<Ondel::ProductInfo> remote =
        Ondel::IapCatalogue::ReadCatalogue(Ondel::RCRealValues::IapProducts());
    // An empty result from the remote catalogue falls back to the built-in products, so the store
    // buttons still have something to sell.
    productInfo = remote.empty() ? GetProductIdsWhenNotInit() : remote;
    const GameShop config = RemoteConfigManager::GameShop();
    claimGemsWithRVQuantity = config.claimGemsWithRVQuantity;
    purchaseHeartsWithGemsQuantity = config.purchaseHeartsWithGemsQuantity;
    purchaseHeartsWithGemsPrice = config.purchaseHeartsWithGemsPrice;
    claimHeartsWithRVQuantity = config.claimHeartsWithRVQuantity;
}

void ShopPanel::Init() {
    if (isInitialised) return;
    isInitialised = true;
    // Must come before the cards are set, since they copy the configured quantities and price;
    // Init may run before Awake has read them.
    ReadCatalogueAndConfig();
    SetAllCardsData();
    PopuplateData();
}

void ShopPanel::SetAllCardsData() {
    if (ShopCardGem* card = shopCardGems[0].Get()) {
        card->Init(PurchaseType::RewardedVideo, claimGemsWithRVQuantity, 0.0f);
    }
    for (int i = 1; i < kGemCardCount; ++i) {
        if (ShopCardGem* card = shopCardGems[i].Get()) {
            // Card 0 is the free one, so the packs are shifted by one: card 3 takes kGemPacks[2],
            // 1200 gems at 14.99.
            card->Init(PurchaseType::IAP, kGemPacks[i - 1].quantity, kGemPacks[i - 1].price);
        }
    }
    if (ShopCardNoAds* card = shopCardNoAds.Get()) card->Init(kNoAdsPrice);
    if (ShopCardHeart* card = shopCardHearts[0].Get()) {
        card->Init(PurchaseType::RewardedVideo, claimHeartsWithRVQuantity, 0.0f);
    }
    if (ShopCardHeart* card = shopCardHearts[1].Get()) {
        card->Init(PurchaseType::Gems, purchaseHeartsWithGemsQuantity,
                   static_cast<float>(purchaseHeartsWithGemsPrice));
    }
    if (ShopCardHeart* card = shopCardHearts[2].Get()) {
        card->Init(PurchaseType::IAP, kHeartPack.quantity, kHeartPack.price);
    }
}

void ShopPanel::PopuplateData() {
    const std::string removeAdsKey = Ondel::IAPManager::RemoveAdsKey();
    for (size_t i = 0; i < productInfo.size(); ++i) {
        const Ondel::ProductInfo& product = productInfo[i];
        Ondel::LogsManager::LogInLine(
            {"ShopPanel.PopuplateData", std::to_string(i), product.productId});
        // Tested before the bounds check, so the remove-ads product reaches its button even when
        // it lies beyond itemButtons. Skipping it does not close the gap: with remove-ads at index
        // 2, the product at index 3 still goes to itemButtons[3].
        if (product.isNoAds || product.productId == removeAdsKey) {
            if (Ondel::RemoveAdsButton* button = btnRemoveAds.Get()) button->SetData(product);
            continue;
        }
        // A catalogue longer than the shop's buttons leaves its extra products unsold.
        if (i >= itemButtons.size()) continue;
        if (Ondel::IAPButton* button = itemButtons[i].Get()) button->SetData(product);
    }
}

void ShopPanel::OnPurchaseSuccessful(const Ondel::ProductInfo& product) {
    // Granting is the purchase listener's; the shop only notes the product.
    Ondel::LogsManager::LogInLine({"ShopPanel.OnPurchaseSuccessful", product.productId});
}

}  // namespace Brolt
