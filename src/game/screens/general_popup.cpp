/*
 * Fills a message popup from a fixed table and puts it away again. Showing a PopupType looks up
 * its row, localises the two keys and, for a row with an icon, also enlarges the panel; the other
 * overload takes finished texts. The size recorded while showing a type is what closing puts back,
 * so those two steps belong together. The close button is wired only while the popup is enabled.
 */
#include "game/screens/general_popup.h"

#include <array>

#include "framework/localization/localization_handler.h"
#include "game/screens/popups.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

constexpr float kIconPanelHeight = 800.0f;

// What each message shows; the keys and icons are the popup's own fields, so the scene may
// change them.
struct PopupContent {
    PopupType type;
    std::string GeneralPopup::*titleKey;
    std::string GeneralPopup::*descKey;
    Platform::Sprite GeneralPopup::*iconSprite;  // null: no icon, size unchanged
};

// Rows are found by their type, so their order doesn't matter. An enumerator without a row here
// gets the placeholder texts.
constexpr std::array kContents{
    PopupContent{PopupType::Support, &GeneralPopup::supportTitle_Key,
                 &GeneralPopup::supportDesc_Key, nullptr},
    PopupContent{PopupType::PurchaseFalied, &GeneralPopup::purchaseFailedTitle_Key,
                 &GeneralPopup::purchaseFailedDesc_Key, nullptr},
    PopupContent{PopupType::NoInternet, &GeneralPopup::noInternetTitle_Key,
                 &GeneralPopup::noInternetDesc_Key, &GeneralPopup::noInternetIcon},
    PopupContent{PopupType::NoVideoFound, &GeneralPopup::noVideoFoundTitle_Key,
                 &GeneralPopup::noVideoFoundDesc_Key, &GeneralPopup::noVideoFoundIcon},
};

const PopupContent* ContentOf(PopupType type) {
    for (const PopupContent& content : kContents) {
        if (content.type == type) return &content;
    }
    return nullptr;
}

}  // namespace

void GeneralPopup::OnEnable() {
    // Removing before adding keeps a single registration however often the popup is enabled, so
    // one click closes once.
    if (closeButton) {
        closeButton->onClick.Remove(this, &GeneralPopup::OnClickClose);
        closeButton->onClick.Add(this, &GeneralPopup::OnClickClose);
    }
}

void GeneralPopup::OnDisable() {
    if (closeButton) closeButton->onClick.Remove(this, &GeneralPopup::OnClickClose);
}

void GeneralPopup::ShowPopup(PopupType type) {
    // Hidden for every type first, so a message without an icon doesn't keep the one an earlier
    // message showed.
    if (icon) icon->gameObject().SetActive(false);
    // Read before the height changes below, because OnClickClose restores exactly this value.
    if (popupParent) initialRect = popupParent->SizeDelta();

    const PopupContent* content = ContentOf(type);
    if (content == nullptr) {
        SetTexts("Title", "Description");
        return;
    }
    SetTexts(Norvik::Localization::LocalizationHandler::GetLocalizedString(this->*content->titleKey),
             Norvik::Localization::LocalizationHandler::GetLocalizedString(this->*content->descKey));
    if (content->iconSprite == nullptr) return;
    if (icon) {
        icon->sprite = this->*content->iconSprite;
        icon->gameObject().SetActive(true);
    }
    // The width is kept: a panel of 600 by 500 becomes 600 by 800.
    if (popupParent) popupParent->SetSizeDelta({initialRect.x, kIconPanelHeight});
}

void GeneralPopup::ShowPopup(const std::string& title, const std::string& message) {
    SetTexts(title, message);
}

void GeneralPopup::OnClickClose() {
    if (popupParent) popupParent->SetSizeDelta(initialRect);
    Platform::GameObject* parent = gameObject().Parent();
    // Only the direct parent is checked. A popup held by Popups is kept for reuse, which is why
    // its size is restored first.
    if (parent != nullptr && parent->GetComponent<Popups>() != nullptr) {
        gameObject().SetActive(false);
    } else {
        Platform::Destroy(gameObject());
    }
}

void GeneralPopup::SetTexts(const std::string& title, const std::string& message) {
    if (titleText) titleText->text = title;
    if (descText) descText->text = message;
}

}  // namespace Brolt
