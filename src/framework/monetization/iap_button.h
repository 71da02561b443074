#pragma once

#include "framework/base/mono_parent.h"
#include "framework/services/remote_config/iap_products.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Ondel {

/// A store button: shows one product's title, offer line and price and buys it on a press.
class IAPButton : public MonoParent {
public:
    ProductInfo thisProduct;
    Platform::Handle<Platform::Text> txtTitle;
    Platform::Handle<Platform::Text> txtPrice;
    Platform::Handle<Platform::Text> txtDescription;
    Platform::Handle<Platform::Image> imgProduct;
    bool hasInitialized = false;
    Platform::Handle<Platform::Button> thisButton;

    /// Keeps the product (and the picture, when one is given) and initialises the button.
    virtual void SetData(const ProductInfo& product, const Platform::Sprite& sprite = {});
    /// Binds the press once; the first call also fills the price, title and description.
    void InitIAPProduct();
    /// "$ 0.99" for a blank label, then the catalogue price, then the store's when it has one.
    void SetPrice();
    void SetTitleAndDescription();
    /// Debounced (0.25 s); needs the internet; a remove-ads product already owned is not
    /// bought again.
    void OnPurchaseButtonPressed();
    /// A ready store refreshes the price.
    void OnIAPInitializeEvent(bool status);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool isClickBound = false;
};

}  // namespace Ondel
