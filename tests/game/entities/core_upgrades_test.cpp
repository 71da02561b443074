#include "game/entities/core_upgrades.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/loader_script.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

TEST(CoreUpgradesPriceTest, PricesFollowTheGrowthTable) {
    struct Case {
        int level;
        int price;
    };
    const Case cases[] = {{0, 1},
                          {1, 3},
                          {2, 7},
                          {3, 8},
                          {4, 9},
                          {5, 11},
                          {6, 13},
                          {7, 14},
                          {8, 16},
                          {9, 18},
                          {10, 21},
                          {11, 23},
                          {12, 25},
                          {13, 27},
                          {14, 29},
                          {15, 31},
                          {20, 46},
                          {30, 100},
                          {40, 217},
                          {50, 470},
                          // Far up, a single-precision price would lose the last coin.
                          {119, 95194},
                          {200, 48521606},
                          {249, 2107172252}};
    for (const Case& each : cases) {
        EXPECT_EQ(CoreUpgrades::GetUpgradeCost(each.level), each.price) << "level " << each.level;
    }
}

TEST(CoreUpgradesPriceTest, PriceBeyondIntStaysAtTheLargestInt) {
    EXPECT_EQ(CoreUpgrades::GetUpgradeCost(400), std::numeric_limits<int>::max());
    EXPECT_EQ(CoreUpgrades::GetUpgradeCost(1000000), std::numeric_limits<int>::max());
}

class CoreUpgradesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
    }
    void TearDown() override {
        Locator::Reset();
        EngineTest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    CoreUpgrades& Create() {
        CoreUpgrades* created = nullptr;
        LoadTestScene([&created](Platform::Scene& scene) {
            created = &scene.CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
        });
        return *created;
    }

    static int Coins() { return PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS); }

    std::unique_ptr<Platform::PreferenceStore> store;
};

TEST_F(CoreUpgradesTest, LevelsAreLoadedFromTheStoreWhenCreated) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, 12);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, 5);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_INCOME, 3);
    CoreUpgrades& upgrades = Create();
    EXPECT_EQ(upgrades.GetFireRate(), 12);
    EXPECT_EQ(upgrades.GetDamage(), 5);
    EXPECT_EQ(upgrades.GetIncome(), 3);
    EXPECT_EQ(upgrades.GetFireRateUpgradeCost(), 25);
    EXPECT_EQ(upgrades.GetDamageUpgradeCost(), 11);
    EXPECT_EQ(upgrades.GetIncomeUpgradeCost(), 8);
}

TEST_F(CoreUpgradesTest, AbsentKeysStartAtLevelZero) {
    CoreUpgrades& upgrades = Create();
    EXPECT_EQ(upgrades.GetFireRate(), 0);
    EXPECT_EQ(upgrades.GetDamage(), 0);
    EXPECT_EQ(upgrades.GetIncome(), 0);
}

TEST_F(CoreUpgradesTest, FireRatePurchasesPayTheRisingPrice) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 100);
    CoreUpgrades& upgrades = Create();
    upgrades.UpgradeFireRate();
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(upgrades.GetFireRate(), 1);
    upgrades.UpgradeFireRate();
    EXPECT_EQ(Coins(), 96);
    upgrades.UpgradeFireRate();
    EXPECT_EQ(Coins(), 89);
    EXPECT_EQ(upgrades.GetFireRate(), 3);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_FIRE_RATE), 3);
}

TEST_F(CoreUpgradesTest, AnUpgradeHidesTheLoadingPanel) {
    CoreUpgrades* upgrades = nullptr;
    Platform::GameObject* panel = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        upgrades = &scene.CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
        Platform::GameObject& holder = scene.CreateGameObject("Loader");
        panel = &holder.CreateChild("Content");
        holder.AddComponent<Ondel::LoaderScript>().content = *panel;
    });
    for (bool rewarded : {false, true}) {
        Ondel::LoaderScript::Instance()->ShowLoaderWithKey("loading_video");
        ASSERT_TRUE(panel->ActiveInHierarchy());
        upgrades->rewardAdUpgrade = rewarded;
        upgrades->UpgradeDamage();
        EXPECT_FALSE(panel->ActiveInHierarchy()) << "rewarded " << rewarded;
    }
}

