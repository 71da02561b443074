#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Brolt {

class CoreUpgrades;
class MainMenuScreenHandler;
class UpgradeButton;

/// The home tab: the level and best score, the three core-upgrade buttons and Play. Refreshed
/// every frame from the stored values.
class HomePanel : public Platform::Behaviour {
public:
    static constexpr const char* LEVEL_TEXT_KEY = "level_x";

    Platform::Handle<MainMenuScreenHandler> mainMenuScreenHandler;
    Platform::Handle<Platform::Text> levelNumberText;
    Platform::Handle<Platform::Text> highScoreText;
    Platform::Handle<UpgradeButton> fireRateUpgradeBtn;
    Platform::Handle<UpgradeButton> damageUpgradeBtn;
    Platform::Handle<UpgradeButton> incomeUpgradeBtn;
    Platform::Handle<Platform::Button> playBtn;
    /// Its parent is the container the panel hides whenever it is enabled: the cheat console
    /// is not reached in normal play, only in a run with cheats on.
    Platform::Handle<Platform::Button> cheatBtn;

    HomePanel();

    UpgradeButton* FireRateUpgradeBtn() const { return fireRateUpgradeBtn.Get(); }

    void OnClickFireRateUpgrade();
    void OnClickDamageUpgrade();
    void OnClickIncomeUpgrade();
    /// Play: the no-internet rule, then the home screen's move into play.
    void PlayButtonClickHandler();
    /// Opens the cheat console of the popups registry.
    void OnClickCheatButton();
    /// Fire rate always; damage once the fire rate is above 4; income once the damage is.
    void SetButtonEnabledState();

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using UpgradeAction = void (CoreUpgrades::*)();
    /// The steps every upgrade press shares; false when the press stopped at no network.
    bool PressUpgrade(int cost, UpgradeAction upgrade);
    /// The texts, prices and buttons from the stored values.
    void Refresh();
    void UpdateUpgradeButton(UpgradeButton* button, int level, int cost) const;
    void SetListeners(bool isAdding);
};

}  // namespace Brolt
