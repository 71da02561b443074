#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Brolt {

/// One core upgrade's button on the home panel: the level now and next, the price, the hint
/// shown before the first upgrade and the advert icon offered when the coins are short. The
/// home panel fills it every frame and handles its press.
class UpgradeButton : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Button> btn;
    Platform::Handle<Platform::Text> currentText;
    Platform::Handle<Platform::Text> upgradeText;
    Platform::Handle<Platform::Text> upgradePriceText;
    Platform::Handle<Platform::GameObject> upgradeButtonIntro;
    Platform::Handle<Platform::Image> adIconImg;

    Platform::Button* UpgradeBtn() const { return btn.Get(); }
    Platform::Text* CurrentText() const { return currentText.Get(); }
    Platform::Text* UpgradeText() const { return upgradeText.Get(); }
    Platform::Text* UpgradePriceText() const { return upgradePriceText.Get(); }

    /// Shows or hides the whole button.
    void EnableButton(bool isShown);
    /// Shows or hides the advert icon, and turns the price red while it shows.
    void EnableAdIcon(bool isShown);
    void UpdatePriceTextColor(bool isPriceInsufficient);
    void EnableUpgradeButtonIntro(bool isShown);
};

}  // namespace Brolt
