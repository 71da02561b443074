#include "app/scenes/game_over_screen_builder.h"

#include <string>

#include "app/scenes/ui_kit.h"
#include "framework/monetization/iap_button.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;
using Platform::TextAnchor;

// Over the heads-up display (0) and the menus (10), under the popups (40).
constexpr int kGameOverSortingOrder = 20;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kPanelEdge = kAvailableViolet;
constexpr Color kMessageText = kSoftText;
constexpr Color kSecondaryButton = kMutedViolet;
constexpr Color kAdvertGreen = Color::FromBytes(3, 189, 93);
constexpr Color kHeartRed = Color::FromBytes(236, 64, 96);
constexpr Color kStatBack = kDeepPurple;
constexpr Color kTrack = kDeepPurple;

constexpr float kPanelWidth = 940.0f;
constexpr float kPanelCorner = 0.07f;
constexpr float kPanelEdgeWidth = 8.0f;
// Above the centre, clear of the shooter's row at the bottom of the field.
constexpr float kPanelRaise = 90.0f;
constexpr float kButtonCorner = 0.3f;
constexpr float kTitleTop = 60.0f;
constexpr float kTitleHeight = 130.0f;
constexpr float kTitleSize = 84.0f;
constexpr float kLabelSize = 40.0f;
constexpr float kButtonLabelSize = 60.0f;
constexpr float kWideButtonWidth = 700.0f;
constexpr float kButtonHeight = 160.0f;
constexpr float kIconSize = 96.0f;

constexpr float kReviewPanelHeight = 1280.0f;
constexpr float kFailedPanelHeight = 1360.0f;
constexpr float kCompletedPanelHeight = 1180.0f;

RectTransform& AddPanel(GameObject& screen, const char* name, float height) {
    RectTransform& panel = PlaceCentered(Platform::AddUIChild(screen, name), {0.0f, kPanelRaise},
                                         {kPanelWidth, height});
    AddImage(panel, kPanelEdge, Sprite::RoundedRect(kPanelCorner));
    AddPicture(FillParent(Platform::AddUIChild(panel.gameObject(), "Inner"), kPanelEdgeWidth),
               kDarkPurple, Sprite::RoundedRect(kPanelCorner));
    // A lighter band behind the title, inside the rounded corners.
    AddPicture(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "TitleBand"), 0.0f,
                            kTitleTop - 10.0f, kPanelWidth - 60.0f, kTitleHeight + 20.0f),
               kGradientTop, Sprite::Capsule());
    panel.gameObject().SetActive(false);
    return panel;
}

void AddTitle(RectTransform& panel, const char* titleKey) {
    AddLocalizedOutlinedText(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Title"), 0.0f,
                                          kTitleTop, kPanelWidth - 40.0f, kTitleHeight),
                             titleKey, FontWeight::Black, kTitleSize, 5.0f, kTitleYellow);
}

// A label showing the text of `key`.
Platform::Text& AddLabel(RectTransform& parent, const char* name, const char* key, float x,
                         float top, float width, float height, float size,
                         FontWeight weight = FontWeight::Bold, Color color = kMessageText) {
    return AddLocalizedText(
        PlaceFromTop(Platform::AddUIChild(parent.gameObject(), name), x, top, width, height), key,
        weight, size, color);
}

// A rounded button with a label; `icon` (when given) sits at its left end and moves the label
// right to make room.
Platform::Button& AddButton(RectTransform& parent, const char* name, const char* labelKey,
                            Color color, float x, float top, float width, float height,
                            const Sprite& icon = {}, Platform::Text** labelText = nullptr) {
    RectTransform& rect =
        PlaceFromTop(Platform::AddUIChild(parent.gameObject(), name), x, top, width, height);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    const bool hasIcon = !icon.IsEmpty();
    if (hasIcon) {
        AddPicture(
            PlaceCentered(Platform::AddUIChild(rect.gameObject(), "Icon"),
                          {-width / 2.0f + 30.0f + kIconSize / 2.0f, 0.0f}, {kIconSize, kIconSize}),
            Color::White(), icon);
    }
    RectTransform& labelRect = FillParent(Platform::AddUIChild(rect.gameObject(), "Label"));
    if (hasIcon) labelRect.SetOffsetMin({kIconSize + 20.0f, 0.0f});
    Platform::Text& text = AddText(labelRect, "", FontWeight::Black, kButtonLabelSize);
    text.shadow = true;
    Localize(text, labelKey);
    if (labelText != nullptr) *labelText = &text;
    return rect.gameObject().AddComponent<Platform::Button>();
}

