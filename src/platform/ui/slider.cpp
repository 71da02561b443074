#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

float& AxisOf(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

}  // namespace

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

float Slider::ClampValue(float input) const {
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float clamped = std::clamp(input, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float newValue, bool notify) {
    float clamped = ClampValue(newValue);
    if (clamped == value) {
        UpdateVisuals();
        return;
    }
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* handle = handleRect.Get()) {
        if (RectTransform* container = handle->ParentRectTransform()) return container;
    }
    if (RectTransform* fill = fillRect.Get()) return fill->ParentRectTransform();
    return nullptr;
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float normalized = NormalizedValue();
    float position = IsReversed() ? 1.0f - normalized : normalized;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image != nullptr && image->type == ImageType::Filled) {
            image->SetFillAmount(normalized);
        } else if (IsReversed()) {
            AxisOf(min, axis) = position;
        } else {
            AxisOf(max, axis) = position;
        }
        if (fill->AnchorMin() != min || fill->AnchorMax() != max) fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        AxisOf(min, axis) = position;
        AxisOf(max, axis) = position;
        if (handle->AnchorMin() != min || handle->AnchorMax() != max) handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (area == nullptr) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    int axis = Axis();
    Vector2 fromMin = local - area->GetRect().Min() - grabOffset;
    Vector2 size = area->GetRect().Size();
    float length = AxisOf(size, axis);
    if (length <= 0.0f) return;
    float fraction = std::clamp(AxisOf(fromMin, axis) / length, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Selectable::OnPointerDown(eventData);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    grabOffset = {};
    RectTransform* handle = handleRect.Get();
    Vector2 inHandle;
    if (handle != nullptr && ClickRect() != nullptr &&
        handle->ContainsScreenPoint(eventData.position) &&
        handle->ScreenPointToLocalPoint(eventData.position, inHandle)) {
        // Grabbing the handle off-centre must not make it jump under the finger.
        grabOffset = inHandle - handle->GetRect().Center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value = ClampValue(value);
    UpdateVisuals();
}

}  // namespace Platform
