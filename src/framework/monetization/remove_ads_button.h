#pragma once

#include "framework/monetization/iap_button.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class GameObject;
}

namespace Ondel {

/// The store button of the remove-ads product: once ads are removed its price makes way for
/// a tag that says so.
class RemoveAdsButton : public IAPButton {
public:
    /// Shown once ads are removed.
    Platform::Handle<Platform::GameObject> tagAdsRemoved;
    Platform::Sprite _sprite;

    void SetData(const ProductInfo& product, const Platform::Sprite& sprite = {}) override;
    /// Hides the price group (the price text's parent) and shows the tag.
    void OnNoAdsPurchased();
    /// After a cloud sync the profile decides which of the two shows.
    void OnStorageDataSynced();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPriceGroup(bool isShown);
};

}  // namespace Ondel
