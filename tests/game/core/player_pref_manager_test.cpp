#include "game/core/player_pref_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/services/profile/game_user_profile.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/temp_dir.h"

namespace Brolt {
namespace {

class PlayerPrefManagerTest : public testing::Test {
protected:
    void SetUp() override {
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
    }
    void TearDown() override { Platform::PlayerPrefs::Install(nullptr); }

    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
};

struct KeyCase {
    const std::string& field;
    const char* storedName;
};

// The stored names are the save format of every installed game: they must never drift.
const KeyCase kKeys[] = {
    {PlayerPrefManager::STORY_SHOWN, "STORY_SHOWN"},
    {PlayerPrefManager::TUTORIAL_SHOWN, "TUTORIAL_SHOWN"},
    {PlayerPrefManager::PLAYER_NAME, "playerName"},
    {PlayerPrefManager::PLAYER_PIC, "playerPic"},
    {PlayerPrefManager::CURRENT_LEVEL, "levelProgress"},
    {PlayerPrefManager::TOTAL_KILLS, "highScore"},
    {PlayerPrefManager::PLAYER_COINS, "playerCoin"},
    {PlayerPrefManager::PLAYER_CUPS, "playerCups"},
    {PlayerPrefManager::PLAYER_GEMS, "playerGems"},
    {PlayerPrefManager::PLAYER_HEARTS, "playerHearts"},
    {PlayerPrefManager::PLAYER_FIRE_RATE, "playerFireRate"},
    {PlayerPrefManager::PLAYER_DAMAGE, "playerDamage"},
    {PlayerPrefManager::PLAYER_INCOME, "playerIncome"},
    {PlayerPrefManager::PLAYER_SHOOTER, "playerShooter"},
    {PlayerPrefManager::SHOOTER_STATE_SINGLE, "SHOOTER_STATE_SINGLE"},
    {PlayerPrefManager::SHOOTER_STATE_DUAL, "SHOOTER_STATE_DUAL"},
    {PlayerPrefManager::SHOOTER_STATE_TRIPLE, "SHOOTER_STATE_TRIPLE"},
    {PlayerPrefManager::SHOOTER_STATE_SPREAD, "SHOOTER_STATE_SPREAD"},
    {PlayerPrefManager::SHOOTER_STATE_MULTI, "SHOOTER_STATE_MULTI"},
    {PlayerPrefManager::SHOOTER_STATE_MULTISPREAD, "SHOOTER_STATE_MULTISPREAD"},
    {PlayerPrefManager::SHOOTER_STATE_FIVE, "SHOOTER_STATE_FIVE"},
    {PlayerPrefManager::NO_ADS_PURCHASED, "NO_ADS_PURCHASED"},
    {PlayerPrefManager::SHOOTER2_UNLOCK_SHOWN, "SHOOTER2_UNLOCK_SHOWN"},
    {PlayerPrefManager::SHOOTER3_UNLOCK_SHOWN, "SHOOTER3_UNLOCK_SHOWN"},
    {PlayerPrefManager::SHOOTER4_UNLOCK_SHOWN, "SHOOTER4_UNLOCK_SHOWN"},
    {PlayerPrefManager::SHOOTER5_UNLOCK_SHOWN, "SHOOTER5_UNLOCK_SHOWN"},
    {PlayerPrefManager::RATE_US_SESSION_COUNT, "RATE_US_SESSION_COUNT"},
    {PlayerPrefManager::SHOP_GEM_RV_CONSUMED, "SHOP_GEM_RV_CONSUMED"},
};

TEST_F(PlayerPrefManagerTest, EveryKeyStoresUnderItsStoredName) {
    int value = 1;
    for (const KeyCase& key : kKeys) {
        EXPECT_EQ(key.field, key.storedName);
        PlayerPrefManager::SetInt(key.field, value);
        EXPECT_EQ(Platform::PlayerPrefs::GetInt(key.storedName), value) << key.storedName;
        ++value;
    }
}

TEST_F(PlayerPrefManagerTest, FreshStoreReadsZeroAndEmpty) {
    for (const KeyCase& key : kKeys) {
        EXPECT_EQ(PlayerPrefManager::GetInt(key.field), 0) << key.storedName;
        EXPECT_EQ(PlayerPrefManager::GetString(key.field), "") << key.storedName;
    }
}

TEST_F(PlayerPrefManagerTest, StringsRoundTripAndSurviveReopen) {
    PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_NAME, "Ярослава 'O\"Brien'");
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 12);
    Platform::PlayerPrefs::Install(nullptr);
    store = Platform::PreferenceStore::Open(dir.Path());
    Platform::PlayerPrefs::Install(store.get());
    EXPECT_EQ(PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_NAME), "Ярослава 'O\"Brien'");
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 12);
}

TEST(PlayerPrefManagerKeysTest, ShooterStateKeysFollowShooterTypeOrder) {
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(0), "SHOOTER_STATE_SINGLE");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(1), "SHOOTER_STATE_DUAL");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(2), "SHOOTER_STATE_TRIPLE");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(3), "SHOOTER_STATE_SPREAD");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(4), "SHOOTER_STATE_MULTI");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(5), "SHOOTER_STATE_MULTISPREAD");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(6), "SHOOTER_STATE_FIVE");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(7), "");
    EXPECT_EQ(PlayerPrefManager::ShooterStateKey(-1), "");
}

// The profile's sign-in merge writes the cloud balance into the game's coin key by name.
TEST(PlayerPrefManagerKeysTest, ProfileWritesTheGamesOwnCoinKey) {
    EXPECT_EQ(PlayerPrefManager::PLAYER_COINS, Ondel::GameUserProfile::GameCoinKey);
}

}  // namespace
}  // namespace Brolt
