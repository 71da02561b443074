/*
 * Builds the gameplay screen and, separately, the overlay shown after a won boss level.
 * BuildGameplayScreen puts two camera canvases under one screen object, fills them through small
 * helpers that each return their root object, and hands those roots to the handler so that it can
 * show and hide them. The frost and the final-ball banner start inactive, while the tutorial panel
 * starts active at scale 0. BuildBossRewards is only stored in Main as a template; when called, it
 * builds its objects under the given root and then connects them to a BossRewards component.
 */
#include "app/scenes/gameplay_screen_builder.h"

#include <string>

#include "app/scenes/leaderboard_builder.h"
#include "app/scenes/ui_kit.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/main.h"
#include "game/screens/boss_rewards.h"
#include "game/screens/leaderboard_canvas.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

constexpr Color kBottomColor = Color::FromBytes(36, 10, 52);
constexpr Color kFrostColor{0.72f, 0.9f, 1.0f, 0.28f};
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kChestDimColor{0.04f, 0.0f, 0.08f, 0.86f};
constexpr Color kChestGlowColor = Color::FromBytes(255, 214, 64);
constexpr Color kChestNoteColor = kSoftText;
constexpr Color kChestAdColor = Color::FromBytes(46, 160, 84);
// Shared by the glow circles and both chest pictures, which keeps them concentric; change it here
// and they move together.
constexpr float kChestY = 150.0f;
constexpr float kChestSize = 460.0f;
constexpr Vector2 kChestButtonSize{620.0f, 160.0f};
constexpr int kGradientBands = 24;
// Lower than the HUD's 0, so the background canvas sorts behind it.
constexpr int kBackgroundSortingOrder = -10;
constexpr int kHudSortingOrder = 0;
constexpr float kBannerOutlineWidth = 5.0f;
constexpr float kHintOutlineWidth = 3.0f;
constexpr float kTutorialPanelY = -280.0f;
constexpr float kTouchRingSize = 130.0f;
constexpr float kTouchDotSize = 56.0f;
constexpr Color kTouchRingColor{1.0f, 1.0f, 1.0f, 0.3f};
constexpr Color kTouchArrowColor = Color::FromBytes(68, 181, 250);
constexpr float kGestureArrowOffset = 170.0f;
constexpr float kGestureArrowSize = 120.0f;

// Used for two things: the faint circles of the background and the snowflakes of the frost
// overlay. Moving or resizing an entry changes both.
struct SoftShape {
    Vector2 position;  // from the canvas centre, reference units
    float size;
    float alpha;
};
// On a canvas 1080 units wide the edges lie at -540 and 540. The first shape spans -330 - 210 =
// -540 to -120 and just touches the left edge; the second reaches 360 + 260 = 620 and is cut off
// on the right.
constexpr SoftShape kSoftShapes[] = {{{-330.0f, 620.0f}, 420.0f, 0.06f},
                                     {{360.0f, 180.0f}, 520.0f, 0.05f},
                                     {{-260.0f, -420.0f}, 360.0f, 0.05f},
                                     {{300.0f, -760.0f}, 300.0f, 0.06f}};

// A big yellow word over the field, filling `parent`.
void AddBanner(GameObject& parent, const char* key, float fontSize) {
    // The text goes on a child, so the caller places and switches the parent and the label
    // follows.
    AddLocalizedOutlinedText(FillParent(Platform::AddUIChild(parent, "Label")), key,
                             Platform::FontWeight::Black, fontSize, kBannerOutlineWidth,
                             kTitleYellow);
}

void BuildBackground(GameObject& canvasObject) {
    // The bands go in before the circles, because later siblings draw over earlier ones and the
    // circles, at an alpha of 0.05 or 0.06, only tint what lies behind them.
    AddGradientBands(canvasObject, kGradientTop, kBottomColor, kGradientBands);
    for (const SoftShape& shape : kSoftShapes) {
        RectTransform& rect = PlaceCentered(Platform::AddUIChild(canvasObject, "SoftShape"),
                                            shape.position, {shape.size, shape.size});
        AddImage(rect, {1.0f, 1.0f, 1.0f, shape.alpha}, Platform::Sprite::Circle());
    }
}

