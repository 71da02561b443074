#include "app/scenes/debug_panel_template.h"

#include "app/scenes/popup_frame.h"
#include "app/scenes/popup_templates.h"
#include "app/scenes/top_bar_builder.h"
#include "app/scenes/ui_kit.h"
#include "framework/localization/localized_text_script.h"
#include "framework/screens/consent_settings_popup.h"
#include "framework/screens/debug_script_production.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace App {
namespace {

using Norvik::Localization::FontType;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr float kPanelHeight = 1300.0f;
constexpr float kListTop = 210.0f;
constexpr float kListInset = 50.0f;
constexpr float kItemHeight = 140.0f;
constexpr float kItemSpacing = 24.0f;
constexpr float kItemLabelSize = 44.0f;
constexpr float kItemLabelInset = 24.0f;

// A row: the button, its name filled in by the panel.
void BuildItem(GameObject& root) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({0.0f, kItemHeight});
    AddImage(rect, kPopupSecondaryButton, Sprite::RoundedRect(0.3f));
    root.AddComponent<Platform::Button>();
    AddText(FillParent(Platform::AddUIChild(root, "Label"), kItemLabelInset), "", FontWeight::Bold,
            kItemLabelSize)
        .shadow = true;
}

void BuildDebugPanel(GameObject& root) {
    auto& panel = root.AddComponent<Ondel::DebugScriptProduction>();
    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content =
        BuildPopupFrame(root, panel, "debug_title", kPanelHeight, title, close);
    // Continue is the way out.
    close->gameObject().SetActive(false);
    panel.itemTemplate = BuildItem;
    panel.preAttTemplate = PreAttPopupTemplate();

    RectTransform& view = Platform::AddUIChild(content.gameObject(), "scrollRect");
    view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    view.SetOffsetMin({kListInset, kPopupButtonHeight + 2.0f * kPopupButtonBottomGap});
    view.SetOffsetMax({-kListInset, -kListTop});
    auto& scroll = view.gameObject().AddComponent<Platform::ScrollRect>();
    scroll.horizontal = false;
    panel.scrollRect = scroll;

    RectTransform& holder = Platform::AddUIChild(view.gameObject(), "itemHolder");
    holder.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holder.SetPivot({0.5f, 1.0f});
    holder.gameObject().AddComponent<Platform::VerticalLayoutGroup>().spacing = kItemSpacing;
    scroll.content = holder;
    panel.itemHolder = holder.gameObject();

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    panel.btnContinue = AddPopupButton(content.gameObject(), "btnContinue", "button_continue",
                                       kSelectionBlue, rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);

    // Last, so it draws over the dimming.
    panel.topbar = BuildTopBar(root);
}

}  // namespace

Ondel::PopupTemplate<Ondel::DebugScriptProduction> DebugPanelTemplate() {
    return {BuildDebugPanel};
}

}  // namespace App
