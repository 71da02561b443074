#include "framework/app/home_script.h"

#include "framework/base/ui_controller.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/services/currency/currency_display.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr float kPopupDelaySeconds = 0.2f;

}  // namespace

void HomeScript::Start() {
    if (!currencyDisplay && topBar) {
        currencyDisplay = topBar->gameObject().GetComponentInChildren<CurrencyDisplay>(true);
    }
    UpdateTopbarContent();
    SetListeners();
    StartCoroutine(ManagePopupAfterDelay());
}

void HomeScript::OnDestroy() {
    RemoveListeners();
}

void HomeScript::SetListeners() {
    RemoveListeners();
    CurrencyManager::OnCurrencyUpdated.Add(this, &HomeScript::OnCoinsUpdate);
}

void HomeScript::RemoveListeners() {
    CurrencyManager::OnCurrencyUpdated.RemoveAll(this);
}

void HomeScript::UpdateTopbarContent() {
    if (topBar) topBar->DisplayButtons(false, true, true);
}

void HomeScript::OnCoinsUpdate(int) {
    CurrencyDisplay* display = currencyDisplay.Get();
    // A shown display counts up to the new balance itself; writing the total first would
    // flash it before the count starts from the old one.
    if (display == nullptr || display->IsActiveInHeirarchy()) return;
    if (Platform::Text* label = display->txtGemsBalance.Get()) {
        label->text = CurrencyDisplay::FormatBalance(CurrencyManager::GetCurrentGemsBalance());
    }
}

Platform::Routine HomeScript::ManagePopupAfterDelay() {
    co_await Platform::WaitForSeconds{kPopupDelaySeconds};
    ManagePopup();
}

void HomeScript::ManagePopup() {
    if (!DailyRewardManager::CheckForDailyReward()) return;
    if (UIController* controller = UIController::Instance()) controller->ShowDailyRewardPopup();
}

}  // namespace Ondel