// A dark box with a small caption over a large value; returns the value.
Platform::Text& AddStat(RectTransform& panel, const char* name, const char* captionKey, float x,
                        float top, float width) {
    RectTransform& box =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), name), x, top, width, 200.0f);
    AddPicture(box, kStatBack, Sprite::RoundedRect(0.18f));
    AddLabel(box, "Caption", captionKey, 0.0f, 22.0f, width - 20.0f, 56.0f, kLabelSize);
    return AddOutlinedText(PlaceFromTop(Platform::AddUIChild(box.gameObject(), "Value"), 0.0f,
                                        80.0f, width - 20.0f, 100.0f),
                           "0", FontWeight::Black, 78.0f, 4.0f, Color::White());
}

// "LEVEL" over the level number in a round badge under the title; returns the number.
Platform::Text& AddLevelBadge(RectTransform& panel, float top) {
    constexpr float kBadgeSize = 210.0f;
    RectTransform& badge = PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "LevelBadge"),
                                        0.0f, top, kBadgeSize, kBadgeSize);
    AddPicture(badge, kSelectionBlue, Sprite::Circle());
    AddPicture(FillParent(Platform::AddUIChild(badge.gameObject(), "Inner"), 10.0f), kStatBack,
               Sprite::Circle());
    AddLabel(badge, "Caption", "level_caption", 0.0f, 36.0f, kBadgeSize, 44.0f, 34.0f);
    return AddOutlinedText(PlaceFromTop(Platform::AddUIChild(badge.gameObject(), "Number"), 0.0f,
                                        76.0f, kBadgeSize, 100.0f),
                           "1", FontWeight::Black, 86.0f, 4.0f, kTitleYellow);
}

void BuildReviewPopup(GameObject& screen, Brolt::GameOverScreenHandler& handler) {
    RectTransform& panel = AddPanel(screen, GameOverNames::kReviewPopup, kReviewPanelHeight);
    handler.reviewPopup = &panel.gameObject();
    AddTitle(panel, "revive_title");
    AddPicture(PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "HeartIcon"), 0.0f, 200.0f,
                            250.0f, 250.0f),
               Color::White(), Sprite::Emoji(U'\U0001F496'));
    handler.reviveHeartTitleText =
        AddLabel(panel, "reviveHeartTitleText", "revive_message", 0.0f, 475.0f,
                 kPanelWidth - 100.0f, 80.0f, 46.0f, FontWeight::Medium);

    constexpr float kHeartsTop = 590.0f;
    Platform::Button& hearts =
        AddButton(panel, "reviveHeartsButtonObj", "button_revive", kSelectionBlue, 0.0f, kHeartsTop,
                  kWideButtonWidth, kButtonHeight, Sprite::Emoji(U'\u2764'));
    handler.reviveHeartsButtonObj = hearts;
    RectTransform& cost = PlaceCentered(Platform::AddUIChild(hearts.gameObject(), "Cost"),
                                        {kWideButtonWidth / 2.0f - 90.0f, 0.0f}, {120.0f, 90.0f});
    AddPicture(cost, kHeartRed, Sprite::Capsule());
    handler.reviveHeartCountText =
        AddText(FillParent(Platform::AddUIChild(cost.gameObject(), "reviveHeartCountText")), "-1",
                FontWeight::Black, 50.0f);

    // Sells the hearts pack in the same place while the player has too few hearts.
    RectTransform& shopRect =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "reviveHeartsIAPButtonObj"), 0.0f,
                     kHeartsTop, kWideButtonWidth, kButtonHeight);
    GameObject& shop = shopRect.gameObject();
    AddImage(shopRect, kAvailableViolet, Sprite::RoundedRect(kButtonCorner));
    auto& purchase = shop.AddComponent<Ondel::IAPButton>();
    purchase.thisButton = &shop.AddComponent<Platform::Button>();
    purchase.imgProduct =
        &AddPicture(PlaceCentered(Platform::AddUIChild(shop, "imgProduct"),
                                  {-kWideButtonWidth / 2.0f + 30.0f + kIconSize / 2.0f, 0.0f},
                                  {kIconSize, kIconSize}),
                    Color::White(), Sprite::Emoji(U'\u2764'));
    purchase.txtTitle = &AddText(PlaceCentered(Platform::AddUIChild(shop, "txtTitle"),
                                               {-70.0f, 0.0f}, {300.0f, kButtonHeight}),
                                 "", FontWeight::Black, kButtonLabelSize);
    purchase.txtTitle->shadow = true;
    RectTransform& price =
        PlaceCentered(Platform::AddUIChild(shop, "Price"), {kWideButtonWidth / 2.0f - 140.0f, 0.0f},
                      {230.0f, 100.0f});
    AddPicture(price, kAdvertGreen, Sprite::RoundedRect(0.4f));
    purchase.txtPrice = &AddText(FillParent(Platform::AddUIChild(price.gameObject(), "txtPrice")),
                                 "", FontWeight::Bold, 46.0f);
    handler.reviveHeartsIAPButtonObj = &shop;
    handler.heartsPurchaseButton = purchase;

    handler.reviveRVButtonObj =
        AddButton(panel, "reviveRVButtonObj", "button_free_revive", kAdvertGreen, 0.0f,
                  kHeartsTop + kButtonHeight + 40.0f, kWideButtonWidth, kButtonHeight,
                  Sprite::Emoji(U'\U0001F3AC'));
    handler.continueButton =
        AddButton(panel, "continueButton", "button_no_thanks", kSecondaryButton, 0.0f,
                  kReviewPanelHeight - 230.0f, 480.0f, 130.0f);
}

