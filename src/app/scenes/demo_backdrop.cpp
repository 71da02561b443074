#include "app/scenes/demo_backdrop.h"

#include "app/scenes/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

constexpr float kCameraDepth = -90.0f;
constexpr int kGradientBands = 12;

}  // namespace

Platform::Camera& AddDemoCamera(Platform::Scene& scene) {
    Platform::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, kCameraDepth});
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.backgroundColor = kDarkPurple;
    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    return camera;
}

Platform::GameObject& AddDemoBackdrop(Platform::Scene& scene, Platform::Camera& camera,
                                      bool isTitled) {
    Platform::GameObject& canvas = scene.CreateGameObject("DemoCanvas");
    AddCameraCanvas(canvas, camera, 0);
    AddGradientBands(canvas, kGradientTop, kDarkPurple, kGradientBands);
    if (isTitled) {
        AddText(PlaceFromTop(Platform::AddUIChild(canvas, "Title"), 0.0f, 120.0f, 960.0f, 140.0f),
                "Brolt", Platform::FontWeight::Black, 120.0f, kTitleYellow);
    }
    return canvas;
}

}  // namespace App
