#include "game/entities/border_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace Brolt {
namespace {

// The balls' plane z = 0 lies this far in front of the scene's camera.
constexpr float kWallDepthUnits = 90.0f;

}  // namespace

BorderManager::BorderManager() {
    ReceiveUpdates(Platform::kUpdate);
}

void BorderManager::Start() {
    PlaceWalls();
}

void BorderManager::Update() {
    // Balls enter from the edges of the current view; walls left at the old edges would sit
    // inside a widened view or let balls out of a narrowed one.
    if (Platform::Screen::Width() == placedWidth && Platform::Screen::Height() == placedHeight) {
        return;
    }
    PlaceWalls();
}

void BorderManager::PlaceWalls() {
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) {
        LOG_ERROR("field",
                  "BorderManager: no main camera; the side walls stay where the scene put them");
        // Not again every frame.
        SetEnabled(false);
        return;
    }
    placedWidth = Platform::Screen::Width();
    placedHeight = Platform::Screen::Height();
    const float middleY = static_cast<float>(placedHeight / 2);
    const float rightX = static_cast<float>(placedWidth);
    if (leftWall != nullptr) {
        leftWall->transform().SetPosition(
            camera->ScreenToWorldPoint({0.0f, middleY, kWallDepthUnits}));
    }
    if (rightWall != nullptr) {
        rightWall->transform().SetPosition(
            camera->ScreenToWorldPoint({rightX, middleY, kWallDepthUnits}));
    }
}

}  // namespace Brolt
