#pragma once

#include <string>

#include "game/entities/currency_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class InputField;
class Text;
}  // namespace Platform

namespace Brolt {

/// The developer panel of the popups registry: currencies, the level, the shooter's health
/// mode, the forced power-up drop and the advert network's inspector. Opened from the home
/// panel's cheat button, whose container stays hidden unless cheats are on for this run.
class CheatConsole : public Platform::Behaviour {
public:
    static constexpr const char* HEALTH_MODE_TEXT = "HEALTH MODE";
    static constexpr const char* ONE_HIT_KILL_TEXT = "ONE HIT KILL";
    static constexpr int HEALTH_MODE_HEALTH = 10;
    static constexpr int COINS_CHEAT = 1000000;
    static constexpr int CUPS_CHEAT = 10;
    static constexpr int GEMS_CHEAT = 100;
    static constexpr int HEARTS_CHEAT = 10;

    /// A shooter set up afterwards has HEALTH_MODE_HEALTH points and its bar; else one point.
    static bool healthMode;
    /// Every power-up an enemy drops is currencyType instead of the random one.
    static bool currenyCheat;
    static CurrencyType currencyType;
    /// Set once a level was typed in.
    static bool levelCheat;
    static int levelNum;
    /// Whether this run shows the home panel's cheat button at all (--cheats).
    static bool isAvailable;
    /// Clears the switches; the app calls it at boot.
    static void ResetStatics();

    Platform::Handle<Platform::Text> healthModeText;
    Platform::Handle<Platform::InputField> levelNum_InputField;

    void OnClickHealthModeToggleButton();
    void OnClickAddCoins();
    void OnClickAddCups();
    void OnClickAddGems();
    void OnClickAddHearts();
    /// Sets levelCheat; a whole number also becomes levelNum and the stored level.
    void OnLevelNumInputFieldValueChanged(const std::string& value);
    void OnClickCheatBackButton();
    void OnClickGhostPowerUp();
    void OnClickFreezePowerUp();
    void OnClickCoinBlastPowerUp();
    void OnClickAllPowerUp();
    void OnClickAdInspector();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brolt
