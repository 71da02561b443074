#pragma once

#include "platform/core/handle.h"
#include "platform/render/color.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

/// Tints of the target graphic per state, multiplied by colorMultiplier, faded over
/// fadeDuration seconds of real time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

/// Base of the widgets that react to the pointer. It is interactable when its own flag is on
/// and no enabled CanvasGroup above it (up to one that ignores its parents) says otherwise;
/// this is read fresh, so a group change applies at once. The target graphic shows the state
/// through its tint.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable();

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    /// Defaults to the Graphic on the same object.
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return isInteractableSelf; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    /// Held down by the pointer, which is still over it.
    bool IsPressed() const;

    /// Scale the UI pass draws this object's subtree at, about its centre (a button's press).
    virtual float VisualScale() const { return 1.0f; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Fades the tint; derived classes that override must call it.
    void Update() override;

private:
    Color TintFor(SelectionState state) const;
    void ApplyTint(bool isInstant);

    bool isInteractableSelf = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    Color fadeFrom = Color::White();
    Color fadeTo = Color::White();
    float fadeElapsed = 0.0f;
    bool hasAppliedTint = false;
};

}  // namespace Platform
