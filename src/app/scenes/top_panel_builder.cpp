#include "app/scenes/top_panel_builder.h"

#include <string_view>

#include "app/scenes/ui_kit.h"
#include "framework/services/currency/currency_display.h"
#include "game/entities/currency_ui.h"
#include "game/screens/top_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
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
using Platform::Vector2;

// Over the menu (10) and the play field's HUD (0), under the splash (30).
constexpr int kTopPanelSortingOrder = 20;
constexpr float kBarTop = 40.0f;
constexpr float kRowHeight = 120.0f;
constexpr float kPillWidth = 228.0f;
constexpr float kPillHeight = 96.0f;
constexpr float kPos1X = -252.0f;
constexpr float kPos2X = -10.0f;
constexpr float kPos3X = 232.0f;
constexpr float kSideButtonX = 458.0f;
constexpr float kProfileX = -458.0f;
constexpr Color kPillColor = Color::FromBytes(30, 8, 44, 215);
constexpr Color kPlusColor = Color::FromBytes(88, 204, 92);
constexpr Color kButtonColor = kMutedViolet;
constexpr Color kSliderBack = Color::FromBytes(20, 6, 30, 220);
constexpr Color kSliderFill = Color::FromBytes(88, 204, 92);
constexpr Color kCoinRim = Color::FromBytes(240, 170, 30);
constexpr Color kMutedText = Color::FromBytes(216, 204, 236);

RectTransform& AddGroup(GameObject& bar, const char* name, float centerX, float width) {
    return PlaceFromTop(Platform::AddUIChild(bar, name), centerX, 0.0f, width, kRowHeight);
}

struct CurrencyParts {
    GameObject* group = nullptr;
    Platform::Text* text = nullptr;
    Platform::Button* button = nullptr;
};

// A balance pill: its icon on the left, the count, and an add button on the right when the
// balance can be topped up in the shop.
CurrencyParts AddCurrency(GameObject& bar, const char* name, float centerX, std::string_view emoji,
                          bool hasAddButton) {
    RectTransform& group = AddGroup(bar, name, centerX, kPillWidth);
    RectTransform& pill = PlaceCentered(Platform::AddUIChild(group.gameObject(), "Pill"),
                                        {0.0f, 0.0f}, {kPillWidth, kPillHeight});
    AddImage(pill, kPillColor, Sprite::Capsule());
    RectTransform& icon = PlaceCentered(Platform::AddUIChild(group.gameObject(), "Icon"),
                                        {-kPillWidth / 2.0f + 36.0f, 0.0f}, {84.0f, 84.0f});
    if (emoji.empty()) {
        AddPicture(icon, kTitleYellow, Sprite::Circle("coin"));
        AddPicture(FillParent(Platform::AddUIChild(icon.gameObject(), "Rim"), 16.0f), kCoinRim,
                   Sprite::Circle("coin"));
    } else {
        AddPicture(icon, Color::White(), Sprite::Emoji(emoji));
    }
    CurrencyParts parts;
    parts.group = &group.gameObject();
    parts.text =
        &AddOutlinedText(PlaceCentered(Platform::AddUIChild(group.gameObject(), "Count"),
                                       {hasAddButton ? 10.0f : 26.0f, 0.0f}, {130.0f, 80.0f}),
                         "0", FontWeight::Black, 48.0f, 3.0f);
    auto& display = group.gameObject().AddComponent<Brolt::CurrencyUI>();
    if (hasAddButton) {
        RectTransform& plus = PlaceCentered(Platform::AddUIChild(group.gameObject(), "AddButton"),
                                            {kPillWidth / 2.0f - 26.0f, 0.0f}, {62.0f, 62.0f});
        display.addButtonImg = AddPicture(plus, kPlusColor, Sprite::Circle());
        AddOutlinedText(FillParent(Platform::AddUIChild(plus.gameObject(), "Plus")), "+",
                        FontWeight::Black, 54.0f, 2.0f);
        plus.gameObject().SetActive(false);
    }
    parts.button = &pill.gameObject().AddComponent<Platform::Button>();
    return parts;
}

