#pragma once

namespace Platform {
class Camera;
class GameObject;
class Scene;
}  // namespace Platform

namespace Brolt {
class Main;
}

namespace App {

/// The objects of the play field that other builders refer to.
struct FieldObjects {
    Platform::Camera* camera;
    Platform::GameObject* leftWall;
    Platform::GameObject* rightWall;
    Platform::GameObject* floor;
    Platform::GameObject* ceiling;
};

/// Builds the main camera, the side walls (placed on the screen edges by a BorderManager when
/// the scene starts), the floor with its visible strip and the ceiling; puts the walls and the
/// floor into `main.borders`.
FieldObjects BuildField(Platform::Scene& scene, Brolt::Main& main);

/// The share of the screen's height below the floor line, where nothing of play is drawn.
float FloorBandScreenFraction();

}  // namespace App
