/*
 * Builds the object trees of two popups and hands them out as templates: the two public functions
 * return builder functions, and all the building happens in those. Each builder adds the popup
 * component to the root, lets BuildPopupFrame make the panel and content area, then fills that
 * area and stores the parts the component needs in its fields. Anything placed on the panel hangs
 * under the content object that BuildPopupFrame returns, so the frame has to come first.
 */
#include "app/scenes/account_templates.h"

#include "app/scenes/popup_frame.h"
#include "app/scenes/ui_kit.h"
#include "framework/localization/localized_text_script.h"
#include "game/core/game_events.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace App {
namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Sprite;

constexpr float kDeletePanelHeight = 1360.0f;
// Leaves 50 units free on each side of the panel, since the texts are centred on it.
constexpr float kTextWidth = kPopupPanelWidth - 100.0f;
constexpr float kUserIdTop = 190.0f;
constexpr float kUserIdHeight = 70.0f;
constexpr float kUserIdSize = 36.0f;
// 190 + 70 + 20 = 280, so the warning starts 20 units below the id line and moves with it.
constexpr float kWarningTop = kUserIdTop + kUserIdHeight + 20.0f;
constexpr float kWarningSize = 38.0f;
constexpr float kBoxSize = 130.0f;
constexpr float kBoxCorner = 0.25f;
// The box spans -365 to -235 and the agree button -170 to 390; with the 6-unit rim starting at
// -176, 59 units stay free between them. Check these spans again when changing a width or centre
// of the row.
constexpr float kBoxCenterX = -300.0f;
constexpr float kAgreeWidth = 560.0f;
constexpr float kAgreeCenterX = 110.0f;
constexpr float kAgreeRimWidth = 6.0f;
constexpr float kAgreeRimCorner = 0.32f;
constexpr float kDeletedPanelHeight = 760.0f;
// Smaller than the frame's: "Supprimer le compte" and "Account eliminato" stay on one line.
constexpr float kAccountTitleSize = 56.0f;

