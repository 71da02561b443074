#include "app/scenes/splash_scene_builder.h"

#include "app/scenes/app_framework_builder.h"
#include "app/scenes/popup_templates.h"
#include "app/scenes/ui_kit.h"
#include "framework/app/splash_screen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::GameObject;
using Platform::RectTransform;

constexpr float kLogoSize = 420.0f;
constexpr float kNameWidth = 900.0f;
constexpr float kNameHeight = 200.0f;
constexpr float kNameSize = 150.0f;

void BuildLogo(Platform::Scene& scene) {
    GameObject& root = scene.CreateGameObject("SplashScreen");
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
    auto& splash = root.AddComponent<Ondel::SplashScreen>();
    splash.consentSettingsPopup = ConsentPopupTemplate();

    AddImage(FillParent(Platform::AddUIChild(root, "Background")), kDarkPurple);
    // The logo fades in as one: the name rides on the badge.
    RectTransform& logo =
        PlaceCentered(Platform::AddUIChild(root, "logoIcon"), {0.0f, 120.0f}, {kLogoSize, kLogoSize});
    splash.logoIcon = AddImage(logo, kTitleYellow, Platform::Sprite::Circle());
    AddText(PlaceCentered(Platform::AddUIChild(logo.gameObject(), "Name"), {0.0f, -kLogoSize},
                          {kNameWidth, kNameHeight}),
            "BROLT", Platform::FontWeight::Black, kNameSize, kTitleYellow);
}

}  // namespace

void BuildSplashScene(Platform::Scene& scene) {
    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    BuildAppFramework(scene);
    BuildUIFramework(scene);
    BuildLogo(scene);
}

}  // namespace App