void BuildProgress(RectTransform& panel, Brolt::GameOverScreenHandler& handler, float top) {
    constexpr float kTrackWidth = 740.0f;
    AddLabel(panel, "ProgressCaption", "level_progress", 0.0f, top, kTrackWidth, 56.0f, kLabelSize);
    RectTransform& sliderRect =
        PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "levelProgressSlider"), 0.0f,
                     top + 70.0f, kTrackWidth, 70.0f);
    AddPicture(sliderRect, kTrack, Sprite::Capsule());
    auto& slider = sliderRect.gameObject().AddComponent<Platform::Slider>();
    RectTransform& fillArea =
        FillParent(Platform::AddUIChild(sliderRect.gameObject(), "FillArea"), 8.0f);
    RectTransform& fill = FillParent(Platform::AddUIChild(fillArea.gameObject(), "Fill"));
    AddPicture(fill, kTitleYellow, Sprite::Capsule());
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    handler.levelProgressSlider = slider;
    RectTransform& number =
        PlaceCentered(Platform::AddUIChild(sliderRect.gameObject(), "levelProgressText"),
                      {-20.0f, 0.0f}, {140.0f, 70.0f});
    Platform::Text& progress = AddOutlinedText(number, "0", FontWeight::Black, 46.0f, 3.0f);
    progress.alignment = TextAnchor::MiddleRight;
    handler.levelProgressText = progress;
    Platform::Text& percent =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(sliderRect.gameObject(), "Percent"),
                                      {64.0f, 0.0f}, {40.0f, 70.0f}),
                        "%", FontWeight::Black, 46.0f, 3.0f);
    percent.alignment = TextAnchor::MiddleLeft;
}

