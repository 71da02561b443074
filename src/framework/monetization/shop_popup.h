#pragma once

#include <vector>

#include "framework/base/closable_popup.h"
#include "framework/services/remote_config/iap_products.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class Text;
}

namespace Ondel {

class IAPButton;
class RemoveAdsButton;

/// The framework's shop: one store button per catalogue product, the remove-ads button last.
class ShopPopup : public ClosablePopup {
public:
    /// The remote catalogue, else the built-in one.
    std::vector<ProductInfo> productInfo;
    /// Where the store buttons go, in catalogue order.
    Platform::Handle<Platform::GameObject> contentHolder;
    /// A store button: its root carries an IAPButton.
    Platform::Template buttonTemplate;
    Platform::Handle<RemoveAdsButton> btnRemoveAds;
    /// The pictures the buttons show: hearts packs the heart, every other pack the gem.
    Platform::Sprite gemSprite;
    Platform::Sprite heartSprite;
    /// The rewarded-video offer line; optional.
    Platform::Handle<Platform::Text> txtRewardVideoOffer;
    /// The buttons made when the popup started, in order.
    std::vector<Platform::Handle<IAPButton>> storeButtons;

    /// The reward of the shop's own free video: the success popup with the balance
    /// animation, and ShopRewardVideoCoinCount coins through the wallet.
    void OnRewardVideoCompleted();

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateStoreButtons();
};

}  // namespace Ondel
