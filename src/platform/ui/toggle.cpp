/*
 * Keeps an on/off value and fades its mark towards it. The setters change the value and
 * ShowGraphic moves the mark, at once on enabling or while the toggle is inactive, and otherwise
 * step by step from Update.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace Platform {
namespace {

constexpr float kGraphicFadeSeconds = 0.1f;

}  // namespace

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    ShowGraphic(!IsActiveAndEnabled());
    // Raised last, so that a listener reading IsOn already sees the new value.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic(!IsActiveAndEnabled());
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic(false);
}

void Toggle::ShowGraphic(bool isInstant) {
    float target = isOn ? 1.0f : 0.0f;
    if (isInstant) {
        shownAlpha = target;
    } else {
        // A frame of 0.025 s gives a step of 0.25; the min and max below stop it at the target.
        float step = Time::UnscaledDeltaTime() / kGraphicFadeSeconds;
        shownAlpha = shownAlpha < target ? std::min(shownAlpha + step, target)
                                         : std::max(shownAlpha - step, target);
    }
    if (Graphic* mark = graphic.Get()) mark->SetTintColor(mark->TintColor().WithAlpha(shownAlpha));
}

}  // namespace Platform
