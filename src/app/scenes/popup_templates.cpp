#include "app/scenes/popup_templates.h"

#include <string>
#include <string_view>

#include "app/scenes/account_templates.h"
#include "app/scenes/daily_rewards_template.h"
#include "app/scenes/language_popup_template.h"
#include "app/scenes/message_popup_templates.h"
#include "app/scenes/popup_frame.h"
#include "app/scenes/settings_template.h"
#include "app/scenes/store_templates.h"
#include "app/scenes/ui_kit.h"
#include "framework/base/coin_collect_animation.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/top_most_black_overlay.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/language_select_popup.h"
#include "framework/localization/localized_text_script.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/monetization/shop_popup.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/settings_screen.h"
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

constexpr float kPlainPanelHeight = 460.0f;
constexpr float kMessagePanelHeight = 860.0f;
constexpr float kCoinSize = 72.0f;
constexpr int kFlyingCoins = 10;
constexpr Color kCoinRim = Color::FromBytes(240, 170, 30);

template <class T>
Ondel::PopupTemplate<T> ClosableTemplate(std::string title) {
    return {[title](GameObject& root) {
        auto& popup = root.AddComponent<T>();
        Platform::Text* titleText = nullptr;
        Platform::Button* close = nullptr;
        BuildPopupFrame(root, popup, title, kPlainPanelHeight, titleText, close);
        popup.buttonClose = close;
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
    RectTransform& content = BuildPopupFrame(root, popup, "", kWaitPanelHeight, titleText, close);
    popup.buttonClose = close;
    popup.txtTitle = titleText;
    RectTransform& message =
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtMessage"), 0.0f,
                     kPopupMessageTop, kPopupPanelWidth - 140.0f, 110.0f);
    popup.txtMessage =
        AddText(message, "", FontWeight::Medium, kPopupMessageSize, kPopupMessageText);
    popup.txtCountdown = AddOutlinedText(
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtCountdown"), 0.0f,
                     kPopupMessageTop + 130.0f, kPopupPanelWidth - 140.0f, 150.0f),
        "", FontWeight::Black, kCountdownSize, 4.0f, kTitleYellow);

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonYes = AddPopupButton(content.gameObject(), "buttonYes", "button_yes",
                                     kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, -kPopupPairButtonOffset, kPopupPairButtonWidth);
    popup.buttonNo = AddPopupButton(content.gameObject(), "buttonNo", "button_no",
                                    kPopupSecondaryButton, rect, label);
    PlaceAtPopupBottom(*rect, kPopupPairButtonOffset, kPopupPairButtonWidth);
    popup.buttonConfirm = AddPopupButton(content.gameObject(), "buttonConfirm", "button_okay",
                                         kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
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
    RectTransform& content =
        BuildPopupFrame(root, popup, "", kMessagePanelHeight, titleText, close);
    popup.txtTitle = titleText;
    popup.buttonClose = close;
    popup.txtMessage = AddPopupMessageText(content, kMessagePanelHeight);

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonYes = AddPopupButton(content.gameObject(), "buttonYes", "button_yes",
                                     kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, -kPopupPairButtonOffset, kPopupPairButtonWidth);
    popup.txtYes = label;
    popup.buttonNo = AddPopupButton(content.gameObject(), "buttonNo", "button_no",
                                    kPopupSecondaryButton, rect, label);
    PlaceAtPopupBottom(*rect, kPopupPairButtonOffset, kPopupPairButtonWidth);
    popup.txtNo = label;
    popup.buttonConfirm =
        AddPopupButton(content.gameObject(), "buttonConfirm", "", kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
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

// Neither consent popup may be dismissed without an answer. Each row of buttons above the
// bottom one makes the panel taller, so the message keeps its room.
RectTransform& BuildAnswerFrame(GameObject& root, Ondel::PopupBaseClass& popup,
                                std::string_view titleKey, std::string_view messageKey,
                                int buttonRows) {
    const float rowsAbove =
        static_cast<float>(buttonRows - 1) * (kPopupButtonHeight + kPopupButtonBottomGap);
    Platform::Text* titleText = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content =
        BuildPopupFrame(root, popup, titleKey, kMessagePanelHeight + rowsAbove, titleText, close);
    close->gameObject().SetActive(false);
    Norvik::Localization::LocalizeLabel(AddPopupMessageText(content, kMessagePanelHeight),
                                        messageKey, Norvik::Localization::FontType::Medium);
    return content;
}

void BuildPreAttPopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::PreATTPopup>();
    RectTransform& content = BuildAnswerFrame(root, popup, "att_title", "att_message", 1);
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.btnNext =
        AddPopupButton(content.gameObject(), "btnNext", "button_next", kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
}

void BuildConsentPopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::ConsentSettingsPopup>();
    popup.preAttPopup = PreAttPopupTemplate();
    RectTransform& content = BuildAnswerFrame(root, popup, "consent_title", "consent_message", 2);
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.btnPrivacyPolicy = AddPopupButton(content.gameObject(), "btnPrivacyPolicy",
                                            "button_privacy", kPopupSecondaryButton, rect, label);
    PlaceAtPopupBottom(*rect, -kPopupPairButtonOffset, kPopupPairButtonWidth);
    rect->SetAnchoredPosition({-kPopupPairButtonOffset, kPopupButtonBottomGap + kPopupButtonHeight +
                                                            kPopupButtonBottomGap / 2.0f});
    popup.btnTermNSerives = AddPopupButton(content.gameObject(), "btnTermNSerives", "button_terms",
                                           kPopupSecondaryButton, rect, label);
    PlaceAtPopupBottom(*rect, kPopupPairButtonOffset, kPopupPairButtonWidth);
    rect->SetAnchoredPosition({kPopupPairButtonOffset, kPopupButtonBottomGap + kPopupButtonHeight +
                                                           kPopupButtonBottomGap / 2.0f});
    popup.btnIAgree = AddPopupButton(content.gameObject(), "btnIAgree", "button_i_agree",
                                     kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
}

}  // namespace

Ondel::PopupTemplate<Ondel::PreATTPopup> PreAttPopupTemplate() { return {BuildPreAttPopup}; }

Ondel::PopupTemplate<Ondel::ConsentSettingsPopup> ConsentPopupTemplate() {
    return {BuildConsentPopup};
}

Ondel::TemplateContainer BuildPopupTemplates() {
    Ondel::TemplateContainer container;
    container.adNotAvailablePopup = {BuildAdNotAvailable};
    container.languageSelectionPopup = LanguagePopupTemplate();
    container.settingsScreen = SettingsScreenTemplate();
    container.shopPopup = ShopPopupTemplate();
    container.commonMessage = {BuildCommonMessage<Ondel::CommonMessagePopup>};
    container.commonPurchaseSuccessPopup = {BuildCommonMessage<Ondel::CommonPurchaseSuccessPopup>};
    container.collectRewardAnimationObj = {BuildCoinCollectAnimation};
    container.dailyRewardPopup = DailyRewardsPopupTemplate();
    container.rateUsPopup = RateUsPopupTemplate();
    container.newUpdatePopup = NewUpdatePopupTemplate();
    container.videoNotFoundPopup =
        ClosableTemplate<Ondel::VideoNotFoundPopup>("video_not_found_title");
    container.supportPopup = SupportPopupTemplate();
    container.noInternetPopup = NoInternetPopupTemplate();
    container.quitGamePopup = QuitGamePopupTemplate();
    container.accountDeleted = AccountDeletedTemplate();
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
