#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {

float& AxisOf(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}
float AxisOf(const Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float kEdgeOnTolerance = 1e-6f;

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        UIBehaviour* ui = UIBehaviour::From(object.ComponentAt(i));
        if (ui != nullptr && (ui->Roles() & kRectTransformRole) != 0) {
            return static_cast<RectTransform*>(ui);
        }
    }
    return nullptr;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Rect storage;
    AdoptTransform(ParentRect(storage));
    // Layout groups set every child each time they run; an unchanged value costs no sync.
    if (anchorMin == min && anchorMax == max) return;
    anchorMin = min;
    anchorMax = max;
    SyncSubtree();
}

void RectTransform::SetPivot(Vector2 value) {
    Rect storage;
    AdoptTransform(ParentRect(storage));
    if (pivot == value) return;
    pivot = value;
    SyncSubtree();
}

Vector2 RectTransform::AnchoredPosition() const {
    Rect storage;
    AdoptTransform(ParentRect(storage));
    return anchoredPosition;
}

template <class Change>
void RectTransform::ChangeAnchoredPosition(Change change) {
    Rect storage;
    const Rect* parentRect = ParentRect(storage);
    AdoptTransform(parentRect);
    change(anchoredPosition);
    WriteTransform(parentRect);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    ChangeAnchoredPosition([position](Vector2& anchored) { anchored = position; });
}

void RectTransform::SetAnchoredPositionX(float x) {
    ChangeAnchoredPosition([x](Vector2& anchored) { anchored.x = x; });
}

void RectTransform::SetAnchoredPositionY(float y) {
    ChangeAnchoredPosition([y](Vector2& anchored) { anchored.y = y; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Rect storage;
    AdoptTransform(ParentRect(storage));
    if (sizeDelta == size) return;
    sizeDelta = size;
    SyncSubtree();
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 position = AnchoredPosition();
    return {position.x - sizeDelta.x * pivot.x, position.y - sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2{change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)};
    SyncSubtree();
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 position = AnchoredPosition();
    return {position.x + sizeDelta.x * (1.0f - pivot.x),
            position.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2{change.x * pivot.x, change.y * pivot.y};
    SyncSubtree();
}

Rect RectTransform::RectWithin(const Rect* parentRect) const {
    Vector2 size = sizeDelta;
    if (parentRect != nullptr) {
        size.x += parentRect->width * (anchorMax.x - anchorMin.x);
        size.y += parentRect->height * (anchorMax.y - anchorMin.y);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    Rect storage;
    return RectWithin(ParentRect(storage));
}

const Rect* RectTransform::ParentRect(Rect& storage) const {
    const RectTransform* parent = ParentRectTransform();
    if (parent == nullptr) return nullptr;
    storage = parent->GetRect();
    return &storage;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect rect = GetRect();
    corners[0] = {rect.XMin(), rect.YMin(), 0.0f};
    corners[1] = {rect.XMin(), rect.YMax(), 0.0f};
    corners[2] = {rect.XMax(), rect.YMax(), 0.0f};
    corners[3] = {rect.XMax(), rect.YMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncUpward();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect storage;
    const Rect* parentRect = ParentRect(storage);
    AdoptTransform(parentRect);
    int index = static_cast<int>(axis);
    float parentSize = parentRect != nullptr ? AxisOf(parentRect->Size(), index) : 0.0f;
    float wanted = size - parentSize * (AxisOf(anchorMax, index) - AxisOf(anchorMin, index));
    if (AxisOf(sizeDelta, index) == wanted) return;
    AxisOf(sizeDelta, index) = wanted;
    SyncSubtree();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Rect storage;
    AdoptTransform(ParentRect(storage));
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool isFarEdge = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = isFarEdge ? 1.0f : 0.0f;
    float pivotOnAxis = AxisOf(pivot, axis);
    float position = isFarEdge ? -inset - size * (1.0f - pivotOnAxis) : inset + size * pivotOnAxis;
    if (AxisOf(anchorMin, axis) == anchor && AxisOf(anchorMax, axis) == anchor &&
        AxisOf(sizeDelta, axis) == size && AxisOf(anchoredPosition, axis) == position) {
        return;
    }
    AxisOf(anchorMin, axis) = anchor;
    AxisOf(anchorMax, axis) = anchor;
    AxisOf(sizeDelta, axis) = size;
    AxisOf(anchoredPosition, axis) = position;
    SyncSubtree();
}

RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* parent = gameObject().Parent();
    if (parent == nullptr) return nullptr;
    if (parent == cachedParentObject) {
        if (RectTransform* cached = cachedParentRect.Get()) return cached;
    }
    RectTransform* found = Of(*parent);
    cachedParentObject = parent;
    cachedParentRect = found;
    return found;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) return false;
    Vector3 origin;
    Vector3 direction;
    if (!canvas->ScreenRay(screenPoint, origin, direction)) return false;
    SyncUpward();
    Vector3 planePoint = transform().Position();
    Vector3 normal = transform().Rotation().Rotate({0.0f, 0.0f, 1.0f});
    float facing = Dot(direction, normal);
    if (std::abs(facing) < kEdgeOnTolerance) return false;
    float distance = Dot(planePoint - origin, normal) / facing;
    if (distance < 0.0f) return false;
    Vector3 hit = origin + direction * distance;
    localPoint = transform().InverseTransformPoint(hit).XY();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    float tx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ty = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentRect.x + parentRect.width * tx, parentRect.y + parentRect.height * ty};
}

void RectTransform::AdoptTransform(const Rect* parentRect) const {
    Vector2 local = transform().LocalPosition().XY();
    if (parentRect == nullptr) {
        anchoredPosition = local;
        writtenLocal = local;
        hasWritten = true;
        return;
    }
    // Only a value we did not write ourselves is a move from outside.
    if (hasWritten && local != writtenLocal) {
        anchoredPosition = local - AnchorReference(*parentRect);
        writtenLocal = local;
    }
}

void RectTransform::WriteTransform(const Rect* parentRect) const {
    Vector3 local = transform().LocalPosition();
    Vector2 desired =
        parentRect != nullptr ? AnchorReference(*parentRect) + anchoredPosition : anchoredPosition;
    if (local.XY() != desired) transform().SetLocalPosition({desired.x, desired.y, local.z});
    writtenLocal = desired;
    hasWritten = true;
}

void RectTransform::Sync(const Rect* parentRect) const {
    AdoptTransform(parentRect);
    WriteTransform(parentRect);
}

void RectTransform::SyncUpward() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* node = this; node != nullptr; node = node->ParentRectTransform()) {
        chain.push_back(node);
    }
    // From the top down, handing each level's rect to the next.
    Rect parentRect;
    bool hasParent = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Sync(hasParent ? &parentRect : nullptr);
        parentRect = (*it)->RectWithin(hasParent ? &parentRect : nullptr);
        hasParent = true;
    }
}

void RectTransform::SyncChildrenOf(const GameObject& object, const Rect* rect) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (const RectTransform* childRect = Of(child)) {
            childRect->SyncWithin(rect);
        } else {
            // Children of an object without a RectTransform have no parent rect.
            SyncChildrenOf(child, nullptr);
        }
    }
}

void RectTransform::SyncWithin(const Rect* parentRect) const {
    Sync(parentRect);
    Rect own = RectWithin(parentRect);
    SyncChildrenOf(gameObject(), &own);
}

void RectTransform::SyncSubtree() {
    Rect storage;
    SyncWithin(ParentRect(storage));
}

RectTransform& AddUIChild(GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (RectTransform* existing = RectTransform::Of(object)) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace Platform
