#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"

namespace Platform {

class RenderSystem;

/// Where a world object lands on the screen this frame, in device pixels (origin top left).
struct WorldPlacement {
    Vector2 center;
    /// Device pixels per world unit at the object's depth.
    float pixelsPerUnit = 1.0f;
    /// Clockwise on screen, from the object's up axis as the camera sees it.
    float degrees = 0.0f;
    /// World units in front of the camera.
    float depth = 0.0f;
};

/// Base of the components the world pass draws (sprites, world texts). The pass draws the
/// enabled ones on active objects by sortingOrder, then far to near, then creation order.
class WorldDrawable : public Behaviour {
public:
    ~WorldDrawable() override;

    /// Lower orders are drawn first (further back).
    int sortingOrder = 0;
    /// Hides the drawable without disabling it (blinking).
    bool isVisible = true;

    /// Enabled drawables on active objects, in the order they were enabled.
    static const std::vector<WorldDrawable*>& Live();

    /// Called by the world pass only, between BeginFrame and EndFrame; must not create or
    /// destroy objects.
    virtual void DrawWorld(RenderSystem& system, const WorldPlacement& placement) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