TEST_F(CoreUpgradesTest, EachUpgradeRaisesAndStoresOnlyItsOwnLevel) {
    struct Case {
        void (CoreUpgrades::*upgrade)();
        const std::string& key;
        int (CoreUpgrades::*level)() const;
    };
    const Case cases[] = {
        {&CoreUpgrades::UpgradeFireRate, PlayerPrefManager::PLAYER_FIRE_RATE,
         &CoreUpgrades::GetFireRate},
        {&CoreUpgrades::UpgradeDamage, PlayerPrefManager::PLAYER_DAMAGE, &CoreUpgrades::GetDamage},
        {&CoreUpgrades::UpgradeIncome, PlayerPrefManager::PLAYER_INCOME, &CoreUpgrades::GetIncome},
    };
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, 2);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, 2);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_INCOME, 2);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 50);
    CoreUpgrades& upgrades = Create();
    int coins = 50;
    for (const Case& each : cases) {
        (upgrades.*each.upgrade)();
        coins -= 7;  // the price at level 2
        EXPECT_EQ((upgrades.*each.level)(), 3) << each.key;
        EXPECT_EQ(PlayerPrefManager::GetInt(each.key), 3) << each.key;
        EXPECT_EQ(Coins(), coins) << each.key;
    }
}

TEST_F(CoreUpgradesTest, RewardedUpgradeIsFreeAndClearsTheFlag) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 10);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, 4);
    CoreUpgrades& upgrades = Create();
    upgrades.rewardAdUpgrade = true;
    upgrades.UpgradeDamage();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(upgrades.GetDamage(), 5);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_DAMAGE), 5);
    EXPECT_FALSE(upgrades.rewardAdUpgrade);
    // The next one is paid again.
    upgrades.UpgradeDamage();
    EXPECT_EQ(Coins(), 10 - 11);
}

// Levels and balances edited outside the game.
TEST_F(CoreUpgradesTest, NegativeStoredLevelReadsZeroWithAWarning) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, -8);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, std::numeric_limits<int>::min());
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_INCOME, 4);
    CoreUpgrades& upgrades = Create();
    EXPECT_EQ(upgrades.GetFireRate(), 0);
    EXPECT_EQ(upgrades.GetDamage(), 0);
    EXPECT_EQ(upgrades.GetIncome(), 4);
    const std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("playerFireRate is -8; level 0 used"), std::string::npos)
        << problems[0];
}

TEST_F(CoreUpgradesTest, PurchasesAtIntsLimitsSaturate) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, std::numeric_limits<int>::max());
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, std::numeric_limits<int>::min() + 2);
    CoreUpgrades& upgrades = Create();
    upgrades.UpgradeFireRate();
    EXPECT_EQ(upgrades.GetFireRate(), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_FIRE_RATE),
              std::numeric_limits<int>::max());
    EXPECT_EQ(Coins(), std::numeric_limits<int>::min());
}

TEST_F(CoreUpgradesTest, SettersStoreAtOnceAndTheOthersReadTheScenesLevels) {
    EXPECT_EQ(CoreUpgrades::CurrentFireRate(), 0);
    CoreUpgrades& upgrades = Create();
    Locator::coreUpgrades = upgrades;
    upgrades.SetFireRate(7);
    upgrades.SetDamage(std::numeric_limits<int>::max());
    upgrades.SetIncome(-3);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_FIRE_RATE), 7);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_INCOME), 0);
    EXPECT_EQ(CoreUpgrades::CurrentFireRate(), 7);
    EXPECT_EQ(CoreUpgrades::CurrentIncome(), 0);
    EXPECT_EQ(CoreUpgrades::CurrentFireRateAndDamage(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Brolt
