#include "app/scenes/popup_templates.h"

#include <string>

#include "app/scenes/daily_rewards_template.h"
#include "app/scenes/language_popup_template.h"
#include "app/scenes/store_templates.h"
#include "app/scenes/ui_kit.h"
#include "framework/base/coin_collect_animation.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/top_most_black_overlay.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/language_select_popup.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/monetization/shop_popup.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/new_update.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/quit_game_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/screens/settings_screen.h"
#include "framework/screens/support_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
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
using Platform::Vector2;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.0f};  // the show animation fades it to 0.8
constexpr Color kPanelEdge = kAvailableViolet;
constexpr Color kMessageText = kSoftText;
constexpr Color kSecondaryButton = kMutedViolet;

constexpr float kPanelWidth = 920.0f;
constexpr float kPlainPanelHeight = 460.0f;
constexpr float kTitledPanelHeight = 600.0f;
constexpr float kMessagePanelHeight = 860.0f;
constexpr float kPanelCorner = 0.08f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kButtonCorner = 0.3f;
constexpr float kTitleTop = 56.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kTitleSize = 76.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 34.0f;
constexpr float kMessageTop = 210.0f;
constexpr float kMessageSize = 48.0f;
constexpr float kButtonHeight = 150.0f;
constexpr float kButtonBottomGap = 70.0f;
constexpr float kButtonLabelSize = 54.0f;
constexpr float kWideButtonWidth = 520.0f;
constexpr float kPairButtonWidth = 360.0f;
constexpr float kPairButtonOffset = 200.0f;
constexpr float kCoinSize = 72.0f;
constexpr int kFlyingCoins = 10;
constexpr Color kCoinRim = Color::FromBytes(240, 170, 30);

// The root: an overlay canvas, so that a popup draws over the game's camera canvases whatever
// their sorting orders; the counter orders popups among themselves.
void AddPopupCanvas(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
}

Platform::Button& AddButton(GameObject& parent, const char* name, const std::string& label,
                            Color color, RectTransform*& placed, Platform::Text*& labelText) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    auto& button = rect.gameObject().AddComponent<Platform::Button>();
    labelText = &AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")), label,
                         FontWeight::Bold, kButtonLabelSize);
    labelText->shadow = true;
    placed = &rect;
    return button;
}

// Dimmed background and the panel with its title and close button; returns the panel.
RectTransform& BuildFrame(GameObject& root, Ondel::PopupBaseClass& popup, const std::string& title,
                          float panelHeight, Platform::Text*& titleText,
                          Platform::Button*& closeButton) {
    AddPopupCanvas(root);
    RectTransform& background = FillParent(Platform::AddUIChild(root, "imgBG"));
    popup.imgBG = AddImage(background, kDimColor);

    RectTransform& content =
        PlaceCentered(Platform::AddUIChild(root, "content"), {}, {kPanelWidth, panelHeight});
    AddImage(content, kPanelEdge, Sprite::RoundedRect(kPanelCorner));
    popup.content = content;
    RectTransform& panel =
        FillParent(Platform::AddUIChild(content.gameObject(), "Panel"), kPanelEdgeWidth);
    AddPicture(panel, kDarkPurple, Sprite::RoundedRect(kPanelCorner));

    titleText = &AddOutlinedText(
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtTitle"), 0.0f, kTitleTop,
                     kPanelWidth - 2.0f * (kCloseSize + kCloseInset), kTitleHeight),
        title, FontWeight::Black, kTitleSize, 4.0f, kTitleYellow);

    RectTransform* closeRect = nullptr;
    Platform::Text* closeLabel = nullptr;
    closeButton = &AddButton(content.gameObject(), "buttonClose", "X", kSecondaryButton, closeRect,
                             closeLabel);
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetSizeDelta({kCloseSize, kCloseSize});
    closeRect->SetAnchoredPosition({-kCloseInset, -kCloseInset});
    return content;
}

void PlaceBottom(RectTransform& rect, float centerX, float width) {
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({width, kButtonHeight});
    rect.SetAnchoredPosition({centerX, kButtonBottomGap});
}

Platform::Text& AddMessageText(RectTransform& content, float panelHeight) {
    Platform::Text& text =
        AddText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtMessage"), 0.0f,
                             kMessageTop, kPanelWidth - 140.0f,
                             panelHeight - kMessageTop - kButtonHeight - 2.0f * kButtonBottomGap),
                "", FontWeight::Medium, kMessageSize, kMessageText);
    return text;
}

template <class T>
Ondel::PopupTemplate<T> ClosableTemplate(std::string title) {
    return {[title](GameObject& root) {
        auto& popup = root.AddComponent<T>();
        Platform::Text* titleText = nullptr;
        Platform::Button* close = nullptr;
        BuildFrame(root, popup, title, kPlainPanelHeight, titleText, close);
        popup.buttonClose = close;
    }};
}