GameObject& BuildFinalBallBanner(GameObject& hud) {
    RectTransform& rect = PlaceCentered(Platform::AddUIChild(hud, "FinalBallText"), {0.0f, 420.0f},
                                        {1000.0f, 200.0f});
    AddBanner(rect.gameObject(), "final_ball", 120.0f);
    // The outer object is switched off and returned, not the label, so activating the returned
    // object is enough to show the text.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The panel is hidden by its scale and its object stays active, so showing it means raising the
// scale; SetActive(true) alone would change nothing. Inside its 400 units of height, the gesture
// covers 155 down to -15 and the hint -17 down to -193, measured from the panel's centre. That
// leaves 2 units between them and 7 below the hint, so neither can grow without moving the other.
GameObject& BuildTutorialPanel(GameObject& hud) {
    // High enough to leave the shooter's fingertip clear below it.
    RectTransform& rect = PlaceCentered(Platform::AddUIChild(hud, "TutorialPanel"),
                                        {0.0f, kTutorialPanelY}, {900.0f, 400.0f});
    AddImage(rect, kPanelColor, Platform::Sprite::RoundedRect(0.2f));
    // A touch point with arrows to both sides: a drag gesture, not a second shooter.
    RectTransform& gesture = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Gesture"),
                                           {0.0f, 70.0f}, {520.0f, 170.0f});
    // Ring and dot share the same centre. The ring is added first so that the smaller, opaque dot
    // draws on top of it.
    RectTransform& ring = PlaceCentered(Platform::AddUIChild(gesture.gameObject(), "TouchRing"), {},
                                        {kTouchRingSize, kTouchRingSize});
    AddImage(ring, kTouchRingColor, Platform::Sprite::Circle());
    RectTransform& dot = PlaceCentered(Platform::AddUIChild(gesture.gameObject(), "TouchDot"), {},
                                       {kTouchDotSize, kTouchDotSize});
    AddImage(dot, Color::White(), Platform::Sprite::Circle());
    // The arrows sit at -170 and 170. Each box is 140 wide, so the right one starts at 100, which
    // is 35 units clear of the ring's radius of 65, and ends at 240, inside the gesture's
    // half-width of 260.
    for (float side : {-1.0f, 1.0f}) {
        RectTransform& arrow = PlaceCentered(Platform::AddUIChild(gesture.gameObject(), "Arrow"),
                                             {side * kGestureArrowOffset, 0.0f}, {140.0f, 150.0f});
        // The left arrow uses the left-pointing mark and the right arrow the right-pointing one,
        // so both point away from the touch point.
        AddOutlinedText(arrow, side < 0.0f ? "\u00AB" : "\u00BB", Platform::FontWeight::Black,
                        kGestureArrowSize, kHintOutlineWidth, kTouchArrowColor);
    }
    RectTransform& hint = PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Hint"),
                                        {0.0f, -105.0f}, {860.0f, 176.0f});
    AddLocalizedOutlinedText(hint, "tutorial_hint", Platform::FontWeight::Bold, 64.0f,
                             kHintOutlineWidth);
    // Hidden at scale 0; the level controller opens it on the first level.
    rect.transform().SetLocalScale(Platform::Vector3());
    return rect.gameObject();
}

GameObject& BuildFrost(GameObject& hud) {
    RectTransform& rect = FillParent(Platform::AddUIChild(hud, "IceFrost"));
    AddImage(rect, kFrostColor);
    // The flakes reuse the positions of the background circles at 45 percent of their size, so the
    // 520-unit shape becomes a 234-unit flake. They are children of the frost object and are
    // switched together with its tint.
    for (const SoftShape& shape : kSoftShapes) {
        RectTransform& flake =
            PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Snowflake"), shape.position,
                          {shape.size * 0.45f, shape.size * 0.45f});
        AddImage(flake, {1.0f, 1.0f, 1.0f, 0.35f}, Platform::Sprite::Emoji(U'\u2744'));
    }
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

}  // namespace

