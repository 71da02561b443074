#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of UI elements and how it lands on the screen. Overlay: one UI unit is
/// one pixel divided by the scale factor, drawn over everything. Camera: the canvas plane sits
/// planeDistance in front of worldCamera, filling its view, so element positions are true world
/// positions. World space: the RectTransform is in world units and follows its object. Root
/// canvases are laid out for the current screen by UpdateCanvas, which the UI runs each frame.
class Canvas : public UIBehaviour {
public:
    Canvas() : UIBehaviour(kCanvasRole) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Render and event camera in camera mode (empty: drawn as an overlay); event camera in
    /// world space (empty: the main camera).
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    /// Higher draws later and takes the pointer first.
    int sortingOrder = 0;
    /// A nested canvas draws and sorts as its own unit only with this on.
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    /// The mode that applies: a nested canvas follows its root, and camera mode with no camera
    /// is an overlay.
    RenderMode EffectiveRenderMode() const;
    /// Null for overlays.
    Camera* EventCamera() const;
    /// UI units to pixels of a root screen-space canvas (the CanvasScaler's, else 1).
    float ScaleFactor() const;
    /// Root canvases and overriding nested ones draw as units of their own.
    bool IsSortingUnit() const;
    /// The sorting order of the unit this canvas draws in.
    int EffectiveSortingOrder() const;
    /// Depth of the canvas in front of its camera, for ordering units of equal sorting order.
    float DistanceFromCamera() const;

    /// Screen pixels (origin bottom-left) of a world point of this canvas; false behind the
    /// camera.
    bool WorldToScreenPoint(Vector3 worldPoint, Vector2& screenPoint) const;
    /// The ray into the scene under a screen point, in the space of this canvas's world.
    bool ScreenRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const;

    /// Places a root canvas for the current screen and camera, runs its layout groups and
    /// syncs the element transforms. Cheap when nothing changed.
    void UpdateCanvas();
    /// Only the root's size and pose for the current screen and camera (the scale factor's
    /// part of UpdateCanvas); nothing for nested and world-space canvases.
    void PlaceRoot();

    /// Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();
    /// Sorting units back to front: screen-space camera and world canvases, then overlays;
    /// each by sorting order, then farther first, then enable order.
    static std::vector<Canvas*> InDrawOrder();
    /// UpdateCanvas on every active root canvas.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableSerial = 0;
};

}  // namespace Platform
