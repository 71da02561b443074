#include "app/scenes/top_bar_builder.h"

#include "app/scenes/ui_kit.h"
#include "framework/services/currency/currency_display.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr float kBarTop = 40.0f;
constexpr float kBarHeight = 130.0f;
constexpr float kBackdropExtraWidth = 1200.0f;
constexpr float kBackdropBottomMargin = 16.0f;
constexpr float kBalanceWidth = 380.0f;
constexpr float kBalanceCenterX = -290.0f;
constexpr float kCoinSize = 96.0f;
constexpr float kButtonSize = 112.0f;
constexpr float kBalanceTextSize = 60.0f;
constexpr float kIconTextSize = 64.0f;
constexpr float kIconInset = 18.0f;
constexpr Color kPillColor = Color::FromBytes(40, 16, 58, 220);
constexpr Color kCoinRim = Color::FromBytes(240, 170, 30);
constexpr Color kButtonColor = kMutedViolet;

RectTransform& AddButtonRect(GameObject& parent, const char* name, float centerX,
                             Platform::Image*& image) {
    RectTransform& rect = PlaceFromTop(Platform::AddUIChild(parent, name), centerX,
                                       (kBarHeight - kButtonSize) / 2.0f, kButtonSize, kButtonSize);
    image = &AddImage(rect, kButtonColor, Sprite::RoundedRect(0.3f));
    return rect;
}

// The text faces have no gear or trophy, so those icons are emoji.
Platform::Button& AddEmojiButton(GameObject& parent, const char* name, float centerX,
                                 char32_t emoji, Platform::Image*& image) {
    RectTransform& rect = AddButtonRect(parent, name, centerX, image);
    AddPicture(FillParent(Platform::AddUIChild(rect.gameObject(), "Icon"), kIconInset),
               Color::White(), Sprite::Emoji(emoji));
    return rect.gameObject().AddComponent<Platform::Button>();
}

Platform::Button& AddTextButton(GameObject& parent, const char* name, float centerX,
                                const char* glyph) {
    Platform::Image* image = nullptr;
    RectTransform& rect = AddButtonRect(parent, name, centerX, image);
    AddOutlinedText(FillParent(Platform::AddUIChild(rect.gameObject(), "Icon")), glyph,
                    FontWeight::Black, kIconTextSize, 3.0f);
    return rect.gameObject().AddComponent<Platform::Button>();
}

}  // namespace

Ondel::TopBar& BuildTopBar(GameObject& canvas) {
    RectTransform& bar = PlaceFromTop(Platform::AddUIChild(canvas, TopBarNames::kTopBar), 0.0f,
                                      kBarTop, 1000.0f, kBarHeight);
    auto& topBar = bar.gameObject().AddComponent<Ondel::TopBar>();
    // An opaque band from the screen's top edge, wider than any screen: the bar shows over the
    // game's own top bar (a popup carries it), and two bars must not show through each other.
    RectTransform& band = Platform::AddUIChild(bar.gameObject(), "Backdrop");
    band.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    band.SetPivot({0.5f, 1.0f});
    band.SetSizeDelta({kBackdropExtraWidth, kBarTop + kBarHeight + kBackdropBottomMargin});
    band.SetAnchoredPosition({0.0f, kBarTop});
    AddPicture(band, kDarkPurple);

    RectTransform& pill = PlaceFromTop(Platform::AddUIChild(bar.gameObject(), TopBarNames::kBalance),
                                       kBalanceCenterX, 10.0f, kBalanceWidth, kBarHeight - 20.0f);
    AddPicture(pill, kPillColor, Sprite::Capsule());
    auto& display = pill.gameObject().AddComponent<Ondel::CurrencyDisplay>();
    RectTransform& coin = PlaceCentered(Platform::AddUIChild(pill.gameObject(), "coinImg"),
                                        {-kBalanceWidth / 2.0f + kCoinSize / 2.0f, 0.0f},
                                        {kCoinSize, kCoinSize});
    AddPicture(coin, kTitleYellow, Sprite::Circle("coin"));
    AddPicture(FillParent(Platform::AddUIChild(coin.gameObject(), "rim"), 18.0f), kCoinRim,
               Sprite::Circle("coin"));
    display.coinImg = &coin.transform();
    display.txtGemsBalance =
        &AddOutlinedText(PlaceCentered(Platform::AddUIChild(pill.gameObject(), "txtGemsBalance"),
                                       {kCoinSize / 2.0f, 0.0f},
                                       {kBalanceWidth - kCoinSize - 20.0f, kBarHeight - 20.0f}),
                         "0", FontWeight::Black, kBalanceTextSize, 3.0f);

    topBar.plusButton = AddTextButton(bar.gameObject(), "plusButton",
                                      kBalanceCenterX + kBalanceWidth / 2.0f + 20.0f, "+");
    Platform::Image* image = nullptr;
    topBar.achievementBtn =
        AddEmojiButton(bar.gameObject(), "achievementBtn", 290.0f, U'\U0001F3C6', image);
    topBar.imgAchivement = image;
    topBar.settingsButton =
        AddEmojiButton(bar.gameObject(), "settingsButton", 430.0f, U'\u2699', image);
    topBar.spGameCenter = Sprite::RoundedRect(0.5f, "GameCenter");
    topBar.spGameServices = Sprite::RoundedRect(0.3f, "GameServices");
    return topBar;
}

}  // namespace App