Platform::Button& AddRoundButton(GameObject& group, std::string_view emoji) {
    RectTransform& rect =
        PlaceCentered(Platform::AddUIChild(group, "Button"), {}, {112.0f, 112.0f});
    AddImage(rect, kButtonColor, Sprite::RoundedRect(0.3f));
    AddPicture(FillParent(Platform::AddUIChild(rect.gameObject(), "Icon"), 18.0f), Color::White(),
               Sprite::Emoji(emoji));
    return rect.gameObject().AddComponent<Platform::Button>();
}

void BuildLevelInfo(GameObject& bar, Brolt::TopPanel& panel) {
    RectTransform& group = AddGroup(bar, TopPanelNames::kTopLeft, -330.0f, 380.0f);
    panel.topLeft = group.gameObject();
    AddPicture(FillParent(Platform::AddUIChild(group.gameObject(), "Back"), 6.0f), kPillColor,
               Sprite::RoundedRect(0.4f));
    RectTransform& badge = PlaceCentered(Platform::AddUIChild(group.gameObject(), "LevelBadge"),
                                         {-130.0f, 0.0f}, {104.0f, 104.0f});
    AddPicture(badge, kAvailableViolet, Sprite::Circle());
    Platform::Text& caption =
        AddLocalizedText(PlaceCentered(Platform::AddUIChild(badge.gameObject(), "Caption"),
                                       {0.0f, 26.0f}, {80.0f, 30.0f}),
                         "level_caption", FontWeight::Bold, 22.0f, kMutedText);
    caption.resizeTextForBestFit = true;  // "УРОВЕНЬ" runs wider than the circle's chord
    caption.resizeTextMinSize = 14.0f;
    panel.levelText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(badge.gameObject(), "Level"),
                                      {0.0f, -10.0f}, {100.0f, 60.0f}),
                        "1", FontWeight::Black, 50.0f, 3.0f);
    RectTransform& scoreRow = PlaceCentered(Platform::AddUIChild(group.gameObject(), "Score"),
                                            {52.0f, 20.0f}, {240.0f, 50.0f});
    AddPicture(PlaceCentered(Platform::AddUIChild(scoreRow.gameObject(), "Star"), {-96.0f, 0.0f},
                             {42.0f, 42.0f}),
               Color::White(), Sprite::Emoji(U'\u2B50'));
    panel.scoreText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(scoreRow.gameObject(), "Value"),
                                      {20.0f, 0.0f}, {190.0f, 50.0f}),
                        "0", FontWeight::Black, 42.0f, 3.0f);

    RectTransform& sliderRect =
        PlaceCentered(Platform::AddUIChild(group.gameObject(), "LevelProgress"), {52.0f, -26.0f},
                      {236.0f, 28.0f});
    AddPicture(sliderRect, kSliderBack, Sprite::Capsule());
    RectTransform& fillArea =
        FillParent(Platform::AddUIChild(sliderRect.gameObject(), "FillArea"), 4.0f);
    RectTransform& fill = Platform::AddUIChild(fillArea.gameObject(), "Fill");
    // The slider moves the fill's right anchor; the rect itself spans its anchors.
    fill.SetSizeDelta({});
    AddPicture(fill, kSliderFill, Sprite::Capsule());
    auto& slider = sliderRect.gameObject().AddComponent<Platform::Slider>();
    slider.fillRect = fill;
    // Shows the level's progress; the finger belongs to the shooter.
    slider.SetInteractable(false);
    panel.levelProgress = slider;
}

}  // namespace

