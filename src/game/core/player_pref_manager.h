#pragma once

#include <string>

namespace Brolt {

/// The game's persistent keys and typed access to the preference store. An int that was never
/// written reads 0 and a string reads empty. Two stored names differ from their fields and are
/// part of the stored format: CURRENT_LEVEL is "levelProgress", TOTAL_KILLS is "highScore".
class PlayerPrefManager {
public:
    static const std::string STORY_SHOWN;
    static const std::string TUTORIAL_SHOWN;
    static const std::string PLAYER_NAME;
    static const std::string PLAYER_PIC;
    static const std::string CURRENT_LEVEL;
    static const std::string TOTAL_KILLS;
    static const std::string PLAYER_COINS;
    static const std::string PLAYER_CUPS;
    static const std::string PLAYER_GEMS;
    static const std::string PLAYER_HEARTS;
    static const std::string PLAYER_FIRE_RATE;
    static const std::string PLAYER_DAMAGE;
    static const std::string PLAYER_INCOME;
    static const std::string PLAYER_SHOOTER;
    static const std::string SHOOTER_STATE_SINGLE;
    static const std::string SHOOTER_STATE_DUAL;
    static const std::string SHOOTER_STATE_TRIPLE;
    static const std::string SHOOTER_STATE_SPREAD;
    static const std::string SHOOTER_STATE_MULTI;
    static const std::string SHOOTER_STATE_MULTISPREAD;
    static const std::string SHOOTER_STATE_FIVE;
    static const std::string NO_ADS_PURCHASED;
    static const std::string SHOOTER2_UNLOCK_SHOWN;
    static const std::string SHOOTER3_UNLOCK_SHOWN;
    static const std::string SHOOTER4_UNLOCK_SHOWN;
    static const std::string SHOOTER5_UNLOCK_SHOWN;
    static const std::string RATE_US_SESSION_COUNT;
    static const std::string SHOP_GEM_RV_CONSUMED;

    /// The card-state key of a shooter, by its ShooterType value (SingleShot 0 .. FiveShot 6);
    /// empty for a value outside that range.
    static const std::string& ShooterStateKey(int shooterType);

    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace Brolt
