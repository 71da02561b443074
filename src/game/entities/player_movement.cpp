#include "game/entities/player_movement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace Brolt {

float PlayerMovement::HalfPictureWidth(const Platform::Behaviour& player) {
    const auto* picture = player.gameObject().GetComponentInChildren<Platform::SpriteRenderer>();
    if (picture == nullptr) return 0.0f;
    // The shooter's own scale, not the picture's: the firing jitter punches the picture's
    // scale, and the bounds must not shake with it.
    return 0.5f * picture->size.x * std::abs(player.transform().LossyScale().x);
}

PlayerMovement::Reach PlayerMovement::ReachOnRow(const Platform::Behaviour& player,
                                                 const Platform::Camera& mainCamera,
                                                 Platform::Vector3 cameraDistance) {
    // Edges read every frame, so a resized window narrows the range at once.
    const float width = static_cast<float>(Platform::Screen::Width());
    float left = mainCamera.ScreenToWorldPoint({0.0f, cameraDistance.y, cameraDistance.z}).x;
    float right = mainCamera.ScreenToWorldPoint({width, cameraDistance.y, cameraDistance.z}).x;
    float half = HalfPictureWidth(player);
    return {left + half, right - half};
}

void PlayerMovement::Move(Platform::Behaviour& player, const Platform::Camera& mainCamera,
                          Platform::Vector3 cameraDistance, float interpolant) {
    // Only the pointer's x is followed: the shooter keeps its own row and depth.
    Platform::Vector3 screenPoint{Platform::Input::MousePosition().x, cameraDistance.y,
                                  cameraDistance.z};
    Platform::Vector3 target = mainCamera.ScreenToWorldPoint(screenPoint);
    Platform::Transform& shooter = player.transform();
    float t = std::clamp(interpolant, 0.0f, 1.0f);
    Platform::Vector3 next = Platform::Vector3::Lerp(shooter.Position(), target, t);

    const Reach reach = ReachOnRow(player, mainCamera, cameraDistance);
    // A view narrower than the picture: centred shows the most of it.
    next.x = reach.lower <= reach.upper ? std::clamp(next.x, reach.lower, reach.upper)
                                        : 0.5f * (reach.lower + reach.upper);
    shooter.SetPosition(next);
}

}  // namespace Brolt
