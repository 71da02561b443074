/*
 * Switches the remove-ads store button between its price and its "removed" tag. SetData draws the
 * first state from the user profile; after that, the purchase event and the storage sync event
 * redraw it. Start and OnDestroy bracket the two subscriptions.
 */
#include "framework/monetization/remove_ads_button.h"

#include "framework/base/common_game_bus.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Ondel {

void RemoveAdsButton::Start() {
    IAPButton::Start();
    // Removing first keeps a repeated Start from subscribing twice.
    CommonGameBus::OnNoAdsPurchased.Remove(this, &RemoveAdsButton::OnNoAdsPurchased);
    CommonGameBus::OnNoAdsPurchased.Add(this, &RemoveAdsButton::OnNoAdsPurchased);
    CommonGameBus::OnStorageDataSynced.Remove(this, &RemoveAdsButton::OnStorageDataSynced);
    CommonGameBus::OnStorageDataSynced.Add(this, &RemoveAdsButton::OnStorageDataSynced);
}

void RemoveAdsButton::OnDestroy() {
    CommonGameBus::OnNoAdsPurchased.Remove(this, &RemoveAdsButton::OnNoAdsPurchased);
    CommonGameBus::OnStorageDataSynced.Remove(this, &RemoveAdsButton::OnStorageDataSynced);
    IAPButton::OnDestroy();
}

void RemoveAdsButton::SetData(const ProductInfo& product, const Platform::Sprite& sprite) {
    IAPButton::SetData(product, sprite);
    // The tag starts hidden, and the profile check below brings it back, so the order of these two
    // lines matters.
    if (Platform::GameObject* tag = tagAdsRemoved.Get()) tag->SetActive(false);
    if (GameUserProfile::IsAdsRemoved()) OnNoAdsPurchased();
}

void RemoveAdsButton::OnNoAdsPurchased() {
    ShowPriceGroup(false);
    if (Platform::GameObject* tag = tagAdsRemoved.Get()) tag->SetActive(true);
}

void RemoveAdsButton::OnStorageDataSynced() {
    if (GameUserProfile::IsAdsRemoved()) {
        OnNoAdsPurchased();
        return;
    }
    // A sync can also undo the removed look, if the synced profile no longer has ads removed.
    ShowPriceGroup(true);
    if (Platform::GameObject* tag = tagAdsRemoved.Get()) tag->SetActive(false);
}

void RemoveAdsButton::ShowPriceGroup(bool isShown) {
    Platform::Text* price = txtPrice.Get();
    if (price == nullptr) return;
    // Switching the parent takes the price's siblings with it; a price text without a parent is
    // switched alone.
    Platform::GameObject* group = price->gameObject().Parent();
    (group != nullptr ? *group : price->gameObject()).SetActive(isShown);
}

}  // namespace Ondel
