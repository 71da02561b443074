/*
 * Turns the purchase manager's events into rewards, popups and a purchase report. While enabled,
 * the listener is subscribed to three IAPManager events. A successful gem or heart pack goes to
 * the installed reward function, whereas a no-ads product changes the user profile and is
 * announced on the game bus. The reward function is shared by the whole process, so it can be
 * installed before a listener exists.
 */
#include "framework/monetization/ondel_iap_listener.h"

#include <cstdlib>

#include "framework/base/common_game_bus.h"
#include "framework/base/logs_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/iap_manager.h"
#include "framework/monetization/store_texts.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/run_state.h"
#include "platform/services/social_service.h"

namespace Ondel {
namespace {

OndelIAPListener::GameRewards gameRewards;
const Platform::RunState::Entry gameRewardsRunState("OndelIAPListener gameRewards",
                                                    [] { gameRewards = {}; });

// Without a UI controller the message is dropped, and the caller carries on with its grants and
// logging.
void ShowInfo(const std::string& title, const std::string& message) {
    if (UIController* controller = UIController::Instance()) {
        controller->ShowInfoPopup(title, message);
    }
}

// "$4.99" and "4,99 €" are both 4.99: the sign and the blanks go, a decimal comma reads as a
// point.
float PriceAmount(const std::string& priceText) {
    std::string digits;
    // Works byte by byte: in UTF-8, no byte of a sign such as the euro matches either test, so the
    // whole sign drops out.
    for (char symbol : priceText) {
        if (symbol >= '0' && symbol <= '9') {
            digits += symbol;
        } else if (symbol == '.' || symbol == ',') {
            digits += '.';
        }
    }
    // A text with neither digits nor separators, such as an empty one, gives 0.
    return digits.empty() ? 0.0f : std::strtof(digits.c_str(), nullptr);
}

}  // namespace

void OndelIAPListener::InstallGameRewards(GameRewards rewards) {
    gameRewards = std::move(rewards);
}

void OndelIAPListener::OnEnable() {
    // Each handler is removed before it is added, so enabling twice in a row still leaves one
    // subscription and a purchase is not granted twice.
    IAPManager::OnPurchaseSuccessfulEvent.Remove(this, &OndelIAPListener::OnPurchaseSuccessful);
    IAPManager::OnPurchaseSuccessfulEvent.Add(this, &OndelIAPListener::OnPurchaseSuccessful);
    IAPManager::OnPurchaseFailedEvent.Remove(this, &OndelIAPListener::OnPurchaseFailed);
    IAPManager::OnPurchaseFailedEvent.Add(this, &OndelIAPListener::OnPurchaseFailed);
    IAPManager::OnRestoreCompletedEvent.Remove(this, &OndelIAPListener::OnRestoreCompleted);
    IAPManager::OnRestoreCompletedEvent.Add(this, &OndelIAPListener::OnRestoreCompleted);
}

void OndelIAPListener::OnDisable() {
    IAPManager::OnPurchaseSuccessfulEvent.Remove(this, &OndelIAPListener::OnPurchaseSuccessful);
    IAPManager::OnPurchaseFailedEvent.Remove(this, &OndelIAPListener::OnPurchaseFailed);
    IAPManager::OnRestoreCompletedEvent.Remove(this, &OndelIAPListener::OnRestoreCompleted);
}

void OndelIAPListener::OnPurchaseSuccessful(const ProductInfo& product) {
    LogsManager::LogInLine({ClassMethodName(), product.productId});
    if (!product.isNoAds) {
        ShowInfo(StoreText("purchase_title"), StoreText("purchase_success"));
        // One non-zero amount is enough for a grant: 0 coins and 5 hearts calls gameRewards(0, 5).
        // With both at 0 the thank-you popup still shows, but nothing is granted.
        const int gems = product.rewards.coins;
        const int hearts = product.rewards.hearts;
        // A pack grants gems and hearts only. The wallet and the game's coins are one balance,
        // so handing the pack's number to the wallet too would give as many coins again.
        if (gameRewards && (gems != 0 || hearts != 0)) gameRewards(gems, hearts);
    } else if (!Prefs::IsAdsRemovedPopupShown() && IAPManager::isBuyingProduct) {
        // The stored flag limits this popup to one showing, and isBuyingProduct must be set as
        // well.
        Prefs::SetIsAdsRemovedPopupShown(true);
        ShowInfo(StoreText("purchase_success"), StoreText("ad_removed_confirm"));
    }
    // Tested apart from the popup branch, so the removal is granted even when no popup is due. If
    // the profile already has it, neither the write nor the event is repeated.
    if (product.isNoAds && !GameUserProfile::IsAdsRemoved()) {
        GameUserProfile::SetRemoveAds(true, IAPManager::RemoveAdsKey());
        CommonGameBus::OnNoAdsPurchased.Invoke();
    }
    Platform::SocialService& social = Platform::SocialService::Current();
    if (social.IsInitialized()) {
        // Falls back to "USD" when there is no purchase manager to ask.
        std::string currency = IAPManager::Instance() != nullptr
                                   ? IAPManager::Instance()->GetProductCurrency(product.productId)
                                   : "USD";
        social.LogPurchase(PriceAmount(product.price), currency,
                           {{"purchase_pack_id", product.productId}});
    }
}

void OndelIAPListener::OnPurchaseFailed(const std::string& reason) {
    LogsManager::LogInLine({ClassMethodName(), reason});
    // An empty reason leaves the popup with its title alone; the reason text itself goes to the
    // log, not to the player.
    ShowInfo(StoreText("opps_1"), reason.empty() ? "" : StoreText("purchase_fail"));
}

void OndelIAPListener::OnRestoreCompleted(bool result) {
    LogsManager::LogInLine({ClassMethodName(), result ? "true" : "false"});
    ShowInfo(StoreText("restore_popup_title"), StoreText("restore_popup_info"));
}

}  // namespace Ondel