void BuildLevelFailedPopup(GameObject& screen, Brolt::GameOverScreenHandler& handler) {
    RectTransform& panel = AddPanel(screen, GameOverNames::kLevelFailedPopup, kFailedPanelHeight);
    handler.levelFailedPopup = &panel.gameObject();
    AddTitle(panel, "level_failed_title");
    handler.levelNumberText_LevelFailed = AddLevelBadge(panel, 200.0f);
    handler.levelScoreText_LevelFailed = AddStat(panel, "Score", "score", -215.0f, 440.0f, 400.0f);
    handler.highScoreText = AddStat(panel, "HighScore", "high_score", 215.0f, 440.0f, 400.0f);
    BuildProgress(panel, handler, 680.0f);

    Platform::Text* claimLabel = nullptr;
    Platform::Button& claim =
        AddButton(panel, "claimBonusBtn_LevelFailed", "button_claim", kAdvertGreen, 0.0f, 860.0f,
                  kWideButtonWidth, kButtonHeight, Sprite::Emoji(U'\U0001F3AC'), &claimLabel);
    claimLabel->rectTransform().SetOffsetMax({-300.0f, 0.0f});
    RectTransform& bonus =
        PlaceCentered(Platform::AddUIChild(claim.gameObject(), "Bonus"),
                      {kWideButtonWidth / 2.0f - 160.0f, 0.0f}, {260.0f, 110.0f});
    AddPicture(bonus, kStatBack, Sprite::Capsule());
    AddPicture(PlaceCentered(Platform::AddUIChild(bonus.gameObject(), "Coin"), {-80.0f, 0.0f},
                             {70.0f, 70.0f}),
               Color::White(), Sprite::Emoji(U'\U0001FA99'));
    handler.claimBonusText_LevelFailed =
        AddText(PlaceCentered(Platform::AddUIChild(bonus.gameObject(), "claimBonusText"),
                              {36.0f, 0.0f}, {170.0f, 110.0f}),
                "0", FontWeight::Black, 54.0f, kTitleYellow);
    handler.claimBonusBtn_LevelFailed = claim;

    constexpr float kRowTop = 1080.0f;
    handler.retryButton = AddButton(panel, "retryButton", "button_retry", kSelectionBlue, -200.0f,
                                    kRowTop, 360.0f, 150.0f);
    handler.skipButton = AddButton(panel, "skipButton", "button_skip", kSecondaryButton, 200.0f,
                                   kRowTop, 360.0f, 150.0f);
    AddLabel(panel, "SkipHint", "skip_hint", 0.0f, kRowTop + 170.0f, kPanelWidth - 100.0f, 60.0f,
             34.0f, FontWeight::Medium);
}

void BuildLevelCompletedPopup(GameObject& screen, Brolt::GameOverScreenHandler& handler) {
    RectTransform& panel =
        AddPanel(screen, GameOverNames::kLevelCompletedPopup, kCompletedPanelHeight);
    handler.levelCompletedPopup = &panel.gameObject();
    AddTitle(panel, "level_complete_title");
    handler.levelNumberText_LevelCompleted = AddLevelBadge(panel, 200.0f);
    handler.levelScoreText_LevelCompleted = AddStat(panel, "Score", "score", 0.0f, 440.0f, 440.0f);

    RectTransform& reward = PlaceFromTop(Platform::AddUIChild(panel.gameObject(), "Reward"), 0.0f,
                                         700.0f, 800.0f, 260.0f);
    AddPicture(reward, kStatBack, Sprite::RoundedRect(0.2f));
    AddLabel(reward, "Caption", "coins_earned", 0.0f, 20.0f, 700.0f, 56.0f, kLabelSize);
    AddPicture(PlaceCentered(Platform::AddUIChild(reward.gameObject(), "Coin"), {-290.0f, -30.0f},
                             {120.0f, 120.0f}),
               Color::White(), Sprite::Emoji(U'\U0001FA99'));
    handler.coinMultiplierText = AddOutlinedText(
        PlaceCentered(Platform::AddUIChild(reward.gameObject(), "coinMultiplierText"),
                      {40.0f, -30.0f}, {520.0f, 150.0f}),
        "", FontWeight::Black, 100.0f, 5.0f, kTitleYellow);
    AddLabel(panel, "Hint", "lucky_spin_hint", 0.0f, 1000.0f, kPanelWidth - 100.0f, 60.0f, 38.0f,
             FontWeight::Medium);
}

}  // namespace

Brolt::GameOverScreenHandler& BuildGameOverScreen(Platform::Scene& scene,
                                                  Platform::Camera& camera) {
    GameObject& object = scene.CreateGameObject(GameOverNames::kScreen);
    // Off while it is built, so the handler's Awake sees its references.
    object.SetActive(false);
    Platform::Canvas& canvas = AddCameraCanvas(object, camera, kGameOverSortingOrder);
    // The dim keeps taps from the field and the heads-up display behind.
    AddImage(FillParent(Platform::AddUIChild(object, "Dim")), kDimColor);
    auto& handler = object.AddComponent<Brolt::GameOverScreenHandler>();
    handler.gameOverCanvas = &canvas;
    BuildReviewPopup(object, handler);
    BuildLevelFailedPopup(object, handler);
    BuildLevelCompletedPopup(object, handler);
    return handler;
}

}  // namespace App