Brolt::TopPanel& BuildTopPanel(Platform::Scene& scene, Platform::Camera& camera) {
    GameObject& object = scene.CreateGameObject(TopPanelNames::kTopPanel);
    AddCameraCanvas(object, camera, kTopPanelSortingOrder);
    RectTransform& bar =
        PlaceFromTop(Platform::AddUIChild(object, "Bar"), 0.0f, kBarTop, 1080.0f, kRowHeight);
    auto& panel = object.AddComponent<Brolt::TopPanel>();

    RectTransform& profile =
        AddGroup(bar.gameObject(), TopPanelNames::kProfile, kProfileX, kRowHeight);
    RectTransform& ring =
        PlaceCentered(Platform::AddUIChild(profile.gameObject(), "Ring"), {}, {116.0f, 116.0f});
    AddImage(ring, kTitleYellow, Sprite::Circle());
    panel.profilePic = AddPicture(
        PlaceCentered(Platform::AddUIChild(ring.gameObject(), "Picture"), {}, {96.0f, 96.0f}),
        Color::White(), Sprite::Emoji(U'\U0001F60E', "avatar_cool"));
    panel.profileBtn = ring.gameObject().AddComponent<Platform::Button>();
    panel.profile = profile.gameObject();

    BuildLevelInfo(bar.gameObject(), panel);

    CurrencyParts coins = AddCurrency(bar.gameObject(), TopPanelNames::kCoins, kPos1X, {}, false);
    // The framework's reward coins fly to this icon; its bar is not on the game's screens,
    // and the count itself is the panel's.
    auto& coinTarget = coins.group->AddComponent<Ondel::CurrencyDisplay>();
    coinTarget.coinImg = &coins.group->FindChild("Icon")->transform();
    panel.coins = coins.group;
    panel.coinText = coins.text;
    panel.coinPurchaseBtn = coins.button;
    CurrencyParts gems =
        AddCurrency(bar.gameObject(), TopPanelNames::kGems, kPos2X, "\U0001F48E", true);
    panel.gems = gems.group;
    panel.gemText = gems.text;
    panel.gemPurchaseBtn = gems.button;
    CurrencyParts hearts =
        AddCurrency(bar.gameObject(), TopPanelNames::kHearts, kPos3X, "\u2764", true);
    panel.hearts = hearts.group;
    panel.heartText = hearts.text;
    panel.heartPurchaseBtn = hearts.button;

    RectTransform& settings =
        AddGroup(bar.gameObject(), TopPanelNames::kSettings, kSideButtonX, kRowHeight);
    panel.settingsBtn = AddRoundButton(settings.gameObject(), "\u2699");
    panel.settings = settings.gameObject();
    RectTransform& pause =
        AddGroup(bar.gameObject(), TopPanelNames::kPause, kSideButtonX, kRowHeight);
    panel.pauseBtn = AddRoundButton(pause.gameObject(), "\u23F8");
    panel.pause = pause.gameObject();

    // The cup counter waits off the left edge and slides in when a cup is picked up.
    RectTransform& cups = FillParent(Platform::AddUIChild(object, TopPanelNames::kCups));
    RectTransform& counter = Platform::AddUIChild(cups.gameObject(), "CupCounter");
    counter.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    counter.SetPivot({0.5f, 0.5f});
    counter.SetSizeDelta({200.0f, 90.0f});
    counter.SetAnchoredPosition(
        {Brolt::TopPanel::cupUIOoriginalPosX, -kBarTop - kRowHeight - 70.0f});
    AddPicture(counter, kPillColor, Sprite::Capsule());
    AddPicture(PlaceCentered(Platform::AddUIChild(counter.gameObject(), "Cup"), {-58.0f, 0.0f},
                             {70.0f, 70.0f}),
               Color::White(), Sprite::Emoji(U'\U0001F3C6'));
    panel.cupText =
        AddOutlinedText(PlaceCentered(Platform::AddUIChild(counter.gameObject(), "Count"),
                                      {26.0f, 0.0f}, {110.0f, 80.0f}),
                        "0", FontWeight::Black, 46.0f, 3.0f);
    panel.cupRectTrans = counter;
    panel.cups = cups.gameObject();
    return panel;
}

}  // namespace App
