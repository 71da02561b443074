#include "framework/services/currency/top_bar.h"

#include "framework/app/input_manager.h"
#include "framework/base/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Ondel {
namespace {

void SetShown(const Platform::Handle<Platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

Platform::Event<> TopBar::achievementsRequested;
const Platform::RunState::Entry achievementsRequestedRunState(
    "TopBar::achievementsRequested", [] { TopBar::achievementsRequested.Clear(); });

void TopBar::Start() {
    // This build always signs in to the game services, never to the other store's centre.
    if (imgAchivement) imgAchivement->sprite = spGameServices;
}

void TopBar::OnEnable() {
    SetListeners();
}

void TopBar::OnDisable() {
    RemoveListeners();
}

void TopBar::SetListeners() {
    RemoveListeners();
    if (plusButton) plusButton->onClick.Add(this, &TopBar::OnClickedShopButton);
    if (settingsButton) settingsButton->onClick.Add(this, &TopBar::OnClickedSettingsButton);
    if (achievementBtn) achievementBtn->onClick.Add(this, &TopBar::OnClickedAchievementButton);
}

void TopBar::RemoveListeners() {
    if (plusButton) plusButton->onClick.RemoveAll(this);
    if (settingsButton) settingsButton->onClick.RemoveAll(this);
    if (achievementBtn) achievementBtn->onClick.RemoveAll(this);
}

void TopBar::DisplayButtons(bool isPlus, bool isSettings, bool isAchivements) {
    SetShown(plusButton, isPlus);
    SetShown(settingsButton, isSettings);
    SetShown(achievementBtn, isAchivements);
}

void TopBar::ShowPlusButton() {
    SetShown(plusButton, true);
}

void TopBar::HidePlusButton() {
    SetShown(plusButton, false);
}

void TopBar::OnClickedShopButton() {
    if (!InputManager::AcceptTap()) return;
    if (UIController* controller = UIController::Instance()) controller->ShowShopPopup();
}

void TopBar::OnClickedSettingsButton() {
    if (!InputManager::AcceptTap()) return;
    if (UIController* controller = UIController::Instance()) controller->ShowSettingsPopup();
}

void TopBar::OnClickedAchievementButton() {
    if (!InputManager::AcceptTap()) return;
    if (!IsInternetOn(true)) return;
    achievementsRequested.Invoke();
}

}  // namespace Ondel
