#include "framework/services/currency/currency_display.h"

#include <cstdlib>

#include "framework/app/audio_controller.h"
#include "framework/app/input_manager.h"
#include "framework/base/common_game_bus.h"
#include "framework/services/currency/currency_manager.h"
#include "platform/core/run_state.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr int kCountSteps = 10;
constexpr float kCountStartSeconds = 0.75f;
constexpr float kCountStepSeconds = 0.05f;
constexpr float kChangeDelaySeconds = 0.2f;
constexpr float kCoinPositionDelaySeconds = 1.0f;
constexpr float kChordVolume = 0.15f;
// From this step on the count is near its end, and touch may act again. The count runs on real
// time: it holds touch off, and a game paused mid-count (a loss, the pause popup) must not
// leave every button dead.
constexpr int kTouchBackStep = 7;

Platform::Vector3 coinImgPosition;
const Platform::RunState::Entry coinImgPositionRunState("CurrencyDisplay coinImgPosition",
                                                        [] { coinImgPosition = {}; });

// A half-counted balance must not be acted on; with no input manager nothing switches.
void SetTouch(bool isOn) {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    if (isOn) {
        input->EnableTouch();
    } else {
        input->DisableTouch();
    }
}

void PlayCoinChord() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayClipLow(audio->addCoinsSoundChord, kChordVolume);
    }
}

}  // namespace

Platform::Vector3 CurrencyDisplay::PositionedCoin() {
    return coinImgPosition;
}

void CurrencyDisplay::ResetCoinPosition() {
    coinImgPosition = {};
}

std::string CurrencyDisplay::FormatBalance(int balance) {
    const std::string digits = std::to_string(std::abs(static_cast<long long>(balance)));
    std::string grouped;
    for (size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[index]);
    }
    return balance < 0 ? "-" + grouped : grouped;
}

void CurrencyDisplay::Awake() {
    CurrencyManager::OnCurrencyUpdated.Remove(this, &CurrencyDisplay::OnCurrencyUpdated);
    CurrencyManager::OnCurrencyUpdated.Add(this, &CurrencyDisplay::OnCurrencyUpdated);
    CommonGameBus::OnStorageDataSynced.Remove(this, &CurrencyDisplay::OnStorageDataSynced);
    CommonGameBus::OnStorageDataSynced.Add(this, &CurrencyDisplay::OnStorageDataSynced);
    CommonGameBus::OnCurrencyRefreedEvent.Remove(this, &CurrencyDisplay::RefreshCurrencyBalance);
    CommonGameBus::OnCurrencyRefreedEvent.Add(this, &CurrencyDisplay::RefreshCurrencyBalance);
}

void CurrencyDisplay::OnDestroy() {
    CurrencyManager::OnCurrencyUpdated.RemoveAll(this);
    CommonGameBus::OnStorageDataSynced.RemoveAll(this);
    CommonGameBus::OnCurrencyRefreedEvent.RemoveAll(this);
}

void CurrencyDisplay::Start() {
    lastBalance = CurrencyManager::GetCurrentGemsBalance();
    StartCoroutine(StoreCoinPosition());
}

void CurrencyDisplay::OnEnable() {
    RefreshCurrencyBalance();
}

Platform::Routine CurrencyDisplay::StoreCoinPosition() {
    co_await Platform::WaitForSeconds(kCoinPositionDelaySeconds);
    if (coinImg == nullptr) co_return;
    // The coins fly on an overlay canvas, whose units are screen pixels; a label on a camera
    // canvas has world units of its own, so its point on the screen is the target.
    Platform::Vector3 target = coinImg->Position();
    if (auto* canvas = coinImg->gameObject().GetComponentInParent<Platform::Canvas>()) {
        Platform::Vector2 screen;
        if (canvas->RootCanvas().WorldToScreenPoint(target, screen)) target = {screen.x, screen.y, 0};
    }
    coinImgPosition = target;
}

void CurrencyDisplay::RefreshCurrencyBalance() {
    Show(CurrencyManager::GetCurrentGemsBalance());
}

void CurrencyDisplay::OnStorageDataSynced() {
    lastBalance = CurrencyManager::GetCurrentGemsBalance();
    Show(lastBalance);
}

void CurrencyDisplay::OnCurrencyUpdated(int change) {
    updatedBY = change;
    // An inactive display runs no routines; it shows the balance as it is enabled again.
    if (IsActiveInHeirarchy()) {
        StartCoroutine(CountAfterDelay());
    } else {
        RefreshCurrencyBalance();
    }
}

Platform::Routine CurrencyDisplay::CountAfterDelay() {
    co_await Platform::WaitForSecondsRealtime(kChangeDelaySeconds);
    StartCoroutine(PlayCurrencyIncreaseCounter(updatedBY));
}

Platform::Routine CurrencyDisplay::PlayCurrencyIncreaseCounter(int change) {
    const int step = change / kCountSteps;
    int shown = CurrencyManager::GetCurrentGemsBalance() - change;
    Show(shown);
    SetTouch(false);
    co_await Platform::WaitForSecondsRealtime(kCountStartSeconds);
    for (int index = 0; index < kCountSteps; ++index) {
        Show(shown);
        PlayCoinChord();
        shown += step;
        co_await Platform::WaitForSecondsRealtime(kCountStepSeconds);
        if (index >= kTouchBackStep) SetTouch(true);
    }
    lastBalance = CurrencyManager::GetCurrentGemsBalance();
    Show(lastBalance);
    SetTouch(true);
}

void CurrencyDisplay::Show(int balance) {
    if (txtGemsBalance) txtGemsBalance->text = FormatBalance(balance);
}

}  // namespace Ondel
