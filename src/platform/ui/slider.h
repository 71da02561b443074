#pragma once

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/ui/selectable.h"

namespace Platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between minValue and maxValue shown by a fill rect and a handle. Pressing sets the
/// value from the pointer at once (pressing the handle keeps the grab point) and dragging
/// follows it, with no drag threshold. fillRect stretches from the start of its parent to the
/// value (a Filled image instead gets the value as its fill amount); handleRect sits at the value
/// inside its parent, which is also the area the pointer is read in.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float newValue, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool IsReversed() const;
    RectTransform* ClickRect() const;

    float value = 0.0f;
    Vector2 grabOffset;
};

}  // namespace Platform
