#include "app/scenes/language_popup_template.h"

#include <string>
#include <vector>

#include "app/scenes/ui_kit.h"
#include "framework/localization/localized_text_script.h"
#include "game/core/game_events.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace App {
namespace {

using Norvik::Localization::FontType;
using Norvik::Localization::LanguageType;
using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.0f};  // the show animation fades it to 0.8
constexpr float kPanelWidth = 920.0f;
constexpr float kPanelCorner = 0.06f;
constexpr float kPanelEdgeWidth = 8.0f;
constexpr float kTitleTop = 56.0f;
constexpr float kTitleHeight = 120.0f;
constexpr float kTitleSize = 76.0f;
constexpr float kCloseSize = 110.0f;
constexpr float kCloseInset = 34.0f;
constexpr float kListTop = 210.0f;
constexpr float kListInset = 90.0f;
constexpr float kRowHeight = 112.0f;
constexpr float kRowSpacing = 18.0f;
constexpr float kRowLabelSize = 52.0f;
constexpr float kIconSize = 56.0f;
constexpr float kIconInset = 36.0f;
constexpr float kButtonHeight = 150.0f;
constexpr float kButtonWidth = 520.0f;
constexpr float kButtonBottomGap = 70.0f;
constexpr float kButtonLabelSize = 54.0f;
constexpr float kButtonCorner = 0.3f;
constexpr float kListButtonGap = 60.0f;

Ondel::LanguageUIData Entry(LanguageType language, const char* label) {
    Ondel::LanguageUIData data;
    data.languageType = language;
    data.label = label;
    data.fontAsset = FontType::Bold;
    return data;
}

// Each named in itself, so a player lost in a foreign language finds their own.
const std::vector<Ondel::LanguageUIData>& Languages() {
    static const std::vector<Ondel::LanguageUIData> languages = {
        Entry(LanguageType::English, "English"),      Entry(LanguageType::Russian, "Русский"),
        Entry(LanguageType::Portuguese, "Português"), Entry(LanguageType::German, "Deutsch"),
        Entry(LanguageType::Italian, "Italiano"),     Entry(LanguageType::Spanish, "Español"),
        Entry(LanguageType::French, "Français"),
    };
    return languages;
}

float ListHeight() {
    const auto rows = static_cast<float>(Languages().size());
    return rows * kRowHeight + (rows - 1.0f) * kRowSpacing;
}

float PanelHeight() {
    return kListTop + ListHeight() + kListButtonGap + kButtonHeight + kButtonBottomGap;
}

// A row: the button in the non-selected tint, the language's name and the tick on the right.
void BuildLanguageRow(GameObject& root) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({0.0f, kRowHeight});
    auto& row = root.AddComponent<Ondel::LanguageButtonUI>();
    row.selectedBtnColor = kSelectionBlue;
    row.nonSelectedBtnColor = kMutedViolet;
    row.selectedSprite = Sprite::RoundedRect(kButtonCorner);
    row.notSelectedSprite = Sprite::RoundedRect(kButtonCorner);
    row.btnImage = AddImage(rect, kMutedViolet, row.notSelectedSprite);
    row.button = root.AddComponent<Platform::Button>();
    Platform::Text& label = AddText(FillParent(Platform::AddUIChild(root, "txtLabel")), "",
                                    FontWeight::Bold, kRowLabelSize);
    label.shadow = true;
    row.txtLabel = label;
    RectTransform& icon =
        AnchorRight(Platform::AddUIChild(root, "selectedIcon"), kIconInset, kIconSize, kIconSize);
    AddPicture(icon, kTitleYellow, Sprite::Circle("selected"));
    AddText(FillParent(Platform::AddUIChild(icon.gameObject(), "Tick")), "✓", FontWeight::Black,
            40.0f, kDarkPurple);
    row.selectedIcon = icon.gameObject();
    icon.gameObject().SetActive(false);
}

Platform::Button& AddButton(GameObject& parent, const char* name, const std::string& text,
                            Color color, RectTransform*& placed, Platform::Text*& label) {
    RectTransform& rect = Platform::AddUIChild(parent, name);
    AddImage(rect, color, Sprite::RoundedRect(kButtonCorner));
    auto& button = rect.gameObject().AddComponent<Platform::Button>();
    label = &AddText(FillParent(Platform::AddUIChild(rect.gameObject(), "Label")), text,
                     FontWeight::Bold, kButtonLabelSize);
    label->shadow = true;
    placed = &rect;
    return button;
}

void BuildLanguagePopup(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    root.AddComponent<Platform::CanvasScaler>().screenMatchMode = Platform::ScreenMatchMode::Expand;
    auto& popup = root.AddComponent<Ondel::LanguageSelectPopup>();
    popup.languages = Languages();
    popup.languageRowTemplate = BuildLanguageRow;
    popup.sendLanguageSelected = [](const std::string& languageName) {
        Brolt::GameEvents::LanguageEvents::TriggerEvent_LanguageSelect(languageName);
    };

    popup.imgBG = AddImage(FillParent(Platform::AddUIChild(root, "imgBG")), kDimColor);
    const float panelHeight = PanelHeight();
    RectTransform& content =
        PlaceCentered(Platform::AddUIChild(root, "content"), {}, {kPanelWidth, panelHeight});
    AddImage(content, kAvailableViolet, Sprite::RoundedRect(kPanelCorner));
    popup.content = content;
    GameObject& panel = content.gameObject();
    AddPicture(FillParent(Platform::AddUIChild(panel, "Panel"), kPanelEdgeWidth), kDarkPurple,
               Sprite::RoundedRect(kPanelCorner));

    Platform::Text& title =
        AddOutlinedText(PlaceFromTop(Platform::AddUIChild(panel, "txtTitle"), 0.0f, kTitleTop,
                                     kPanelWidth - 2.0f * (kCloseSize + kCloseInset), kTitleHeight),
                        "", FontWeight::Black, kTitleSize, 4.0f, kTitleYellow);
    popup.txtElements.emplace_back(
        Norvik::Localization::LocalizeLabel(title, "language_title", FontType::Black));

    RectTransform& list = PlaceFromTop(Platform::AddUIChild(panel, "languageListParent"), 0.0f,
                                       kListTop, kPanelWidth - 2.0f * kListInset, ListHeight());
    list.gameObject().AddComponent<Platform::VerticalLayoutGroup>().spacing = kRowSpacing;
    popup.languageListParent = list.gameObject();
    Platform::Instantiate(BuildLanguageRow, &list.gameObject(), "Language0");

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonConfirm = AddButton(panel, "buttonConfirm", "", kSelectionBlue, rect, label);
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({kButtonWidth, kButtonHeight});
    rect->SetAnchoredPosition({0.0f, kButtonBottomGap});
    popup.txtElements.emplace_back(
        Norvik::Localization::LocalizeLabel(*label, "button_confirm", FontType::Bold));

    popup.buttonClose = AddButton(panel, "buttonClose", "X", kMutedViolet, rect, label);
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    rect->SetSizeDelta({kCloseSize, kCloseSize});
    rect->SetAnchoredPosition({-kCloseInset, -kCloseInset});
}

}  // namespace

Ondel::PopupTemplate<Ondel::LanguageSelectPopup> LanguagePopupTemplate() {
    return {BuildLanguagePopup};
}

}  // namespace App
