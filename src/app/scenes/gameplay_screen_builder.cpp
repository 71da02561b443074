#include "app/scenes/gameplay_screen_builder.h"

#include <string>

#include "game/core/gameplay_screen_handler.h"
#include "game/core/main.h"
#include "game/screens/boss_rewards.h"
#include "game/screens/leaderboard_canvas.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

constexpr Color kTopColor = Color::FromBytes(92, 38, 120);
constexpr Color kBottomColor = Color::FromBytes(36, 10, 52);
constexpr Color kFrostColor{0.72f, 0.9f, 1.0f, 0.28f};
constexpr Color kBannerColor = Color::FromBytes(255, 214, 64);
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr int kGradientBands = 24;
constexpr int kBackgroundSortingOrder = -10;
constexpr int kHudSortingOrder = 0;
constexpr float kHudPlaneDistance = 80.0f;
constexpr float kScalerMatch = 0.5f;

struct SoftShape {
    Vector2 position;  // from the canvas centre, reference units
    float size;
    float alpha;
};
constexpr SoftShape kSoftShapes[] = {{{-330.0f, 620.0f}, 420.0f, 0.06f},
                                     {{360.0f, 180.0f}, 520.0f, 0.05f},
                                     {{-260.0f, -420.0f}, 360.0f, 0.05f},
                                     {{300.0f, -760.0f}, 300.0f, 0.06f}};

Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

RectTransform& Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
    return rect;
}

RectTransform& Centered(RectTransform& rect, Vector2 position, Vector2 size) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Platform::Canvas& AddCanvas(GameObject& object, Platform::Camera& camera, int sortingOrder) {
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.renderMode = Platform::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = kHudPlaneDistance;
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = kScalerMatch;
    return canvas;
}

Platform::Text& AddLabel(GameObject& parent, const char* name, const std::string& text,
                         float fontSize, Color color) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    Stretch(rect);
    auto& label = rect.gameObject().AddComponent<Platform::Text>();
    label.text = text;
    label.fontWeight = Platform::FontWeight::Black;
    label.fontSize = fontSize;
    label.alignment = Platform::TextAnchor::MiddleCenter;
    label.color = color;
    label.outline = true;
    label.outlineWidth = 5.0f;
    return label;
}

void BuildBackground(GameObject& canvasObject) {
    // Horizontal bands stacked top to bottom make the vertical gradient.
    for (int band = 0; band < kGradientBands; ++band) {
        RectTransform& rect = Platform::AddUIChild(canvasObject, "Band" + std::to_string(band));
        rect.SetAnchors({0.0f, 1.0f - static_cast<float>(band + 1) / kGradientBands},
                        {1.0f, 1.0f - static_cast<float>(band) / kGradientBands});
        rect.SetOffsetMin({0.0f, -1.0f});  // overlap a pixel so no seam shows
        rect.SetOffsetMax({0.0f, 1.0f});
        const float t = static_cast<float>(band) / (kGradientBands - 1);
        rect.gameObject().AddComponent<Platform::Image>().color = Mix(kTopColor, kBottomColor, t);
    }
    for (const SoftShape& shape : kSoftShapes) {
        RectTransform& rect = Platform::AddUIChild(canvasObject, "SoftShape");
        Centered(rect, shape.position, {shape.size, shape.size});
        auto& image = rect.gameObject().AddComponent<Platform::Image>();
        image.sprite = Platform::Sprite::Circle();
        image.color = {1.0f, 1.0f, 1.0f, shape.alpha};
    }
}