template <class T>
Ondel::PopupTemplate<T> TitledMessageTemplate(std::string title) {
    return {[title](GameObject& root) {
        auto& popup = root.AddComponent<T>();
        Platform::Text* titleText = nullptr;
        Platform::Button* close = nullptr;
        RectTransform& content =
            BuildFrame(root, popup, title, kTitledPanelHeight, titleText, close);
        popup.buttonClose = close;
        popup.txtTitle = titleText;
        // No buttons at the bottom: the text may use their room.
        popup.txtMessage = AddMessageText(content, kTitledPanelHeight + kButtonHeight);
    }};
}

// The message, the seconds left under it in large type, and the confirm button; yes and no
// are there for the popup to hide.
void BuildAdNotAvailable(GameObject& root) {
    constexpr float kWaitPanelHeight = 760.0f;
    constexpr float kCountdownSize = 110.0f;
    auto& popup = root.AddComponent<Ondel::AdNotAvailable>();
    Platform::Text* titleText = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content = BuildFrame(root, popup, "", kWaitPanelHeight, titleText, close);
    popup.buttonClose = close;
    popup.txtTitle = titleText;
    RectTransform& message = PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtMessage"),
                                          0.0f, kMessageTop, kPanelWidth - 140.0f, 110.0f);
    popup.txtMessage = AddText(message, "", FontWeight::Medium, kMessageSize, kMessageText);
    popup.txtCountdown =
        AddOutlinedText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtCountdown"),
                                     0.0f, kMessageTop + 130.0f, kPanelWidth - 140.0f, 150.0f),
                        "", FontWeight::Black, kCountdownSize, 4.0f, kTitleYellow);

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonYes =
        AddButton(content.gameObject(), "buttonYes", "YES", kSelectionBlue, rect, label);
    PlaceBottom(*rect, -kPairButtonOffset, kPairButtonWidth);
    popup.buttonNo =
        AddButton(content.gameObject(), "buttonNo", "NO", kSecondaryButton, rect, label);
    PlaceBottom(*rect, kPairButtonOffset, kPairButtonWidth);
    popup.buttonConfirm =
        AddButton(content.gameObject(), "buttonConfirm", "OKAY", kSelectionBlue, rect, label);
    PlaceBottom(*rect, 0.0f, kWideButtonWidth);
}

// No scaler: the flight's start comes in screen pixels, and so do the canvas's world units.
void BuildCoinCollectAnimation(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    auto& animation = root.AddComponent<Ondel::CoinCollectAnimation>();
    RectTransform& container =
        PlaceCentered(Platform::AddUIChild(root, "coinsContainer"), {}, {kCoinSize, kCoinSize});
    animation.coinsContainer = &container.transform();
    for (int index = 0; index < kFlyingCoins; ++index) {
        RectTransform& coin = PlaceCentered(
            Platform::AddUIChild(container.gameObject(), "coin" + std::to_string(index)), {},
            {kCoinSize, kCoinSize});
        AddImage(coin, kTitleYellow, Sprite::Circle("coin"));
        RectTransform& rim = FillParent(Platform::AddUIChild(coin.gameObject(), "rim"), 14.0f);
        AddImage(rim, kCoinRim, Sprite::Circle("coin"));
    }
}

template <class T>
void BuildCommonMessage(GameObject& root) {
    auto& popup = root.AddComponent<T>();
    Platform::Text* titleText = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content = BuildFrame(root, popup, "", kMessagePanelHeight, titleText, close);
    popup.txtTitle = titleText;
    popup.buttonClose = close;
    popup.txtMessage = AddMessageText(content, kMessagePanelHeight);

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonYes =
        AddButton(content.gameObject(), "buttonYes", "YES", kSelectionBlue, rect, label);
    PlaceBottom(*rect, -kPairButtonOffset, kPairButtonWidth);
    popup.txtYes = label;
    popup.buttonNo =
        AddButton(content.gameObject(), "buttonNo", "NO", kSecondaryButton, rect, label);
    PlaceBottom(*rect, kPairButtonOffset, kPairButtonWidth);
    popup.txtNo = label;
    popup.buttonConfirm =
        AddButton(content.gameObject(), "buttonConfirm", "OKAY", kSelectionBlue, rect, label);
    PlaceBottom(*rect, 0.0f, kWideButtonWidth);
    popup.txtConfirm = label;
}

