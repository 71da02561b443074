#include "game/entities/coin_generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/engine_fixture.h"
#include "support/fake_remote_config.h"

namespace Brolt {
namespace {

using Testing::FakeRemoteConfig;

/// The first seed whose first `count` payout draws (0..100) all satisfy `accept`.
uint64_t SeedWithDraws(int count, const std::function<bool(int)>& accept) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        Platform::Random::InitState(seed);
        bool allAccepted = true;
        for (int i = 0; i < count && allAccepted; ++i) {
            allAccepted = accept(Platform::Random::Range(0, 101));
        }
        if (allAccepted) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

class CoinGeneratorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        Platform::RemoteConfigService::Install(&remote);
        Locator::Reset();
        LoadTestScene([this](Platform::Scene& scene) {
            upgrades = &scene.CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
        });
        Locator::coreUpgrades = upgrades;
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 1);
        generator.SetData();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Locator::Reset();
        Platform::RemoteConfigService::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
    }

    /// Seeds the generator so that the next kill's payout draw succeeds (or fails).
    void NextDrawPays(bool pays, int income = 0) {
        const int cutOff = income < 3 ? 100 : 80;
        Platform::Random::InitState(
            SeedWithDraws(1, [&](int draw) { return (draw < cutOff) == pays; }));
    }

    FakeRemoteConfig remote;
    std::unique_ptr<Platform::PreferenceStore> store;
    CoinGenerator generator;
    CoreUpgrades* upgrades = nullptr;
};

TEST_F(CoinGeneratorTest, SetDataCopiesTheDropRecords) {
    EXPECT_EQ(generator.coinValueArr, (std::vector<int>{1, 2, 5, 10, 15, 25, 50, 100}));
    EXPECT_FLOAT_EQ(generator.initialCoinSpeed, 1.2f);
    EXPECT_FLOAT_EQ(generator._adnCoinMultiplier, 0.01f);
    EXPECT_EQ(generator.gemDropBaseKills, 50);
    EXPECT_FLOAT_EQ(generator.firerateMultiplier, 0.62f);
    EXPECT_FLOAT_EQ(generator.damageMultiplier, 0.5f);
    EXPECT_EQ(generator.cupDropLimit, 3);

    remote.values["coin_drop"] =
        R"({"coinValueArr":[1,3,6,12,20,40,80,200],"initialCoinSpeed":2.5,"adnCoinMultiplier":0.1})";
    remote.values["gem_drop"] =
        R"({"gemDropBaseKills":7,"firerateMultiplier":1.5,"damageMultiplier":2.5})";
    remote.values["star_drop"] = R"({"starDropLimit":1})";
    generator.SetData();
    EXPECT_EQ(generator.coinValueArr, (std::vector<int>{1, 3, 6, 12, 20, 40, 80, 200}));
    EXPECT_FLOAT_EQ(generator.initialCoinSpeed, 2.5f);
    EXPECT_FLOAT_EQ(generator._adnCoinMultiplier, 0.1f);
    EXPECT_EQ(generator.gemDropBaseKills, 7);
    EXPECT_FLOAT_EQ(generator.firerateMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(generator.damageMultiplier, 2.5f);
    EXPECT_EQ(generator.cupDropLimit, 1);
}

TEST_F(CoinGeneratorTest, GemIntervalAddsTheTruncatedUpgradeShare) {
    struct Case {
        int fireRate;
        int damage;
        int interval;
    };
    // 10 x 0.62 + 6 x 0.5 = 9.2 -> 59; 3 x 0.62 + 1 x 0.5 = 2.36 -> 52.
    const Case cases[] = {{0, 0, 50}, {10, 6, 59}, {3, 1, 52}, {1, 0, 50}, {100, 100, 162}};
    for (const Case& each : cases) {
        upgrades->SetFireRate(each.fireRate);
        upgrades->SetDamage(each.damage);
        generator.SetGemDropInterval();
        EXPECT_EQ(generator.gemDropInterval, each.interval)
            << "F=" << each.fireRate << " D=" << each.damage;
    }
}

TEST_F(CoinGeneratorTest, KillOwesTheLevelAndIncomeRate) {
    upgrades->SetIncome(4);
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 10);
    NextDrawPays(true, 4);
    generator.GetCoinValues();
    EXPECT_EQ(generator.coinUpgradesBought, 4);
    EXPECT_FLOAT_EQ(generator.coinSpeed, 1.2f + 0.1f * 4);
    EXPECT_FLOAT_EQ(generator._updatedCoinMultiplier, 1.0f + 0.01f * 10);
    // The product is single precision, the running total double.
    const float owed = (1.0f + 0.01f * 10) * (1.2f + 0.1f * 4);
    EXPECT_EQ(generator._totalCoinsNeeded, static_cast<double>(owed));
    EXPECT_EQ(generator._totalCoinsCreated, 1.0);
}

