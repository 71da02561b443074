#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/pointer_event_data.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Update() {
    Selectable::Update();
    float target = IsPressed() && IsInteractable() ? pressedScale : 1.0f;
    float span = std::abs(1.0f - pressedScale);
    if (pressScaleSeconds <= 0.0f || span == 0.0f) {
        visualScale = target;
        return;
    }
    float step = span * Time::UnscaledDeltaTime() / pressScaleSeconds;
    visualScale = visualScale < target ? std::min(visualScale + step, target)
                                       : std::max(visualScale - step, target);
}

}  // namespace Platform
