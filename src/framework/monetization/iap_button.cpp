/*
 * Ties one catalogue product to a button, its labels and the purchase call. SetData stores the
 * product and initialises the button; a press then passes the debounce, internet and ownership
 * checks before IAPManager is asked to buy. The price can be filled before the store is ready, so
 * the button listens to the manager's static initialise event and fills it again when the store
 * answers.
 */
#include "framework/monetization/iap_button.h"

#include "framework/app/input_manager.h"
#include "framework/base/logs_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/iap_manager.h"
#include "framework/monetization/store_texts.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr float kPressDebounceSeconds = 0.25f;
constexpr const char* kBlankPrice = "$ 0.99";

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void IAPButton::Awake() {
    if (!thisButton) thisButton = gameObject().GetComponent<Platform::Button>();
}

void IAPButton::Start() {
    // Removing before adding keeps a single subscription even if Start runs again. OnDestroy has
    // to undo it, since the event is static and outlives the button.
    IAPManager::OnIAPInitializeEvent.Remove(this, &IAPButton::OnIAPInitializeEvent);
    IAPManager::OnIAPInitializeEvent.Add(this, &IAPButton::OnIAPInitializeEvent);
}

void IAPButton::OnDestroy() {
    IAPManager::OnIAPInitializeEvent.Remove(this, &IAPButton::OnIAPInitializeEvent);
}

void IAPButton::SetData(const ProductInfo& product, const Platform::Sprite& sprite) {
    thisProduct = product;
    if (Platform::Image* image = imgProduct.Get();
        image != nullptr && sprite.kind != Platform::SpriteKind::None) {
        image->sprite = sprite;
    }
    InitIAPProduct();
}

void IAPButton::InitIAPProduct() {
    // Stands ahead of the hasInitialized check and has its own flag, so a button that was missing
    // on the first call can still be bound by a later one, and never twice.
    if (!isClickBound) {
        if (Platform::Button* button = thisButton.Get()) {
            button->onClick.Add(this, &IAPButton::OnPurchaseButtonPressed);
            isClickBound = true;
        }
    }
    if (hasInitialized) return;
    hasInitialized = true;
    SetPrice();
    SetTitleAndDescription();
}

void IAPButton::SetPrice() {
    Platform::Text* price = txtPrice.Get();
    if (price == nullptr) return;
    // Later sources overwrite earlier ones: a blank label first becomes "$ 0.99", a catalogue
    // price of "$ 1.99" replaces that, and a non-empty store price replaces both.
    if (IsBlank(price->text)) price->text = kBlankPrice;
    if (!thisProduct.price.empty()) price->text = thisProduct.price;
    if (IAPManager* manager = IAPManager::Instance()) {
        const std::string storePrice = manager->GetProductPrice(thisProduct.productId);
        if (!storePrice.empty()) price->text = storePrice;
    }
}

void IAPButton::SetTitleAndDescription() {
    if (Platform::Text* title = txtTitle.Get()) {
        const std::string removeAdsKey = IAPManager::RemoveAdsKey();
        // An empty key must be ruled out first, because find would match it in every product id.
        // The title accepts the key anywhere in the id, while the ownership check on a press needs
        // the whole id to be equal.
        if (!removeAdsKey.empty() &&
            thisProduct.productId.find(removeAdsKey) != std::string::npos) {
            title->text = StoreText("remove_ads");
        } else {
            // Coins win over hearts: 500 coins and 5 hearts look up the text "500", and 0 coins
            // with 5 hearts look up "5".
            const int amount = thisProduct.rewards.coins > 0 ? thisProduct.rewards.coins
                                                             : thisProduct.rewards.hearts;
            title->text = StoreText(std::to_string(amount));
        }
    }
    if (Platform::Text* description = txtDescription.Get()) {
        const bool hasOffer = !thisProduct.strikeKey.empty();
        description->gameObject().SetActive(hasOffer);
        if (hasOffer) description->text = StoreText(thisProduct.strikeKey, thisProduct.strikeValue);
    }
}

void IAPButton::OnPurchaseButtonPressed() {
    if (InputManager* input = InputManager::Instance()) {
        if (!input->canInput(kPressDebounceSeconds, true)) return;
    }
    // Comes after the debounce but before the internet check, so an accepted press gives feedback
    // even when the device is offline.
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (!IsInternetOn(true)) return;
    LogsManager::LogInLine({ClassMethodName(), thisProduct.productId});
    const std::string removeAdsKey = IAPManager::RemoveAdsKey();
    if (!removeAdsKey.empty() && thisProduct.productId == removeAdsKey &&
        GameUserProfile::IsAdsRemoved()) {
        if (UIController* controller = UIController::Instance()) {
            controller->ShowInfoPopup(
                Norvik::Localization::LocalizationHandler::GetLocalizedString("iap_title"),
                StoreText("ads_removed_already"));
        }
        return;
    }
    if (IAPManager* manager = IAPManager::Instance()) manager->PurchaseProduct(thisProduct);
}

void IAPButton::OnIAPInitializeEvent(bool status) {
    if (status) SetPrice();
}

}  // namespace Ondel
