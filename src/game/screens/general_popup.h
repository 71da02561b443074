#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Brolt {

enum class PopupType { Support = 0, PurchaseFalied = 1, NoInternet = 2, NoVideoFound = 3 };

/// The game scene's message popup: a title, a text and, for the no-internet and no-video
/// messages, an icon on a taller panel. Callers switch it on, then call ShowPopup.
class GeneralPopup : public Platform::Behaviour {
public:
    Platform::Handle<Platform::RectTransform> popupParent;
    Platform::Handle<Platform::Text> titleText;
    Platform::Handle<Platform::Text> descText;
    Platform::Handle<Platform::Image> icon;
    Platform::Handle<Platform::Button> closeButton;
    Platform::Sprite noInternetIcon;
    Platform::Sprite noVideoFoundIcon;
    /// The panel's size when the last ShowPopup(type) began, before an icon enlarged it.
    Platform::Vector2 initialRect;

    std::string NO_COINS = "Not Enough Coins!";
    std::string NO_HEARTS = "Not Enough Hearts!";
    std::string NO_GEMS = "Not Enough Gems!";
    std::string noInternetTitle_Key = "no_internet_1";
    std::string noInternetDesc_Key = "no_internet_2";
    std::string noVideoFoundTitle_Key = "no_videos_found";
    std::string noVideoFoundDesc_Key = "no_video_at_moment";
    std::string supportTitle_Key = "support_1";
    std::string supportDesc_Key = "txt_support_msg";
    std::string purchaseFailedTitle_Key = "opps_1";
    std::string purchaseFailedDesc_Key = "no_internet_2";

    /// Fills the popup for `type`; a value outside the enumeration shows "Title" and
    /// "Description".
    void ShowPopup(PopupType type);
    void ShowPopup(const std::string& title, const std::string& message);
    /// Restores the panel's size; a popup under the Popups registry is switched off, any other
    /// copy destroyed.
    void OnClickClose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTexts(const std::string& title, const std::string& message);
};

}  // namespace Brolt
