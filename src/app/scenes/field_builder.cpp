#include "app/scenes/field_builder.h"

#include <cmath>

#include "app/scenes/ui_kit.h"
#include "game/core/main.h"
#include "game/entities/border_manager.h"
#include "game/entities/ceiling.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace App {
namespace {

using Platform::Vector3;

// The balls' plane z = 0 is 90 units in front of the camera; at 60° the view is ~104 high.
constexpr Vector3 kCameraPosition{0.0f, 0.0f, -90.0f};
constexpr float kCameraFieldOfViewDegrees = 60.0f;
constexpr Platform::Color kFieldBackground = kDarkPurple;

// Walls reach far above the highest apex and below the floor, so no ball passes round them.
constexpr float kWallThickness = 10.0f;
constexpr float kWallHeight = 400.0f;
// A ball ends its glide exactly touching the screen edge; Box2D's polygon skin (0.01) would turn
// that into a wall bounce (and its sound) on every entry. Half a pixel outside keeps them apart.
constexpr float kWallGap = 0.05f;

constexpr float kFloorTopY = -36.0f;
constexpr float kFloorThickness = 20.0f;
constexpr float kFloorWidth = 400.0f;
constexpr Platform::Color kFloorStripColor = Platform::Color::FromBytes(34, 9, 48);
constexpr Platform::Color kFloorEdgeColor = kAvailableViolet;
constexpr float kFloorEdgeThickness = 0.8f;
constexpr float kFloorStripCornerFraction = 0.1f;
// Behind the balls and everything else on the field.
constexpr int kFloorStripSortingOrder = -10;

// Above the top of the view (~52 at z = 0), so projectiles are gone just after they leave it.
constexpr float kCeilingBottomY = 55.0f;
constexpr float kCeilingThickness = 10.0f;
constexpr float kCeilingWidth = 400.0f;

Platform::Camera& BuildCamera(Platform::Scene& scene) {
    Platform::GameObject& object = scene.CreateGameObject("Main Camera");
    object.transform().SetPosition(kCameraPosition);
    auto& camera = object.AddComponent<Platform::Camera>();
    camera.fieldOfView = kCameraFieldOfViewDegrees;
    camera.backgroundColor = kFieldBackground;
    camera.isMain = true;
    return camera;
}

/// BorderManager puts the wall's origin on the screen edge; the box sits beyond it, its inner face
/// on the edge (kWallGap outside). `outwards` is -1 for the left wall, +1 for the right.
Platform::BoxCollider& BuildWall(Platform::Scene& scene, const char* name, float outwards) {
    Platform::GameObject& wall = scene.CreateGameObject(name);
    auto& box = wall.AddComponent<Platform::BoxCollider>();
    box.SetSize({kWallThickness, kWallHeight, 1.0f});
    box.SetCenter({outwards * (kWallGap + kWallThickness * 0.5f), 0.0f, 0.0f});
    return box;
}

Platform::BoxCollider& BuildFloor(Platform::Scene& scene) {
    Platform::GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0.0f, kFloorTopY - kFloorThickness * 0.5f, 0.0f});
    auto& box = floor.AddComponent<Platform::BoxCollider>();
    box.SetSize({kFloorWidth, kFloorThickness, 1.0f});

    auto& strip = floor.CreateChild("FloorStrip").AddComponent<Platform::SpriteRenderer>();
    strip.sprite = Platform::Sprite::RoundedRect(kFloorStripCornerFraction);
    strip.size = {kFloorWidth, kFloorThickness};
    strip.color = kFloorStripColor;
    strip.sortingOrder = kFloorStripSortingOrder;

    // A bright line where the balls land, so the floor reads at a glance.
    Platform::GameObject& edgeObject = floor.CreateChild("FloorEdge");
    edgeObject.transform().SetLocalPosition(
        {0.0f, (kFloorThickness - kFloorEdgeThickness) * 0.5f, 0.0f});
    auto& edge = edgeObject.AddComponent<Platform::SpriteRenderer>();
    edge.sprite = Platform::Sprite::RoundedRect(0.5f);
    edge.size = {kFloorWidth, kFloorEdgeThickness};
    edge.color = kFloorEdgeColor;
    edge.sortingOrder = kFloorStripSortingOrder + 1;
    return box;
}

Platform::GameObject& BuildCeiling(Platform::Scene& scene) {
    Platform::GameObject& ceiling = scene.CreateGameObject("Ceiling");
    ceiling.transform().SetPosition({0.0f, kCeilingBottomY + kCeilingThickness * 0.5f, 0.0f});
    ceiling.AddComponent<Brolt::Ceiling>();
    // Projectiles find the marker on the parent of the collider they touch.
    auto& trigger = ceiling.CreateChild("Trigger").AddComponent<Platform::BoxCollider>();
    trigger.SetSize({kCeilingWidth, kCeilingThickness, 1.0f});
    trigger.SetIsTrigger(true);
    trigger.SetLayer(Brolt::GameLayers::Ceiling);
    return ceiling;
}

}  // namespace

FieldObjects BuildField(Platform::Scene& scene, Brolt::Main& main) {
    FieldObjects field{};
    field.camera = &BuildCamera(scene);

    Platform::BoxCollider& left = BuildWall(scene, "Left", -1.0f);
    Platform::BoxCollider& right = BuildWall(scene, "Right", 1.0f);
    auto& borderManager =
        scene.CreateGameObject("BorderManager").AddComponent<Brolt::BorderManager>();
    borderManager.leftWall = &left.gameObject();
    borderManager.rightWall = &right.gameObject();
    Platform::BoxCollider& floor = BuildFloor(scene);
    main.borders = {left, right, floor};

    field.leftWall = &left.gameObject();
    field.rightWall = &right.gameObject();
    field.floor = &floor.gameObject();
    field.ceiling = &BuildCeiling(scene);
    return field;
}

float FloorBandScreenFraction() {
    constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
    const float halfHeight =
        -kCameraPosition.z * std::tan(kCameraFieldOfViewDegrees * 0.5f * kDegreesToRadians);
    return (kFloorTopY + halfHeight) / (2.0f * halfHeight);
}

}  // namespace App
