#include "game/entities/player_movement.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace Brolt {

void PlayerMovement::Move(Platform::Behaviour& player, const Platform::Camera& mainCamera,
                          Platform::Vector3 cameraDistance, float interpolant) {
    // Only the pointer's x is followed: the shooter keeps its own row and depth.
    Platform::Vector3 screenPoint{Platform::Input::MousePosition().x, cameraDistance.y,
                                  cameraDistance.z};
    Platform::Vector3 target = mainCamera.ScreenToWorldPoint(screenPoint);
    Platform::Transform& shooter = player.transform();
    float t = std::clamp(interpolant, 0.0f, 1.0f);
    shooter.SetPosition(Platform::Vector3::Lerp(shooter.Position(), target, t));
}

}  // namespace Brolt
