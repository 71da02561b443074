#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

// The engine's tolerances: offsets below this are "in bounds", speeds below the stop speed end.
constexpr float kBoundsTolerance = 0.001f;
constexpr float kStopSpeed = 1.0f;
constexpr float kRubberFactor = 0.55f;
constexpr float kDragVelocityBlendPerSecond = 10.0f;
constexpr float kMinSmoothTime = 0.0001f;
constexpr float kNormalizedMoveTolerance = 0.01f;

float& AxisOf(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}
float AxisOf(const Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

}  // namespace

ScrollRect::ScrollRect() {
    ReceiveUpdates(kLateUpdate);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * kRubberFactor / viewSize + 1.0f)) * viewSize *
           sign;
}

float ScrollRect::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return RectTransform::Of(gameObject());
}

void ScrollRect::Start() {
    RectTransform* view = ViewRect();
    if (view != nullptr && view->gameObject().GetComponent<RectMask2D>() == nullptr) {
        view->gameObject().AddComponent<RectMask2D>();
    }
}

void ScrollRect::OnDisable() {
    isDragging = false;
    velocity = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (view == nullptr) return;
    viewBounds = view->GetRect();
    if (body == nullptr) {
        contentBounds = {};
        return;
    }
    Vector3 corners[4];
    body->GetWorldCorners(corners);
    const Transform& viewTransform = view->transform();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : corners) {
        Vector2 local = viewTransform.InverseTransformPoint(corner).XY();
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    // Content smaller than the view is padded to the view's size, growing from its pivot, so that
    // it cannot scroll.
    Vector2 pivot = body->Pivot();
    Vector2 excess = viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisOf(excess, axis) > 0.0f) {
            AxisOf(center, axis) -= AxisOf(excess, axis) * (AxisOf(pivot, axis) - 0.5f);
            AxisOf(size, axis) = AxisOf(viewBounds.Size(), axis);
        }
    }
    contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds.Min() + delta;
    Vector2 max = contentBounds.Max() + delta;
    if (horizontal) {
        float maxOffset = viewBounds.XMax() - max.x;
        float minOffset = viewBounds.XMin() - min.x;
        if (minOffset < -kBoundsTolerance) {
            offset.x = minOffset;
        } else if (maxOffset > kBoundsTolerance) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float maxOffset = viewBounds.YMax() - max.y;
        float minOffset = viewBounds.YMin() - min.y;
        if (maxOffset > kBoundsTolerance) {
            offset.y = maxOffset;
        } else if (minOffset < -kBoundsTolerance) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* body = content.Get();
    if (body == nullptr) return;
    Vector2 current = body->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        body->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (view == nullptr || body == nullptr) return;
    UpdateBounds();
    pointerStartLocal = {};
    view->ScreenPointToLocalPoint(eventData.position, pointerStartLocal);
    contentStartPosition = body->AnchoredPosition();
    isDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!isDragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = ViewRect();
    RectTransform* body = content.Get();
    if (view == nullptr || body == nullptr) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(position - body->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled()) return;
    RectTransform* body = content.Get();
    if (body == nullptr) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    UpdateBounds();
    // The wheel's y is away from the user; content moving down shows what lies above.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = body->AnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - body->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* body = content.Get();
    if (body == nullptr) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    UpdateBounds();
    float deltaTime = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!isDragging && deltaTime > 0.0f && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = body->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(velocity, axis);
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                float current = AxisOf(position, axis);
                AxisOf(position, axis) = SmoothDamp(current, current + AxisOf(offset, axis), speed,
                                                    elasticity, deltaTime);
                if (std::abs(speed) < kStopSpeed) speed = 0.0f;
            } else if (inertia) {
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < kStopSpeed) speed = 0.0f;
                AxisOf(position, axis) += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - body->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (isDragging && inertia && deltaTime > 0.0f && hasPrevData) {
        Vector2 newVelocity = (body->AnchoredPosition() - prevPosition) / deltaTime;
        velocity = Vector2::Lerp(velocity, newVelocity, deltaTime * kDragVelocityBlendPerSecond);
    }
    if (!hasPrevData || viewBounds != prevViewBounds || contentBounds != prevContentBounds ||
        body->AnchoredPosition() != prevPosition) {
        UpdatePrevData();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* body = content.Get()) prevPosition = body->AnchoredPosition();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrevData = true;
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    float contentSize = AxisOf(contentBounds.Size(), axis);
    float viewSize = AxisOf(viewBounds.Size(), axis);
    float contentMin = AxisOf(contentBounds.Min(), axis);
    float viewMin = AxisOf(viewBounds.Min(), axis);
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < kBoundsTolerance) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float position, int axis) {
    RectTransform* body = content.Get();
    if (body == nullptr) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    UpdateBounds();
    float hidden = AxisOf(contentBounds.Size(), axis) - AxisOf(viewBounds.Size(), axis);
    float wantedMin = AxisOf(viewBounds.Min(), axis) - position * hidden;
    float shift = wantedMin - AxisOf(contentBounds.Min(), axis);
    if (std::abs(shift) <= kNormalizedMoveTolerance) return;
    Vector2 anchored = body->AnchoredPosition();
    AxisOf(anchored, axis) += shift;
    body->SetAnchoredPosition(anchored);
    AxisOf(velocity, axis) = 0.0f;
    UpdateBounds();
}

Vector2 ScrollRect::NormalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedOnAxis(position, 0);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedOnAxis(position, 1);
}

}  // namespace Platform
