#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {
namespace {

// The overlay "world" is the screen in pixels; rays start this far in front of it.
constexpr float kOverlayRayStart = -10000.0f;
constexpr float kRayProbeDepth = 1.0f;

std::vector<Canvas*>& Registry() {
    // Not run state: a list of live objects, which leave it when they go.
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Not run state: only the order of the serials matters.
uint64_t nextEnableSerial = 1;

Vector3 SafeDivide(Vector3 value, Vector3 divisor) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(value.x, divisor.x), divide(value.y, divisor.y), divide(value.z, divisor.z)};
}

void PlaceInWorld(Transform& transform, Vector3 position, Quaternion rotation, float scale) {
    transform.SetRotation(rotation);
    const Transform* parent = transform.Parent();
    Vector3 wanted{scale, scale, scale};
    Vector3 local = parent != nullptr ? SafeDivide(wanted, parent->LossyScale()) : wanted;
    if (transform.LocalScale() != local) transform.SetLocalScale(local);
    if (transform.Position() != position) transform.SetPosition(position);
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    for (const GameObject* node = gameObject().Parent(); node != nullptr; node = node->Parent()) {
        if (UIParts::Of(*node).canvas != nullptr) return false;
    }
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* node = gameObject().Parent(); node != nullptr; node = node->Parent()) {
        if (Canvas* above = UIParts::Of(*node).canvas) root = above;
    }
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas& root = RootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera) {
        return RenderMode::ScreenSpaceOverlay;
    }
    return root.renderMode;
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    switch (EffectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera.Get();
        case RenderMode::WorldSpace:
            return root.worldCamera ? root.worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (root.EffectiveRenderMode() == RenderMode::WorldSpace) return 1.0f;
    const auto* scaler = root.gameObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
    return scaler->ScaleFactorFor(Screen::Width(), Screen::Height());
}

bool Canvas::IsSortingUnit() const {
    return overrideSorting || IsRootCanvas();
}

int Canvas::EffectiveSortingOrder() const {
    if (IsSortingUnit()) return sortingOrder;
    for (const GameObject* node = gameObject().Parent(); node != nullptr; node = node->Parent()) {
        if (Canvas* above = UIParts::Of(*node).canvas; above && above->IsSortingUnit()) {
            return above->sortingOrder;
        }
    }
    return sortingOrder;
}

float Canvas::DistanceFromCamera() const {
    switch (EffectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return 0.0f;
        case RenderMode::ScreenSpaceCamera:
            return RootCanvas().planeDistance;
        case RenderMode::WorldSpace:
            break;
    }
    const Camera* camera = EventCamera();
    return camera != nullptr ? camera->WorldToScreenPoint(transform().Position()).z : 0.0f;
}

bool Canvas::WorldToScreenPoint(Vector3 worldPoint, Vector2& screenPoint) const {
    const Camera* camera = EventCamera();
    if (camera == nullptr) {
        if (EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) return false;
        screenPoint = worldPoint.XY();
        return true;
    }
    Vector3 projected = camera->WorldToScreenPoint(worldPoint);
    if (projected.z <= 0.0f) return false;
    screenPoint = projected.XY();
    return true;
}

bool Canvas::ScreenRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const {
    const Camera* camera = EventCamera();
    if (camera == nullptr) {
        if (EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) return false;
        origin = {screenPoint.x, screenPoint.y, kOverlayRayStart};
        direction = {0.0f, 0.0f, 1.0f};
        return true;
    }
    float nearDepth = camera->nearClipPlane;
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearDepth});
    Vector3 probe =
        camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearDepth + kRayProbeDepth});
    direction = (probe - origin).Normalized();
    return direction != Vector3::Zero();
}

void Canvas::PlaceRoot() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform& root = EnsureRectTransform(gameObject());
    float screenWidth = static_cast<float>(Screen::Width());
    float screenHeight = static_cast<float>(Screen::Height());
    float factor = ScaleFactor();
    Vector2 size{screenWidth / factor, screenHeight / factor};
    if (root.Pivot() != Vector2{0.5f, 0.5f}) root.SetPivot({0.5f, 0.5f});
    if (root.SizeDelta() != size) root.SetSizeDelta(size);

    if (EffectiveRenderMode() == RenderMode::ScreenSpaceCamera) {
        const Camera& camera = *worldCamera;
        const Transform& view = camera.transform();
        Quaternion rotation = view.Rotation();
        Vector3 position = view.Position() + rotation.Rotate({0.0f, 0.0f, planeDistance});
        float unitsPerPixel =
            camera.ViewHeightAtDepth(planeDistance) / std::max(screenHeight, 1.0f);
        PlaceInWorld(transform(), position, rotation, factor * unitsPerPixel);
    } else {
        PlaceInWorld(transform(), {screenWidth * 0.5f, screenHeight * 0.5f, 0.0f},
                     Quaternion::Identity(), factor);
    }
}

void Canvas::UpdateCanvas() {
    if (!IsRootCanvas()) {
        RootCanvas().UpdateCanvas();
        return;
    }
    PlaceRoot();
    LayoutRebuilder::RebuildLayoutsBelow(gameObject());
    EnsureRectTransform(gameObject()).SyncSubtree();
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> units;
    for (Canvas* canvas : Registry()) {
        if (canvas->IsSortingUnit()) units.push_back(canvas);
    }
    struct Key {
        bool isOverlay;
        int order;
        float distance;
        uint64_t serial;
    };
    std::vector<std::pair<Key, Canvas*>> keyed;
    keyed.reserve(units.size());
    for (Canvas* canvas : units) {
        keyed.push_back({{canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay,
                          canvas->sortingOrder, canvas->DistanceFromCamera(), canvas->enableSerial},
                         canvas});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& lhs, const auto& rhs) {
        const Key& a = lhs.first;
        const Key& b = rhs.first;
        if (a.isOverlay != b.isOverlay) return !a.isOverlay;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.serial < b.serial;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed) ordered.push_back(entry.second);
    return ordered;
}

void Canvas::ForceUpdateCanvases() {
    // Copied: layout code never enables canvases, but a future hook might.
    std::vector<Canvas*> canvases = Registry();
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) canvas->UpdateCanvas();
    }
}

void Canvas::OnEnable() {
    enableSerial = nextEnableSerial++;
    Registry().push_back(this);
    if (IsRootCanvas()) UpdateCanvas();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace Platform
