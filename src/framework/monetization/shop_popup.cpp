/*
 * Fills the shop from the product catalogue and pays for its free video. Awake loads the products
 * before Start builds the buttons from them, so the list must be ready by then. Ordinary products
 * get a new button each, while a remove-ads product fills the button already placed in the popup.
 * The video reward takes its coin count from the same remote value as the offer line.
 */
#include "framework/monetization/shop_popup.h"

#include "framework/base/logs_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/iap_manager.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/monetization/store_texts.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/ui/text.h"

namespace Ondel {

void ShopPopup::Awake() {
    ClosablePopup::Awake();
    productInfo = IapCatalogue::ReadCatalogue(RCRealValues::IapProducts());
    // An empty result from the remote catalogue is replaced, so the shop still has products to
    // offer.
    if (productInfo.empty()) productInfo = IapCatalogue::BuiltInProducts();
}

void ShopPopup::Start() {
    CreateStoreButtons();
    if (Platform::Text* offer = txtRewardVideoOffer.Get()) {
        offer->text =
            StoreText("n_coins", std::to_string(RCRealValues::ShopRewardVideoCoinCount()));
    }
}

void ShopPopup::CreateStoreButtons() {
    Platform::GameObject* holder = contentHolder.Get();
    // With no holder or no template the method ends here, and the remove-ads button is neither
    // filled nor moved.
    if (holder == nullptr || !buttonTemplate) return;
    const std::string removeAdsKey = IAPManager::RemoveAdsKey();
    for (const ProductInfo& product : productInfo) {
        // Either the flag or the product id marks the remove-ads product. The check for an empty
        // key keeps a product with an empty id from matching an unset key.
        const bool isNoAds =
            product.isNoAds || (!removeAdsKey.empty() && product.productId == removeAdsKey);
        if (isNoAds) {
            if (RemoveAdsButton* removeAds = btnRemoveAds.Get()) removeAds->SetData(product);
            continue;
        }
        auto& button = Platform::Instantiate<IAPButton>(buttonTemplate, holder,
                                                        "IAPButton_" + product.productId);
        // Hearts alone make a hearts pack: 0 coins and 5 hearts shows the heart, 100 coins and 5
        // hearts shows the gem.
        const bool isHeartsPack = product.rewards.coins <= 0 && product.rewards.hearts > 0;
        button.SetData(product, isHeartsPack ? heartSprite : gemSprite);
        storeButtons.emplace_back(&button);
    }
    if (RemoveAdsButton* removeAds = btnRemoveAds.Get()) {
        // Through the popup's root and back: a re-parented child joins its list at the end.
        Platform::GameObject& object = removeAds->gameObject();
        object.SetParent(&gameObject());
        object.SetParent(holder);
    }
    LogsManager::LogInLine({ClassMethodName(), static_cast<int>(storeButtons.size())});
}

void ShopPopup::OnRewardVideoCompleted() {
    // The popup needs a controller, but the coins below are added with or without one.
    if (UIController* controller = UIController::Instance()) {
        CommonMessage message;
        message.title =
            Norvik::Localization::LocalizationHandler::GetLocalizedString("reward_success_title");
        message.message =
            Norvik::Localization::LocalizationHandler::GetLocalizedString("reward_collected");
        controller->ShowPurchaseSuccessPopup(true, std::move(message));
    }
    CurrencyManager::AddCoins(RCRealValues::ShopRewardVideoCoinCount());
}

}  // namespace Ondel
