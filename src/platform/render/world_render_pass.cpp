#include "platform/render/world_render_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/world_drawable.h"

namespace Platform {
namespace {

// The camera-space depth of a world point: along the camera's forward axis.
float DepthOf(const Camera& camera, Vector3 worldPoint) {
    const Transform& pose = camera.transform();
    return pose.Rotation().Inverse().Rotate(worldPoint - pose.Position()).z;
}

}  // namespace

void WorldRenderPass::Draw(RenderDevice& device) {
    // Headless runs skip the work: nothing would be seen.
    if (!device.IsDrawing()) return;
    Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    entries.clear();
    for (WorldDrawable* drawable : WorldDrawable::Live()) {
        if (!drawable->isVisible) continue;
        float depth = DepthOf(*camera, drawable->transform().Position());
        if (depth < camera->nearClipPlane || depth > camera->farClipPlane) continue;
        entries.push_back({drawable, drawable->sortingOrder, depth, drawable->Id().serial});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.creation < b.creation;
    });
    float screenHeight = static_cast<float>(device.Height());
    for (const Entry& entry : entries) {
        const Transform& pose = entry.drawable->transform();
        Vector3 position = pose.Position();
        Vector3 screen = camera->WorldToScreenPoint(position);
        Vector3 up = camera->WorldToScreenPoint(position + pose.Rotation().Rotate(Vector3::Up()));
        WorldPlacement placement;
        placement.center = {screen.x, screenHeight - screen.y};
        placement.depth = entry.depth;
        placement.pixelsPerUnit = screenHeight / camera->ViewHeightAtDepth(entry.depth);
        // Screen y grows upwards here: an up axis leaning left is a counter-clockwise turn.
        float upX = up.x - screen.x;
        float upY = up.y - screen.y;
        if (upX != 0.0f || upY != 0.0f) {
            placement.degrees = std::atan2(upX, upY) * 180.0f / std::numbers::pi_v<float>;
        }
        entry.drawable->DrawWorld(system, placement);
    }
}

}  // namespace Platform