void BuildBossRewards(GameObject& root) {
    // The root gets its RectTransform here and is stretched over its parent, so the dim colour
    // covers the field behind the overlay.
    AddImage(FillParent(root.AddComponent<RectTransform>()), kChestDimColor);
    // The rays behind the chest: soft circles, larger and fainter outwards.
    for (int ring = 3; ring >= 1; --ring) {
        const float size = 360.0f + 170.0f * static_cast<float>(ring);
        AddPicture(PlaceCentered(Platform::AddUIChild(root, "Glow"), {0.0f, kChestY}, {size, size}),
                   kChestGlowColor.WithAlpha(0.1f * static_cast<float>(4 - ring)),
                   Platform::Sprite::Circle());
    }
    RectTransform& title =
        PlaceCentered(Platform::AddUIChild(root, "Title"), {0.0f, 600.0f}, {1000.0f, 170.0f});
    AddBanner(title.gameObject(), "boss_defeated", 110.0f);
    AddLocalizedText(
        PlaceCentered(Platform::AddUIChild(root, "Subtitle"), {0.0f, 485.0f}, {900.0f, 80.0f}),
        "boss_chest_caption", Platform::FontWeight::Bold, 52.0f, kChestNoteColor);

    // The closed and the open chest have the same place and size, so swapping one for the other
    // causes no jump. Both are left active here; the component receives both objects.
    RectTransform& closed = PlaceCentered(Platform::AddUIChild(root, "ChestClosed"),
                                          {0.0f, kChestY}, {kChestSize, kChestSize});
    AddPicture(closed, Color::White(), Platform::Sprite::Emoji(U'\U0001F381'));
    RectTransform& open = PlaceCentered(Platform::AddUIChild(root, "ChestOpen"), {0.0f, kChestY},
                                        {kChestSize, kChestSize});
    AddPicture(open, Color::White(), Platform::Sprite::Emoji(U'\U0001F389'));

    // The reward floats over the open chest: its icon and the amount in a capsule.
    RectTransform& group =
        PlaceCentered(Platform::AddUIChild(root, "GroupReward"), {0.0f, -170.0f}, {560.0f, 180.0f});
    AddPicture(group, kDarkPurple.WithAlpha(0.92f), Platform::Sprite::Capsule());
    RectTransform& icon = PlaceCentered(Platform::AddUIChild(group.gameObject(), "RewardIcon"),
                                        {-150.0f, 0.0f}, {140.0f, 140.0f});
    // No sprite is given here, because the picture depends on the reward. The component gets this
    // image together with the coin, gem and heart sprites.
    Platform::Image& iconImage = AddPicture(icon, Color::White());
    Platform::Text& amount =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(group.gameObject(), "RewardText"),
                                      {70.0f, 0.0f}, {320.0f, 150.0f}),
                        "0", Platform::FontWeight::Black, 110.0f, 5.0f, kTitleYellow);

    RectTransform& tap = PlaceCentered(Platform::AddUIChild(root, "TapToContinue"), {0.0f, -420.0f},
                                       {900.0f, 160.0f});
    // An image with alpha 0 draws nothing but gives the button a 900 x 160 area to be tapped, so a
    // touch beside the letters counts too.
    AddImage(tap, {0.0f, 0.0f, 0.0f, 0.0f});
    AddLocalizedOutlinedText(FillParent(Platform::AddUIChild(tap.gameObject(), "Label")),
                             "tap_to_open", Platform::FontWeight::Black, 84.0f, 5.0f);
    // This area is centred at y -420, the same spot as AnotherContainer below, so the two overlap
    // whenever both are active.
    Platform::Button& tapButton = tap.gameObject().AddComponent<Platform::Button>();

    // Makes a holder with the button filling it, so the holder can be switched or animated apart
    // from the button itself. With an emoji, the icon is centred at -310 + 90 = -220 and the label
    // moves 50 units right to make room; with a null emoji there is no icon and the label stays
    // centred. The lambda captures root by reference and is used only within this function.
    const auto addButton = [&root](const char* container, const char* name, Vector2 center,
                                   Color color, const char* labelKey, const char* emoji) {
        RectTransform& holder =
            PlaceCentered(Platform::AddUIChild(root, container), center, kChestButtonSize);
        RectTransform& rect = FillParent(Platform::AddUIChild(holder.gameObject(), name));
        AddImage(rect, color, Platform::Sprite::RoundedRect(0.32f));
        const float labelX = emoji != nullptr ? 50.0f : 0.0f;
        if (emoji != nullptr) {
            AddPicture(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Icon"),
                                     {-kChestButtonSize.x * 0.5f + 90.0f, 0.0f}, {96.0f, 96.0f}),
                       Color::White(), Platform::Sprite::Emoji(emoji));
        }
        AddLocalizedOutlinedText(PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Label"),
                                               {labelX, 0.0f}, kChestButtonSize),
                                 labelKey, Platform::FontWeight::Black, 72.0f, 5.0f);
        return &rect.gameObject().AddComponent<Platform::Button>();
    };
    // The two buttons are 160 high and 200 apart, which leaves a gap of 40 units between them.
    Platform::Button* another = addButton("AnotherContainer", "AnotherBtn", {0.0f, -420.0f},
                                          kChestAdColor, "boss_reward_another", "\U0001F3AC");
    Platform::Button* okay = addButton("OkayContainer", "OkayBtn", {0.0f, -620.0f}, kSelectionBlue,
                                       "button_okay", nullptr);

    // Added last, when every object it has to refer to exists.
    auto& rewards = root.AddComponent<Brolt::BossRewards>();
    rewards.groupRewardObj = group.gameObject();
    rewards.chestCloseIcon = closed.gameObject();
    rewards.chestOpenIcon = open.gameObject();
    rewards.rewardIcon = iconImage;
    rewards.rewardText = amount;
    rewards.tapToContinueBtn = tapButton;
    rewards.anotherBtn = another;
    rewards.okayBtn = okay;
    rewards.coinSprite = Platform::Sprite::Emoji(U'\U0001FA99', "coinSprite");
    rewards.gemSprite = Platform::Sprite::Emoji(U'\U0001F48E', "gemSprite");
    rewards.heartSprite = Platform::Sprite::Emoji(U'\u2764', "heartSprite");
}

