#include "app/scenes/popup_frame.h"

#include "framework/base/popup_base_class.h"
#include "framework/localization/localized_text_script.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Norvik::Localization::FontType;
using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.0f};  // the show animation fades it to 0.8
constexpr Color kPanelEdge = kAvailableViolet;
constexpr float kPanelCorner = 0.08f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kButtonCorner = 0.3f;
constexpr float kTitleTop = 56.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kTitleSize = 76.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 34.0f;
constexpr float kButtonLabelSize = 54.0f;
// Long titles and messages in some languages shrink rather than overflow the panel.
constexpr float kSmallestTitleSize = 48.0f;
constexpr float kSmallestMessageSize = 32.0f;
constexpr float kSmallestButtonLabelSize = 36.0f;

}  // namespace

void AddPopupCanvas(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
}

Platform::Button& AddPopupButton(GameObject& parent, const char* name, std::string_view labelKey,
                                 Color color, RectTransform*& placed, Platform::Text*& labelText) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    auto& button = rect.gameObject().AddComponent<Platform::Button>();
    labelText = &AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")), "",
                         FontWeight::Bold, kButtonLabelSize);
    labelText->shadow = true;
    labelText->resizeTextForBestFit = true;
    labelText->resizeTextMinSize = kSmallestButtonLabelSize;
    if (!labelKey.empty())
        Norvik::Localization::LocalizeLabel(*labelText, labelKey, FontType::Bold);
    placed = &rect;
    return button;
}

RectTransform& BuildPopupFrame(GameObject& root, Ondel::PopupBaseClass& popup,
                               std::string_view titleKey, float panelHeight,
                               Platform::Text*& titleText, Platform::Button*& closeButton) {
    AddPopupCanvas(root);
    RectTransform& background = FillParent(Platform::AddUIChild(root, "imgBG"));
    popup.imgBG = AddImage(background, kDimColor);

    RectTransform& content =
        PlaceCentered(Platform::AddUIChild(root, "content"), {}, {kPopupPanelWidth, panelHeight});
    AddImage(content, kPanelEdge, Sprite::RoundedRect(kPanelCorner));
    popup.content = content;
    RectTransform& panel =
        FillParent(Platform::AddUIChild(content.gameObject(), "Panel"), kPanelEdgeWidth);
    AddPicture(panel, kDarkPurple, Sprite::RoundedRect(kPanelCorner));

    titleText = &AddOutlinedText(
        PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtTitle"), 0.0f, kTitleTop,
                     kPopupPanelWidth - 2.0f * (kCloseSize + kCloseInset), kTitleHeight),
        "", FontWeight::Black, kTitleSize, 4.0f, kTitleYellow);
    titleText->resizeTextForBestFit = true;
    titleText->resizeTextMinSize = kSmallestTitleSize;
    if (!titleKey.empty())
        Norvik::Localization::LocalizeLabel(*titleText, titleKey, FontType::Black);

    RectTransform* closeRect = nullptr;
    Platform::Text* closeLabel = nullptr;
    closeButton = &AddPopupButton(content.gameObject(), "buttonClose", "", kPopupSecondaryButton,
                                  closeRect, closeLabel);
    closeLabel->text.assign(1, 'X');  // a literal here trips a false -Wrestrict in GCC 12
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetSizeDelta({kCloseSize, kCloseSize});
    closeRect->SetAnchoredPosition({-kCloseInset, -kCloseInset});
    return content;
}

void PlaceAtPopupBottom(RectTransform& rect, float centerX, float width) {
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({width, kPopupButtonHeight});
    rect.SetAnchoredPosition({centerX, kPopupButtonBottomGap});
}

Platform::Text& AddPopupMessageText(RectTransform& content, float panelHeight) {
    Platform::Text& text = AddText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtMessage"), 0.0f,
                                kPopupMessageTop, kPopupPanelWidth - 140.0f,
                                panelHeight - kPopupMessageTop - kPopupButtonHeight -
                                    2.0f * kPopupButtonBottomGap),
                   "", FontWeight::Medium, kPopupMessageSize, kPopupMessageText);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = kSmallestMessageSize;
    return text;
}

}  // namespace App
