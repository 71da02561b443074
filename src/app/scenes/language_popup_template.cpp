/*
 * Assembles the language popup in code: the popup frame, a column of language rows, and the
 * confirm and close buttons. The table of languages drives both the data handed to the popup and
 * the heights of the list and the panel, so one more entry makes the popup taller by itself. The
 * row builder serves twice, as the template the popup keeps and for the one row put in the list at
 * build time. Callers get a template wrapping the build function; the objects come into being when
 * it runs.
 */
#include "app/scenes/language_popup_template.h"

#include <string>
#include <vector>

#include "app/scenes/popup_frame.h"
#include "app/scenes/ui_kit.h"
#include "framework/localization/localized_text_script.h"
#include "game/core/game_events.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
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

constexpr float kListTop = 210.0f;
constexpr float kListInset = 90.0f;
constexpr float kRowHeight = 112.0f;
constexpr float kRowSpacing = 18.0f;
constexpr float kRowLabelSize = 52.0f;
constexpr float kIconSize = 56.0f;
constexpr float kIconInset = 36.0f;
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
    // Built on the first call and shared after that, so the returned reference stays valid while
    // the program runs.
    static const std::vector<Ondel::LanguageUIData> languages = {
        Entry(LanguageType::English, "English"),      Entry(LanguageType::Russian, "Русский"),
        Entry(LanguageType::Portuguese, "Português"), Entry(LanguageType::German, "Deutsch"),
        Entry(LanguageType::Italian, "Italiano"),     Entry(LanguageType::Spanish, "Español"),
        Entry(LanguageType::French, "Français"),
    };
    return languages;
}

// Gaps lie only between rows, hence one fewer than the rows: 7 * 112 + 6 * 18 = 892 units. An
// empty table would give a negative height.
float ListHeight() {
    const auto rows = static_cast<float>(Languages().size());
    return rows * kRowHeight + (rows - 1.0f) * kRowSpacing;
}

// Stacks the parts from the top edge down: 210 to the list, 892 of list and a gap of 60 make 1162,
// then the button and the space under it. The list is placed with the same kListTop and
// ListHeight(), which keeps the two in step.
float PanelHeight() {
    return kListTop + ListHeight() + kListButtonGap + kPopupButtonHeight + kPopupButtonBottomGap;
}

// A row: the button in the non-selected tint, the language's name and the tick on the right.
void BuildLanguageRow(GameObject& root) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    // Only the height is fixed here; the row states no width of its own.
    rect.SetSizeDelta({0.0f, kRowHeight});
    auto& row = root.AddComponent<Ondel::LanguageButtonUI>();
    row.selectedBtnColor = kSelectionBlue;
    row.nonSelectedBtnColor = kMutedViolet;
    row.selectedSprite = Sprite::RoundedRect(kButtonCorner);
    row.notSelectedSprite = Sprite::RoundedRect(kButtonCorner);
    // Starts in the tint and sprite of the non-selected state, so a fresh row already looks
    // unselected.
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
    // The tick is a child of the icon, so this hides both.
    icon.gameObject().SetActive(false);
}

void BuildLanguagePopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::LanguageSelectPopup>();
    popup.languages = Languages();
    popup.languageRowTemplate = BuildLanguageRow;
    popup.sendLanguageSelected = [](const std::string& languageName) {
        Brolt::GameEvents::LanguageEvents::TriggerEvent_LanguageSelect(languageName);
    };

    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    // Fills title and close through its reference parameters; both are used below, so this call
    // has to come first.
    RectTransform& content = BuildPopupFrame(root, popup, "", PanelHeight(), title, close);
    popup.buttonClose = close;
    // The title was created with empty text: its words come from the key.
    popup.txtElements.emplace_back(
        Norvik::Localization::LocalizeLabel(*title, "language_title", FontType::Black));
    GameObject& panel = content.gameObject();

    RectTransform& list =
        PlaceFromTop(Platform::AddUIChild(panel, "languageListParent"), 0.0f, kListTop,
                     kPopupPanelWidth - 2.0f * kListInset, ListHeight());
    list.gameObject().AddComponent<Platform::VerticalLayoutGroup>().spacing = kRowSpacing;
    popup.languageListParent = list.gameObject();
    Platform::Instantiate(BuildLanguageRow, &list.gameObject(), "Language0");

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    popup.buttonConfirm = AddPopupButton(panel, "buttonConfirm", "", kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
    popup.txtElements.emplace_back(
        Norvik::Localization::LocalizeLabel(*label, "button_confirm", FontType::Bold));
}

}  // namespace

Ondel::PopupTemplate<Ondel::LanguageSelectPopup> LanguagePopupTemplate() {
    return {BuildLanguagePopup};
}

}  // namespace App