Brolt::GameplayScreenHandler& BuildGameplayScreen(Platform::Scene& scene, Brolt::Main& main,
                                                  Platform::Camera& camera) {
    GameObject& screen = scene.CreateGameObject("GameplayScreen");
    // The references are set before the handler is added, so its Awake sees them.
    GameObject& background = screen.CreateChild("BackgroundCanvas");
    // Kept separate from the HUD canvas because one canvas has one sorting order, and the field
    // has to be drawn between the two.
    Platform::Canvas& backgroundCanvas =
        AddCameraCanvas(background, camera, kBackgroundSortingOrder);
    BuildBackground(background);
    GameObject& hudObject = screen.CreateChild("HUDCanvas");
    Platform::Canvas& hud = AddCameraCanvas(hudObject, camera, kHudSortingOrder);
    // The frost comes first among the HUD's children, so its full-screen tint lies under the
    // banner and the tutorial panel and leaves their text readable.
    GameObject& frost = BuildFrost(hudObject);
    GameObject& banner = BuildFinalBallBanner(hudObject);
    GameObject& tutorial = BuildTutorialPanel(hudObject);

    // The league table is built from the scene, not from this screen's object, so switching the
    // screen off does not take the table with it; the menu's ranking tab uses the same table.
    Brolt::LeaderboardCanvas& board = BuildLeaderboardCanvas(scene, camera);
    main.bossRewardsTemplate = BuildBossRewards;

    // Switched off before the handler is added, so the handler sits on an inactive object while
    // its references are filled in below. Adding it to an active screen would let it start with
    // those fields still empty.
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
