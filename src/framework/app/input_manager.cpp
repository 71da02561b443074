#include "framework/app/input_manager.h"

#include "framework/base/common_game_bus.h"
#include "framework/base/ui_feedback.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/ui/event_system.h"

namespace Ondel {
namespace {

constexpr float kTapDebounceSeconds = 0.25f;

}  // namespace

bool InputManager::isTouchAvailable = true;
const Platform::RunState::Entry isTouchAvailableRunState(
    "InputManager::isTouchAvailable", [] { InputManager::isTouchAvailable = true; });

void InputManager::Awake() {
    SingletonMono<InputManager>::Awake();
    if (Instance() != this) return;
    CheckEventSystem();
    CommonGameBus::OnSceneLoadedEvent.Add(this, &InputManager::OnSceneLoaded);
}

void InputManager::OnDestroy() {
    CommonGameBus::OnSceneLoadedEvent.RemoveAll(this);
}

void InputManager::OnSceneLoaded(const std::string&) {
    CheckEventSystem();
}

void InputManager::CheckEventSystem() {
    if (Platform::EventSystem* current = Platform::EventSystem::Current()) {
        eventSystem = current;
    } else if (!eventSystem) {
        eventSystem = gameObject().AddComponent<Platform::EventSystem>();
    }
    // A scene loaded while touch is off must not take taps before the re-enable.
    eventSystem->SetEnabled(isTouchAvailable);
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    const bool wasAvailable = isTouchAvailable;
    if (wasAvailable && disableOnAvailable) DisableTouchForDelay(delay);
    return wasAvailable;
}

bool InputManager::AcceptTap() {
    InputManager* input = Instance();
    if (input != nullptr && !input->canInput(kTapDebounceSeconds, true)) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

void InputManager::DisableTouch() {
    isTouchAvailable = false;
    if (eventSystem) eventSystem->SetEnabled(false);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    if (eventSystem) eventSystem->SetEnabled(true);
}

void InputManager::DisableTouchForDelay(float delay) {
    DisableTouch();
    StopCoroutine(pendingEnable);
    pendingEnable = StartCoroutine(EnableAfter(delay));
}

Platform::Routine InputManager::EnableAfter(float delay) {
    co_await Platform::WaitForSecondsRealtime{delay};
    EnableTouch();
}

}  // namespace Ondel