void BuildBlackOverlay(Platform::Scene& scene) {
    GameObject& root = scene.CreateGameObject("TopMostBlackOverlay");
    AddPopupCanvas(root);
    auto& overlay = root.AddComponent<Ondel::TopMostBlackOverlay>();
    RectTransform& image = FillParent(Platform::AddUIChild(root, "_image"));
    overlay._image = AddImage(image, Color::Black());
    image.gameObject().SetActive(false);
}

constexpr const char* kConsentMessage =
    "We use data to show adverts and improve the game. Read our policy and terms, then agree.";
constexpr const char* kTrackingMessage =
    "Next, your device may ask whether this app can track you. Allowing it keeps adverts "
    "relevant to you.";

// Neither consent popup may be dismissed without an answer.
RectTransform& BuildAnswerFrame(GameObject& root, Ondel::PopupBaseClass& popup,
                                const std::string& title, const std::string& message,
                                int buttonRows) {
    Platform::Text* titleText = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content = BuildFrame(root, popup, title, kMessagePanelHeight, titleText, close);
    close->gameObject().SetActive(false);
    const float rowsAbove = static_cast<float>(buttonRows - 1) * (kButtonHeight + kButtonBottomGap);
    AddMessageText(content, kMessagePanelHeight - rowsAbove).text = message;
    return content;
}

void BuildPreAttPopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::PreATTPopup>();
    RectTransform& content = BuildAnswerFrame(root, popup, "Stay Relevant", kTrackingMessage, 1);
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.btnNext = AddButton(content.gameObject(), "btnNext", "NEXT", kSelectionBlue, rect, label);
    PlaceBottom(*rect, 0.0f, kWideButtonWidth);
}

void BuildConsentPopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::ConsentSettingsPopup>();
    popup.preAttPopup = {BuildPreAttPopup};
    RectTransform& content = BuildAnswerFrame(root, popup, "Your Privacy", kConsentMessage, 2);
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.btnPrivacyPolicy = AddButton(content.gameObject(), "btnPrivacyPolicy", "PRIVACY",
                                       kSecondaryButton, rect, label);
    PlaceBottom(*rect, -kPairButtonOffset, kPairButtonWidth);
    rect->SetAnchoredPosition({-kPairButtonOffset, kButtonBottomGap + kButtonHeight + kButtonBottomGap / 2.0f});
    popup.btnTermNSerives = AddButton(content.gameObject(), "btnTermNSerives", "TERMS",
                                      kSecondaryButton, rect, label);
    PlaceBottom(*rect, kPairButtonOffset, kPairButtonWidth);
    rect->SetAnchoredPosition({kPairButtonOffset, kButtonBottomGap + kButtonHeight + kButtonBottomGap / 2.0f});
    popup.btnIAgree =
        AddButton(content.gameObject(), "btnIAgree", "I AGREE", kSelectionBlue, rect, label);
    PlaceBottom(*rect, 0.0f, kWideButtonWidth);
}

}  // namespace

Ondel::PopupTemplate<Ondel::ConsentSettingsPopup> ConsentPopupTemplate() {
    return {BuildConsentPopup};
}

Ondel::TemplateContainer BuildPopupTemplates() {
    Ondel::TemplateContainer container;
    container.adNotAvailablePopup = {BuildAdNotAvailable};
    container.languageSelectionPopup = LanguagePopupTemplate();
    container.settingsScreen = ClosableTemplate<Ondel::SettingsScreen>("Settings");
    container.shopPopup = ShopPopupTemplate();
    container.commonMessage = {BuildCommonMessage<Ondel::CommonMessagePopup>};
    container.commonPurchaseSuccessPopup = {BuildCommonMessage<Ondel::CommonPurchaseSuccessPopup>};
    container.collectRewardAnimationObj = {BuildCoinCollectAnimation};
    container.dailyRewardPopup = DailyRewardsPopupTemplate();
    container.rateUsPopup = ClosableTemplate<Ondel::RateUsPopup>("Rate Us");
    container.newUpdatePopup = ClosableTemplate<Ondel::NewUpdate>("New Update");
    container.videoNotFoundPopup = ClosableTemplate<Ondel::VideoNotFoundPopup>("Video Not Found");
    container.supportPopup = ClosableTemplate<Ondel::SupportPopup>("Support");
    container.noInternetPopup = ClosableTemplate<Ondel::NoInternetPopup>("No Internet");
    container.quitGamePopup = ClosableTemplate<Ondel::QuitGamePopup>("Quit Game");
    container.accountDeleted = ClosableTemplate<Ondel::AccountDeleted>("Account Deleted");
    return container;
}

void BuildUIFramework(Platform::Scene& scene) {
    auto& controller = scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
    controller.templatesContainer = BuildPopupTemplates();
    scene.CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
    BuildBlackOverlay(scene);
    BuildStoreFramework(scene);
}

}  // namespace App
