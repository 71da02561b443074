#include "game/core/player_pref_manager.h"

#include <array>

#include "platform/store/player_prefs.h"

namespace Brolt {

const std::string PlayerPrefManager::STORY_SHOWN = "STORY_SHOWN";
const std::string PlayerPrefManager::TUTORIAL_SHOWN = "TUTORIAL_SHOWN";
const std::string PlayerPrefManager::PLAYER_NAME = "playerName";
const std::string PlayerPrefManager::PLAYER_PIC = "playerPic";
const std::string PlayerPrefManager::CURRENT_LEVEL = "levelProgress";
const std::string PlayerPrefManager::TOTAL_KILLS = "highScore";
const std::string PlayerPrefManager::PLAYER_COINS = "playerCoin";
const std::string PlayerPrefManager::PLAYER_CUPS = "playerCups";
const std::string PlayerPrefManager::PLAYER_GEMS = "playerGems";
const std::string PlayerPrefManager::PLAYER_HEARTS = "playerHearts";
const std::string PlayerPrefManager::PLAYER_FIRE_RATE = "playerFireRate";
const std::string PlayerPrefManager::PLAYER_DAMAGE = "playerDamage";
const std::string PlayerPrefManager::PLAYER_INCOME = "playerIncome";
const std::string PlayerPrefManager::PLAYER_SHOOTER = "playerShooter";
const std::string PlayerPrefManager::SHOOTER_STATE_SINGLE = "SHOOTER_STATE_SINGLE";
const std::string PlayerPrefManager::SHOOTER_STATE_DUAL = "SHOOTER_STATE_DUAL";
const std::string PlayerPrefManager::SHOOTER_STATE_TRIPLE = "SHOOTER_STATE_TRIPLE";
const std::string PlayerPrefManager::SHOOTER_STATE_SPREAD = "SHOOTER_STATE_SPREAD";
const std::string PlayerPrefManager::SHOOTER_STATE_MULTI = "SHOOTER_STATE_MULTI";
const std::string PlayerPrefManager::SHOOTER_STATE_MULTISPREAD = "SHOOTER_STATE_MULTISPREAD";
const std::string PlayerPrefManager::SHOOTER_STATE_FIVE = "SHOOTER_STATE_FIVE";
const std::string PlayerPrefManager::NO_ADS_PURCHASED = "NO_ADS_PURCHASED";
const std::string PlayerPrefManager::SHOOTER2_UNLOCK_SHOWN = "SHOOTER2_UNLOCK_SHOWN";
const std::string PlayerPrefManager::SHOOTER3_UNLOCK_SHOWN = "SHOOTER3_UNLOCK_SHOWN";
const std::string PlayerPrefManager::SHOOTER4_UNLOCK_SHOWN = "SHOOTER4_UNLOCK_SHOWN";
const std::string PlayerPrefManager::SHOOTER5_UNLOCK_SHOWN = "SHOOTER5_UNLOCK_SHOWN";
const std::string PlayerPrefManager::RATE_US_SESSION_COUNT = "RATE_US_SESSION_COUNT";
const std::string PlayerPrefManager::SHOP_GEM_RV_CONSUMED = "SHOP_GEM_RV_CONSUMED";

const std::string& PlayerPrefManager::ShooterStateKey(int shooterType) {
    static const std::array<const std::string*, 7> keys = {
        &SHOOTER_STATE_SINGLE, &SHOOTER_STATE_DUAL,  &SHOOTER_STATE_TRIPLE,
        &SHOOTER_STATE_SPREAD, &SHOOTER_STATE_MULTI, &SHOOTER_STATE_MULTISPREAD,
        &SHOOTER_STATE_FIVE};
    static const std::string none;
    if (shooterType < 0 || shooterType >= static_cast<int>(keys.size())) return none;
    return *keys[shooterType];
}

int PlayerPrefManager::GetInt(const std::string& key) { return Platform::PlayerPrefs::GetInt(key, 0); }

void PlayerPrefManager::SetInt(const std::string& key, int value) {
    Platform::PlayerPrefs::SetInt(key, value);
}

std::string PlayerPrefManager::GetString(const std::string& key) {
    return Platform::PlayerPrefs::GetString(key, "");
}

void PlayerPrefManager::SetString(const std::string& key, const std::string& value) {
    Platform::PlayerPrefs::SetString(key, value);
}

}  // namespace Brolt
