#pragma once

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

/// A scroll view: dragging moves `content` (a child of `viewport`) with the pointer, and the
/// mouse wheel over it moves the content scrollSensitivity units per notch at once. Elastic
/// lets the content go past its bounds with a rubber-band pull and springs back; Clamped stops
/// at the bounds. Released with speed it coasts, slowing by decelerationRate per second. Motion
/// runs in LateUpdate on real time, so it ignores the time scale. The viewport is clipped
/// (a RectMask2D is added to it when missing). Content may also be moved directly through its
/// anchoredPosition (set or tweened) or normalizedPosition.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect();

    Handle<RectTransform> content;
    /// Empty: this object's own rect.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Spring-back time in seconds of an elastic overshoot.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// UI units per wheel notch. Turning the wheel away from the user shows what lies above; a
    /// view that scrolls one way only takes the larger wheel axis for it. Clamped views stop at
    /// the bounds, elastic ones spring back.
    float scrollSensitivity = 1.0f;
    /// UI units per second.
    Vector2 velocity;
    /// Raised from LateUpdate when the position or the bounds changed.
    Event<Vector2> onValueChanged;

    /// Per axis 0 (left, bottom) to 1 (right, top); content no larger than the view reads 0 or 1.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    bool IsDragging() const { return isDragging; }
    void StopMovement() { velocity = {}; }

    /// The rubber-band pull of an overshoot `overStretching` in a view `viewSize` long.
    static float RubberDelta(float overStretching, float viewSize);
    /// The engine's damped spring towards `target`; updates `currentVelocity`.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float position, int axis);
    void UpdatePrevData();

    Rect viewBounds;
    Rect contentBounds;
    Rect prevViewBounds;
    Rect prevContentBounds;
    Vector2 prevPosition;
    bool hasPrevData = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    bool isDragging = false;
};

}  // namespace Platform