GameObject& BuildFinalBallBanner(GameObject& hud) {
    RectTransform& rect = Platform::AddUIChild(hud, "FinalBallText");
    Centered(rect, {0.0f, 420.0f}, {1000.0f, 200.0f});
    AddLabel(rect.gameObject(), "Label", "FINAL BALL!", 120.0f, kBannerColor);
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

GameObject& BuildTutorialPanel(GameObject& hud) {
    RectTransform& rect = Platform::AddUIChild(hud, "TutorialPanel");
    Centered(rect, {0.0f, -380.0f}, {900.0f, 360.0f});
    auto& panel = rect.gameObject().AddComponent<Platform::Image>();
    panel.sprite = Platform::Sprite::RoundedRect(0.2f);
    panel.color = kPanelColor;
    RectTransform& hand = Platform::AddUIChild(rect.gameObject(), "Hand");
    Centered(hand, {0.0f, 60.0f}, {170.0f, 170.0f});
    hand.gameObject().AddComponent<Platform::Image>().sprite =
        Platform::Sprite::Emoji(U'\U0001F446');
    RectTransform& hint = Platform::AddUIChild(rect.gameObject(), "Hint");
    Centered(hint, {0.0f, -105.0f}, {860.0f, 120.0f});
    auto& label = hint.gameObject().AddComponent<Platform::Text>();
    label.text = "Hold and drag to shoot";
    label.fontWeight = Platform::FontWeight::Bold;
    label.fontSize = 64.0f;
    label.alignment = Platform::TextAnchor::MiddleCenter;
    label.outline = true;
    // Hidden at scale 0; the level controller opens it on the first level.
    rect.transform().SetLocalScale(Platform::Vector3());
    return rect.gameObject();
}

GameObject& BuildFrost(GameObject& hud) {
    RectTransform& rect = Stretch(Platform::AddUIChild(hud, "IceFrost"));
    rect.gameObject().AddComponent<Platform::Image>().color = kFrostColor;
    for (const SoftShape& shape : kSoftShapes) {
        RectTransform& flake = Platform::AddUIChild(rect.gameObject(), "Snowflake");
        Centered(flake, shape.position, {shape.size * 0.45f, shape.size * 0.45f});
        auto& image = flake.gameObject().AddComponent<Platform::Image>();
        image.sprite = Platform::Sprite::Emoji(U'\u2744');
        image.color = {1.0f, 1.0f, 1.0f, 0.35f};
    }
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

}  // namespace

void BuildBossRewards(GameObject& root) {
    RectTransform& rect = Stretch(root.AddComponent<RectTransform>());
    rect.gameObject().AddComponent<Platform::Image>().color = kPanelColor;
    RectTransform& trophy = Platform::AddUIChild(root, "Trophy");
    Centered(trophy, {0.0f, 180.0f}, {300.0f, 300.0f});
    trophy.gameObject().AddComponent<Platform::Image>().sprite =
        Platform::Sprite::Emoji(U'\U0001F3C6');
    RectTransform& title = Platform::AddUIChild(root, "Title");
    Centered(title, {0.0f, -80.0f}, {1000.0f, 200.0f});
    AddLabel(title.gameObject(), "Label", "BOSS DEFEATED!", 110.0f, kBannerColor);
    root.AddComponent<Brolt::BossRewards>();
}

Brolt::GameplayScreenHandler& BuildGameplayScreen(Platform::Scene& scene, Brolt::Main& main,
                                                  Platform::Camera& camera) {
    GameObject& screen = scene.CreateGameObject("GameplayScreen");
    // The references are set before the handler is added, so its Awake sees them.
    GameObject& background = screen.CreateChild("BackgroundCanvas");
    Platform::Canvas& backgroundCanvas = AddCanvas(background, camera, kBackgroundSortingOrder);
    BuildBackground(background);
    GameObject& hudObject = screen.CreateChild("HUDCanvas");
    Platform::Canvas& hud = AddCanvas(hudObject, camera, kHudSortingOrder);
    GameObject& frost = BuildFrost(hudObject);
    GameObject& banner = BuildFinalBallBanner(hudObject);
    GameObject& tutorial = BuildTutorialPanel(hudObject);

    GameObject& leaderboard = scene.CreateGameObject("LeaderboardCanvas");
    auto& board = leaderboard.AddComponent<Brolt::LeaderboardCanvas>();
    leaderboard.SetActive(false);
    main.bossRewardsTemplate = BuildBossRewards;

    screen.SetActive(false);
    auto& handler = screen.AddComponent<Brolt::GameplayScreenHandler>();
    handler.leaderboardCanvas = board;
    handler.backgroundCanvas = &backgroundCanvas;
    handler.HUDCanvas = &hud;
    handler.iceFrost = &frost;
    handler.finalBallText = &banner;
    handler.tutorialPanel = &tutorial;
    main.gameplayScreenHandler = handler;
    return handler;
}

}  // namespace App
