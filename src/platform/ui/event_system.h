#pragma once

#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class GameObject;

/// The pointer as the EventSystem reads it for one frame: position in screen pixels (origin
/// bottom-left), the wheel's notches and, per button (left, right, middle), held / went down /
/// went up.
struct PointerFrame {
    Vector2 position;
    Vector2 scrollDelta;
    bool isHeld[3] = {false, false, false};
    bool wentDown[3] = {false, false, false};
    bool wentUp[3] = {false, false, false};
    /// False when there is no pointer (a touch screen without a finger): nothing is hovered.
    bool isPresent = true;
};

/// Routes the pointer to the UI. Once per frame, in its Update, it finds the topmost graphic
/// under the pointer (over every active canvas: higher sorting order first, then later drawn
/// first; graphics with raycastTarget off and groups with blocksRaycasts off are skipped) and
/// sends enter/exit, down, up, click, drag and wheel (scroll) events to the first handler up the
/// hierarchy. A click needs the press and the release on the same handler; a drag that starts
/// past pixelDragThreshold on a different drag handler (a scroll view around a button) releases
/// the press and cancels the click. Before the pointer, a submit key (Return, keypad Enter,
/// Space) that went down this frame sends submit to the selected object only; a pressed
/// selectable is selected, so a key presses the button last pressed or selected in code.
/// Switched off (disabled, or its object off), no UI input at all is handled and any press
/// under way is released without a click. Only the first enabled EventSystem is current;
/// others warn and stay idle.
class EventSystem : public UIBehaviour {
public:
    EventSystem();

    int pixelDragThreshold = 10;
    /// When set, read instead of Input's pointer and wheel each frame (tests, replays); submit
    /// keys are still read from Input.
    std::function<PointerFrame()> pointerSource;

    /// The EventSystem that handles input, or null.
    static EventSystem* Current();
    /// Every UI hit at a screen point, topmost first, with the canvases laid out first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    /// True when this is the current EventSystem and a UI graphic is under the pointer now.
    bool IsPointerOverUI() const;
    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    /// Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ButtonState {
        PointerEventData data;
        Handle<GameObject> press;
        Handle<GameObject> drag;
        Handle<GameObject> lastPress;
        double lastPressTime = -1.0;
        bool isPressed = false;
    };

    /// RaycastAll over canvases as they were last laid out.
    static std::vector<RaycastResult> RaycastLaidOut(Vector2 screenPosition);
    PointerFrame ReadPointer() const;
    /// False while the pointer is held after a press that found no UI and nothing is hovered.
    bool NeedsRaycast(const PointerFrame& frame) const;
    void ProcessFrame(const PointerFrame& frame);
    void ProcessPress(ButtonState& state, const PointerFrame& frame, int button,
                      const RaycastResult& hit);
    void ProcessRelease(ButtonState& state, const RaycastResult& hit);
    void ProcessDrag(ButtonState& state);
    void ProcessScroll(const PointerFrame& frame, const RaycastResult& hit);
    void ProcessSubmit();
    void UpdateHover(GameObject* target);
    void ReleaseAll();
    void SyncEventData(ButtonState& state) const;

    ButtonState buttons[3];
    Handle<GameObject> hovered;
    Handle<GameObject> selected;
    Vector2 lastPosition;
    bool hasLastPosition = false;
    bool isChangingSelection = false;
};

}  // namespace Platform
