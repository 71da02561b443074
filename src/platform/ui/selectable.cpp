#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace Platform {

Selectable::Selectable() : UIBehaviour(kSelectableRole) {
    ReceiveUpdates(kUpdate);
}

void Selectable::SetInteractable(bool interactable) {
    isInteractableSelf = interactable;
}

bool Selectable::IsInteractable() const {
    return isInteractableSelf && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return IsActiveAndEnabled() && isPointerDown && isPointerInside;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* events = EventSystem::Current()) {
            events->SetSelectedGameObject(&gameObject());
        }
    }
    isPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
}

void Selectable::OnSelect() {
    hasSelection = true;
}

void Selectable::OnDeselect() {
    hasSelection = false;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    isPointerDown = false;
    isPointerInside = false;
    hasSelection = false;
    if (Graphic* graphic = targetGraphic.Get();
        graphic && transition == SelectableTransition::ColorTint) {
        graphic->SetTintColor(Color::White());
    }
    hasAppliedTint = false;
}

void Selectable::Update() {
    ApplyTint(false);
}

Color Selectable::TintFor(SelectionState state) const {
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    float multiplier = colors.colorMultiplier;
    return {std::min(tint.r * multiplier, 1.0f), std::min(tint.g * multiplier, 1.0f),
            std::min(tint.b * multiplier, 1.0f), std::min(tint.a * multiplier, 1.0f)};
}

void Selectable::ApplyTint(bool isInstant) {
    // Found late when the graphic was added after this component on a live object.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr || transition != SelectableTransition::ColorTint) return;
    Color wanted = TintFor(CurrentSelectionState());
    if (!hasAppliedTint || isInstant) {
        fadeFrom = fadeTo = wanted;
        fadeElapsed = colors.fadeDuration;
        hasAppliedTint = true;
    } else if (wanted != fadeTo) {
        fadeFrom = graphic->TintColor();
        fadeTo = wanted;
        fadeElapsed = 0.0f;
    }
    fadeElapsed += isInstant ? 0.0f : Time::UnscaledDeltaTime();
    float progress = colors.fadeDuration > 0.0f
                         ? std::clamp(fadeElapsed / colors.fadeDuration, 0.0f, 1.0f)
                         : 1.0f;
    graphic->SetTintColor(Color::Lerp(fadeFrom, fadeTo, progress));
}

}  // namespace Platform
