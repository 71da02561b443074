#pragma once

#include <array>
#include <vector>

#include "framework/services/remote_config/iap_products.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Ondel {
class IAPButton;
class RemoveAdsButton;
}  // namespace Ondel

namespace Brolt {

class ShopCardGem;
class ShopCardHeart;
class ShopCardNoAds;

/// The home screen's shop tab: six gem cards (the first free for a rewarded advert), three
/// heart cards and the remove-ads card. The store buttons take the catalogue's products by
/// position, so the catalogue lists its packs in the order of `itemButtons`; the remove-ads
/// product goes to `btnRemoveAds` and its position in `itemButtons` stays empty.
class ShopPanel : public Platform::Behaviour {
public:
    static constexpr int kGemCardCount = 6;
    static constexpr int kHeartCardCount = 3;

    std::array<Platform::Handle<ShopCardGem>, kGemCardCount> shopCardGems;
    std::array<Platform::Handle<ShopCardHeart>, kHeartCardCount> shopCardHearts;
    Platform::Handle<ShopCardNoAds> shopCardNoAds;
    Platform::Handle<Ondel::RemoveAdsButton> btnRemoveAds;
    std::vector<Platform::Handle<Ondel::IAPButton>> itemButtons;
    std::vector<Ondel::ProductInfo> productInfo;
    int claimGemsWithRVQuantity = 0;
    int purchaseHeartsWithGemsQuantity = 0;
    int purchaseHeartsWithGemsPrice = 0;
    int claimHeartsWithRVQuantity = 0;

    /// Reads the catalogue and the configuration, then fills every card and store button.
    /// Runs once, whichever comes first: the bottom bar's start or the tab's first opening.
    void Init();
    static std::vector<Ondel::ProductInfo> GetProductIdsWhenNotInit();
    void SetAllCardsData();
    void PopuplateData();
    void OnPurchaseSuccessful(const Ondel::ProductInfo& product);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadCatalogueAndConfig();

    bool hasReadConfig = false;
    bool isInitialised = false;
};

}  // namespace Brolt