void BuildDeleteAccountPopup(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::DeleteAccountPopup>();
    // The component gets its two outcome events as function pointers, so the framework class need
    // not name the game's event catalogue.
    popup.sendDeleteDataSuccess = &Brolt::GameEvents::DeleteData::TriggerEvent_DeleteDataSuccess;
    popup.sendDeleteDataFailed = &Brolt::GameEvents::DeleteData::TriggerEvent_DeleteDataFailed;
    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    // BuildPopupFrame fills title and close through its last two arguments; both are null until it
    // returns.
    RectTransform& content =
        BuildPopupFrame(root, popup, "settings_delete_account", kDeletePanelHeight, title, close);
    title->fontSize = kAccountTitleSize;
    popup.btnClose = close;

    Platform::Text& userId =
        AddText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtUserId"), 0.0f,
                             kUserIdTop, kTextWidth, kUserIdHeight),
                "", FontWeight::Medium, kUserIdSize, kSoftText);
    // An id is shown as it is, never read as markup.
    userId.richText = false;
    popup.txtUserId = userId;

    // What is left of the panel after the space above the text, the button and two bottom gaps,
    // plus 30 units that reach into the upper gap: 1360 - 280 + 30 = 1110, less the button height
    // and both gaps.
    const float warningHeight = kDeletePanelHeight - kWarningTop - kPopupButtonHeight -
                                2.0f * kPopupButtonBottomGap + 30.0f;
    popup.txtWarning =
        AddText(PlaceFromTop(Platform::AddUIChild(content.gameObject(), "txtWarning"), 0.0f,
                             kWarningTop, kTextWidth, warningHeight),
                "", FontWeight::Medium, kWarningSize, Color::White());

    RectTransform& box = Platform::AddUIChild(content.gameObject(), "toggle");
    // Anchor and pivot both sit at the bottom centre, so the y position below is the height of the
    // box's lower edge above the panel's bottom.
    box.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    box.SetPivot({0.5f, 0.0f});
    box.SetSizeDelta({kBoxSize, kBoxSize});
    // Half the height difference lifts the box until its middle is level with the button's; a
    // button 150 high would raise it by 10.
    box.SetAnchoredPosition(
        {kBoxCenterX, kPopupButtonBottomGap + (kPopupButtonHeight - kBoxSize) / 2});
    auto& toggle = box.gameObject().AddComponent<Platform::Toggle>();
    toggle.targetGraphic = AddImage(box, kDeepPurple, Sprite::RoundedRect(kBoxCorner));
    AddPicture(FillParent(Platform::AddUIChild(box.gameObject(), "Frame"), 6.0f), kMutedViolet,
               Sprite::RoundedRect(kBoxCorner));
    // The toggle's graphic is the tick alone, while the box picture is its target graphic, so the
    // square and its frame are separate from the mark that shows the state.
    toggle.graphic =
        AddPicture(FillParent(Platform::AddUIChild(box.gameObject(), "Checkmark"), 18.0f),
                   Color::White(), Sprite::Emoji(U'\u2705'));
    popup.toggle = toggle;

    // The unticked colour is the panel's own: a rim keeps the button in sight.
    RectTransform& rim = Platform::AddUIChild(content.gameObject(), "btnIAgreeRim");
    PlaceAtPopupBottom(rim, kAgreeCenterX, kAgreeWidth + 2.0f * kAgreeRimWidth);
    // Replaces the plain button size with one 12 units larger both ways; the position then drops
    // by 6, which leaves an even 6-unit edge around the button.
    rim.SetSizeDelta(
        {kAgreeWidth + 2.0f * kAgreeRimWidth, kPopupButtonHeight + 2.0f * kAgreeRimWidth});
    rim.SetAnchoredPosition({kAgreeCenterX, kPopupButtonBottomGap - kAgreeRimWidth});
    AddPicture(rim, kAvailableViolet, Sprite::RoundedRect(kAgreeRimCorner));

    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    // Starts in the unticked colour, matching a box that nobody has ticked yet.
    popup.btnIAgree = AddPopupButton(content.gameObject(), "btnIAgree", "button_i_agree",
                                     Ondel::DeleteAccountPopup::kAgreeUncheckedColour, rect, label);
    PlaceAtPopupBottom(*rect, kAgreeCenterX, kAgreeWidth);
}

void BuildAccountDeleted(GameObject& root) {
    auto& popup = root.AddComponent<Ondel::AccountDeleted>();
    Platform::Text* title = nullptr;
    Platform::Button* close = nullptr;
    RectTransform& content =
        BuildPopupFrame(root, popup, "account_deleted_title", kDeletedPanelHeight, title, close);
    title->fontSize = kAccountTitleSize;
    // The only way on is the restart.
    close->gameObject().SetActive(false);
    Norvik::Localization::LocalizeLabel(AddPopupMessageText(content, kDeletedPanelHeight),
                                        "account_deleted_message",
                                        Norvik::Localization::FontType::Medium);
    RectTransform* rect = nullptr;
    Platform::Text* label = nullptr;
    // AddPopupButton hands back the rect and label through its last arguments; the rect is needed
    // for placing the button, the label is not used here.
    popup.btnClose = AddPopupButton(content.gameObject(), "btnClose", "button_okay", kSelectionBlue,
                                    rect, label);
    PlaceAtPopupBottom(*rect, 0.0f, kPopupWideButtonWidth);
}

}  // namespace

Ondel::PopupTemplate<Ondel::DeleteAccountPopup> DeleteAccountPopupTemplate() {
    return {BuildDeleteAccountPopup};
}

Ondel::PopupTemplate<Ondel::AccountDeleted> AccountDeletedTemplate() {
    return {BuildAccountDeleted};
}

}  // namespace App
