#pragma once

#include "framework/base/mono_parent.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

namespace Ondel {

/// The framework's top bar: the balance, and the shop (plus), settings and achievements buttons.
class TopBar : public MonoParent {
public:
    Platform::Handle<Platform::Button> settingsButton;
    Platform::Handle<Platform::Button> plusButton;
    Platform::Handle<Platform::Button> achievementBtn;
    Platform::Handle<Platform::Image> imgAchivement;
    Platform::Sprite spGameCenter;
    Platform::Sprite spGameServices;

    /// Each button that exists is switched on or off.
    void DisplayButtons(bool isPlus, bool isSettings, bool isAchivements);
    void ShowPlusButton();
    void HidePlusButton();

    void OnClickedShopButton();
    void OnClickedSettingsButton();
    /// Online only (otherwise the no-internet popup opens): asks for the achievements screen.
    void OnClickedAchievementButton();

    /// Raised for the achievements screen of the game services.
    static Platform::Event<> achievementsRequested;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;
};

}  // namespace Ondel