TEST_F(CoinGeneratorTest, OwedBelowOneDropsNoCoinEvenWhenTheDrawPays) {
    generator.initialCoinSpeed = 0.5f;
    NextDrawPays(true);
    EXPECT_TRUE(generator.GetCoinValues().empty());
    EXPECT_EQ(generator._totalCoinsCreated, 0.0);
    EXPECT_GT(generator._totalCoinsNeeded, 0.5);
}

TEST_F(CoinGeneratorTest, LargeDebtPaysThreeCoinsLargestTierFirst) {
    // 128.9 + 1.212 owed by this kill: 130 whole coins.
    generator._totalCoinsNeeded = 128.9;
    NextDrawPays(true);
    EXPECT_EQ(generator.GetCoinValues(), (std::vector<int>{25, 25, 15}));
    EXPECT_EQ(generator._totalCoinsCreated, 65.0);
    EXPECT_EQ(static_cast<int>(generator._totalCoinsNeeded - generator._totalCoinsCreated), 65);
}

TEST_F(CoinGeneratorTest, EveryTierPaysItsDenomination) {
    struct Case {
        double owed;
        std::vector<int> values;
    };
    // Each coin is the denomination of the tier of what is still owed.
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {2, {2}},
        {3, {2, 1}},
        {4, {2, 2}},
        {5, {5}},
        {9, {5, 2, 2}},
        {10, {10}},
        {49, {10, 10, 10}},
        {50, {15, 10, 10}},
        {99, {15, 15, 15}},
        {100, {25, 15, 15}},
        {250, {50, 25, 25}},
        {1000, {100, 50, 50}},
    };
    for (const Case& each : cases) {
        CoinGenerator fresh;
        fresh.SetData();
        fresh.initialCoinSpeed = 0.0f;  // this kill adds nothing to the debt
        fresh._totalCoinsNeeded = each.owed;
        NextDrawPays(true);
        EXPECT_EQ(fresh.GetCoinValues(), each.values) << "owed " << each.owed;
    }
}

TEST_F(CoinGeneratorTest, DefaultsPayOneCoinPerKillAndATwoOnTheFifth) {
    Platform::Random::InitState(SeedWithDraws(5, [](int draw) { return draw < 100; }));
    std::vector<std::vector<int>> drops;
    for (int kill = 0; kill < 5; ++kill) drops.push_back(generator.GetCoinValues());
    // 1.212 owed per kill: 1.21, 1.42, 1.64, 1.85 and then 2.06 whole coins owed.
    const std::vector<std::vector<int>> expected = {{1}, {1}, {1}, {1}, {2}};
    EXPECT_EQ(drops, expected);
}

TEST_F(CoinGeneratorTest, FailedDrawKeepsTheShareOwed) {
    struct Case {
        int income;
        int draw;
        bool pays;
    };
    // Below income 3 only a draw of 100 fails; from 3 on, 80 and above fail.
    const Case cases[] = {{0, 99, true}, {0, 100, false}, {2, 85, true},
                          {3, 79, true}, {3, 80, false},  {5, 100, false}};
    for (const Case& each : cases) {
        upgrades->SetIncome(each.income);
        CoinGenerator fresh;
        fresh.SetData();
        fresh._totalCoinsNeeded = 3.0;
        Platform::Random::InitState(SeedWithDraws(1, [&](int draw) { return draw == each.draw; }));
        const std::vector<int> values = fresh.GetCoinValues();
        EXPECT_EQ(!values.empty(), each.pays) << "income " << each.income << " draw " << each.draw;
        if (!each.pays) {
            EXPECT_EQ(fresh._totalCoinsCreated, 0.0);
            EXPECT_GT(fresh._totalCoinsNeeded, 4.0);
        }
    }
}

TEST_F(CoinGeneratorTest, SameSeedGivesTheSameDrops) {
    auto run = [this] {
        CoinGenerator fresh;
        fresh.SetData();
        Platform::Random::InitState(4242);
        std::vector<std::vector<int>> drops;
        for (int kill = 0; kill < 200; ++kill) drops.push_back(fresh.GetCoinValues());
        return drops;
    };
    upgrades->SetIncome(3);
    EXPECT_EQ(run(), run());
}

