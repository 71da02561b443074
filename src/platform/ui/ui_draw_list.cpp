#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {
namespace {

// A world pose built from the top down, as Transform derives it on every read, so that a walk
// costs one step per object instead of one per object and ancestor.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    Pose Child(const Transform& local) const {
        return {Apply(local.LocalPosition()), rotation * local.LocalRotation(),
                scale.Scaled(local.LocalScale())};
    }
    Vector3 Apply(Vector3 local) const { return position + rotation.Rotate(local.Scaled(scale)); }
};

struct WalkState {
    Pose pose;
    /// The parent object's rect, when it has a RectTransform.
    bool hasParentRect = false;
    Rect parentRect;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;
    float scale = 1.0f;
    Vector2 offset;
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 min{std::max(a.XMin(), b.XMin()), std::max(a.YMin(), b.YMin())};
    Vector2 max{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
    if (max.x < min.x) max.x = min.x;
    if (max.y < min.y) max.y = min.y;
    return Rect::MinMax(min, max);
}

bool ScreenCorners(const Canvas& projector, const Pose& pose, const Rect& rect,
                   Vector2 corners[4]) {
    const Vector3 local[4] = {{rect.XMin(), rect.YMin(), 0.0f},
                              {rect.XMin(), rect.YMax(), 0.0f},
                              {rect.XMax(), rect.YMax(), 0.0f},
                              {rect.XMax(), rect.YMin(), 0.0f}};
    for (int i = 0; i < 4; ++i) {
        if (!projector.WorldToScreenPoint(pose.Apply(local[i]), corners[i])) return false;
    }
    return true;
}

void ApplyGroups(const GameObject& object, const UIParts& parts, WalkState& state) {
    auto apply = [&state](const CanvasGroup& group) {
        state.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        state.blocksRaycasts = group.ignoreParentGroups
                                   ? group.blocksRaycasts
                                   : state.blocksRaycasts && group.blocksRaycasts;
    };
    if (!parts.hasSeveralGroups) {
        if (parts.canvasGroup != nullptr) apply(*parts.canvasGroup);
        return;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
        if (group != nullptr && group->Enabled()) apply(*group);
    }
}

// Moves `state` onto `object`: its pose and rect, and what it does to everything at and below
// it (groups, press scale, mask). `rect` receives the object's own rect when it has one.
void Enter(const GameObject& object, const UIParts& parts, const Canvas& projector,
           WalkState& state, Rect& rect, bool& isOnScreen, Vector2 corners[4]) {
    state.pose = state.pose.Child(object.transform());
    ApplyGroups(object, parts, state);
    isOnScreen = false;
    if (parts.rectTransform == nullptr) {
        state.hasParentRect = false;
        return;
    }
    rect = parts.rectTransform->RectWithin(state.hasParentRect ? &state.parentRect : nullptr);
    state.parentRect = rect;
    state.hasParentRect = true;
    isOnScreen = ScreenCorners(projector, state.pose, rect, corners);
    if (!isOnScreen) return;
    if (parts.selectable != nullptr && parts.selectable->VisualScale() != 1.0f) {
        Vector2 center = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        center = center * state.scale + state.offset;
        float factor = parts.selectable->VisualScale();
        state.offset = state.offset * factor + center * (1.0f - factor);
        state.scale *= factor;
    }
    if (parts.rectMask != nullptr) {
        Vector2 min = corners[0] * state.scale + state.offset;
        Vector2 max = min;
        for (int i = 0; i < 4; ++i) {
            Vector2 drawn = corners[i] * state.scale + state.offset;
            min = {std::min(min.x, drawn.x), std::min(min.y, drawn.y)};
            max = {std::max(max.x, drawn.x), std::max(max.y, drawn.y)};
        }
        Rect bounds = Rect::MinMax(min, max);
        state.clip = state.hasClip ? Intersect(state.clip, bounds) : bounds;
        state.hasClip = true;
    }
}

void Visit(const GameObject& object, const Canvas& unit, WalkState state,
           std::vector<UIDrawItem>& items) {
    if (!object.ActiveSelf()) return;
    UIParts parts = UIParts::Of(object);
    if (&object != &unit.gameObject() && parts.canvas != nullptr &&
        parts.canvas->IsActiveAndEnabled() && parts.canvas->overrideSorting) {
        return;
    }
    Rect rect;
    bool isOnScreen = false;
    UIDrawItem item;
    Enter(object, parts, unit, state, rect, isOnScreen, item.screenCorners);
    if (parts.graphic != nullptr && isOnScreen) {
        item.graphic = parts.graphic;
        item.localRect = rect;
        item.groupAlpha = state.alpha;
        item.blocksRaycasts = state.blocksRaycasts;
        item.hasClip = state.hasClip;
        item.clip = state.clip;
        item.visualScale = state.scale;
        item.visualOffset = state.offset;
        item.depth = static_cast<int>(items.size());
        items.push_back(item);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), unit, state, items);
}

}  // namespace

bool UIDrawItem::ContainsScreenPoint(Vector2 point) const {
    if (hasClip && !clip.Contains(point)) return false;
    // Corners run clockwise on a y-up screen when the rect faces the viewer; a rect seen from
    // behind is not hit, as the engine's raycaster ignores reversed graphics.
    for (int i = 0; i < 4; ++i) {
        Vector2 from = screenCorners[i];
        Vector2 to = screenCorners[(i + 1) % 4];
        if (Cross(to - from, point - from) > 0.0f) return false;
    }
    return Cross(screenCorners[1] - screenCorners[0], screenCorners[2] - screenCorners[1]) < 0.0f;
}

void UIDrawList::Collect(const Canvas& unit, std::vector<UIDrawItem>& items) {
    items.clear();
    // A nested unit still takes the groups, masks and press scales above it.
    std::vector<const GameObject*> above;
    for (const GameObject* node = unit.gameObject().Parent(); node != nullptr;
         node = node->Parent()) {
        above.push_back(node);
    }
    WalkState state;
    Rect rect;
    bool isOnScreen = false;
    Vector2 corners[4];
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        Enter(**it, UIParts::Of(**it), unit, state, rect, isOnScreen, corners);
    }
    Visit(unit.gameObject(), unit, state, items);
}

}  // namespace Platform
