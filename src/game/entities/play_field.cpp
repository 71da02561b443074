#include "game/entities/play_field.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace Brolt::PlayField {

std::optional<ViewEdges> FindViewEdges() {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    const float depth = -camera->transform().Position().z;
    const float width = static_cast<float>(Platform::Screen::Width());
    ViewEdges edges;
    edges.left = camera->ScreenToWorldPoint({0.0f, 0.0f, depth}).x;
    edges.right = camera->ScreenToWorldPoint({width, 0.0f, depth}).x;
    return edges;
}

}  // namespace Brolt::PlayField