TEST_F(CoinGeneratorTest, PaidOutNeverRunsAheadOfTheDebt) {
    upgrades->SetIncome(7);
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 40);
    Platform::Random::InitState(9);
    for (int kill = 0; kill < 500; ++kill) {
        generator.GetCoinValues();
        ASSERT_LE(generator._totalCoinsCreated, generator._totalCoinsNeeded) << "kill " << kill;
    }
    // With four in five kills paying up to three coins, the debt never piles up.
    EXPECT_LT(generator._totalCoinsNeeded - generator._totalCoinsCreated, 10.0);
}

/// Cup drops read the level controller's progress.
class CoinGeneratorCupTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Locator::Reset();
        LoadTestScene([this](Platform::Scene& scene) {
            level = &scene.CreateGameObject("GameplayScreen").AddComponent<GameplayScreenHandler>();
        });
        Locator::gameplayScreenHandler = level;
        generator.SetData();
    }
    void TearDown() override {
        Locator::Reset();
        EngineTest::TearDown();
    }

    /// Whether a cup drops at `percent` % progress with `cupsDropped` already down, for many
    /// draws of the thresholds: "always", "never" or "sometimes".
    std::string Outcome(int cupsDropped, int percent) {
        level->levelProgress = (static_cast<float>(percent) + 0.5f) / 100.0f;
        int drops = 0;
        constexpr int kTries = 300;
        for (int i = 0; i < kTries; ++i) {
            generator.cupsDropped = cupsDropped;
            if (generator.CanCupDrop()) ++drops;
        }
        return drops == kTries ? "always" : drops == 0 ? "never" : "sometimes";
    }

    GameplayScreenHandler* level = nullptr;
    CoinGenerator generator;
};

TEST_F(CoinGeneratorCupTest, EachCupHasItsProgressWindow) {
    struct Case {
        int cupsDropped;
        int percent;
        const char* outcome;
    };
    // First cup: passes a threshold of 80..89; second 70..79; third 50..69.
    const Case cases[] = {
        {0, 80, "never"}, {0, 85, "sometimes"}, {0, 90, "always"},
        {1, 70, "never"}, {1, 75, "sometimes"}, {1, 80, "always"},
        {2, 50, "never"}, {2, 60, "sometimes"}, {2, 70, "always"},
    };
    Platform::Random::InitState(31);
    for (const Case& each : cases) {
        EXPECT_EQ(Outcome(each.cupsDropped, each.percent), each.outcome)
            << each.cupsDropped << " cups at " << each.percent << " %";
    }
}

TEST_F(CoinGeneratorCupTest, DroppedCupsCountUpToTheLimit) {
    level->levelProgress = 1.0f;
    for (int cup = 1; cup <= 3; ++cup) {
        EXPECT_TRUE(generator.CanCupDrop()) << "cup " << cup;
        EXPECT_EQ(generator.cupsDropped, cup);
    }
    EXPECT_FALSE(generator.CanCupDrop());
    EXPECT_EQ(generator.cupsDropped, 3);
}

TEST_F(CoinGeneratorCupTest, LimitZeroNeverDropsACup) {
    generator.cupDropLimit = 0;
    level->levelProgress = 1.0f;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(generator.CanCupDrop());
    EXPECT_EQ(generator.cupsDropped, 0);
}

TEST_F(CoinGeneratorCupTest, LimitAboveThreeReusesLowest) {
    generator.cupDropLimit = 5;
    generator.cupsDropped = 3;
    Platform::Random::InitState(5);
    EXPECT_EQ(Outcome(3, 50), "never");
    EXPECT_EQ(Outcome(4, 70), "always");
    generator.cupsDropped = 3;
    EXPECT_TRUE(generator.CanCupDrop());
    EXPECT_TRUE(generator.CanCupDrop());
    EXPECT_FALSE(generator.CanCupDrop());
    EXPECT_EQ(generator.cupsDropped, 5);
}

TEST_F(CoinGeneratorCupTest, WithoutALevelControllerProgressIsZero) {
    Locator::gameplayScreenHandler = nullptr;
    generator.cupDropLimit = 3;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(generator.CanCupDrop());
}

}  // namespace
}  // namespace Brolt
