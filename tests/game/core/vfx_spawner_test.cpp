#include "game/core/vfx_spawner.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/coin_collected.h"
#include "game/core/fx_main.h"
#include "game/core/locator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"
#include "support/tween_fixture.h"

namespace Brolt {
namespace {

using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::Vector3;

constexpr float kSeconds = 2.0f;
constexpr int kFramesPerSecond = 100;
// Two seconds counted from the end of the spawn's frame.
constexpr int kEffectFrames = 201;

// A pool on an object away from the origin (so world placement is really tested), built from a
// template with every effect name the game asks for. The systems emit nothing, so only the
// spawner draws from the generator.
class VFXSpawnerTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Locator::Reset();
        Platform::Random::InitState(5);
        Locator::fxMainTemplate = [this](GameObject& root) { BuildHolder(root); };
        LoadTestScene([this](Platform::Scene& scene) {
            GameObject& object = scene.CreateGameObject("VFXSpawner");
            object.transform().SetPosition({100.0f, 50.0f, 0.0f});
            object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
            spawner = &object.AddComponent<VFXSpawner>();
        });
    }

    void TearDown() override {
        Locator::Reset();
        TweenTest::TearDown();
    }

    void BuildHolder(GameObject& root) {
        FXMain& holder = root.AddComponent<FXMain>();
        if (!reviveName.empty()) holder.revive = reviveName;
        std::vector<std::string> names = {"dust", "split", "revive", "coin_text", "hit_impact"};
        names.insert(names.end(), holder.blastExplosions.begin(), holder.blastExplosions.end());
        for (const std::string& name : names) {
            GameObject& effect = root.CreateChild(name);
            ParticleSystem& system = effect.AddComponent<ParticleSystem>();
            system.duration = effectSeconds;
            if (name == "coin_text") {
                auto& text = effect.AddComponent<Platform::WorldText>();
                effect.AddComponent<CoinCollected>().collectedText = &text;
            }
            effect.SetActive(false);
            holder.FXObjects.push_back({name, &system});
        }
    }

    // Lets the prewarm on the first holder run out.
    void FinishPrewarm() { Step(kFramesPerSecond + 2); }

    static bool AllEffectsOff(const FXMain& holder) {
        for (const FXObject& effect : holder.FXObjects) {
            if (effect.particleEffect->gameObject().ActiveSelf()) return false;
        }
        return true;
    }
    int BusyHolders() const {
        int busy = 0;
        for (FXMain* holder : spawner->pool) busy += holder->gameObject().ActiveSelf() ? 1 : 0;
        return busy;
    }
    // The holder a spawn will take: the first free one, or the one about to be added.
    size_t NextHolderIndex() const {
        for (size_t i = 0; i < spawner->pool.size(); ++i) {
            if (!spawner->pool[i]->gameObject().ActiveSelf()) return i;
        }
        return spawner->pool.size();
    }

    float effectSeconds = kSeconds;
    std::string reviveName;
    VFXSpawner* spawner = nullptr;
};

TEST_F(VFXSpawnerTest, StartStocksTenHoldersAndPrewarmsTheFirstForOneSecond) {
    ASSERT_EQ(spawner->pool.size(), 10u);
    for (FXMain* holder : spawner->pool) {
        EXPECT_EQ(holder->gameObject().Parent(), &spawner->gameObject());
    }
    FXMain& warm = *spawner->pool[0];
    EXPECT_TRUE(warm.gameObject().ActiveSelf());
    for (const FXObject& effect : warm.FXObjects) {
        EXPECT_TRUE(effect.particleEffect->IsPlaying()) << effect.name;
    }
    EXPECT_EQ(BusyHolders(), 1);
    FinishPrewarm();
    EXPECT_EQ(BusyHolders(), 0);
    EXPECT_TRUE(AllEffectsOff(warm));
}

TEST_F(VFXSpawnerTest, EachSpawnPlaysItsEffectAtTheWorldPointWithTheLocalScale) {
    struct Case {
        const char* effect;
        std::function<void(VFXSpawner&, Vector3, Vector3)> spawn;
    };
    const Case cases[] = {
        {"dust", [](VFXSpawner& s, Vector3 p, Vector3 k) { s.SpawnBounceDust(p, k); }},
        {"split", [](VFXSpawner& s, Vector3 p, Vector3 k) { s.SpawnSplitExplosion(p, k); }},
        {"revive", [](VFXSpawner& s, Vector3 p, Vector3 k) { s.SpawnRevive(p, k); }},
    };
    FinishPrewarm();
    for (const Case& c : cases) {
        Vector3 position{-12.0f, -36.0f, 0.0f};
        Vector3 scale{3.0f, 2.5f, 1.0f};
        size_t index = NextHolderIndex();
        c.spawn(*spawner, position, scale);
        FXMain& holder = *spawner->pool.at(index);
        ASSERT_EQ(holder.fxObject.name, c.effect);
        ParticleSystem& effect = *holder.fxObject.particleEffect;
        EXPECT_TRUE(holder.gameObject().ActiveSelf()) << c.effect;
        EXPECT_TRUE(effect.gameObject().ActiveSelf()) << c.effect;
        EXPECT_TRUE(effect.IsPlaying()) << c.effect;
        Vector3 placed = effect.transform().Position();
        EXPECT_NEAR(placed.x, position.x, 1e-3f) << c.effect;
        EXPECT_NEAR(placed.y, position.y, 1e-3f) << c.effect;
        EXPECT_EQ(effect.transform().LocalScale(), scale) << c.effect;
    }
}

TEST_F(VFXSpawnerTest, TwoEffectsInOneFrameUseTwoHolders) {
    FinishPrewarm();
    spawner->SpawnBounceDust({}, Vector3::One());
    spawner->SpawnBounceDust({}, Vector3::One());
    EXPECT_EQ(spawner->pool[0]->fxObject.name, "dust");
    EXPECT_EQ(spawner->pool[1]->fxObject.name, "dust");
    EXPECT_EQ(BusyHolders(), 2);
}

TEST_F(VFXSpawnerTest, AnEleventhHolderIsMadeWhenTenAreBusyAndKept) {
    FinishPrewarm();
    for (int i = 0; i < 11; ++i) spawner->SpawnSplitExplosion({}, Vector3::One());
    ASSERT_EQ(spawner->pool.size(), 11u);
    EXPECT_EQ(BusyHolders(), 11);
    EXPECT_EQ(spawner->pool[10]->gameObject().Parent(), &spawner->gameObject());
    Step(kEffectFrames + 1);
    EXPECT_EQ(BusyHolders(), 0);
    EXPECT_EQ(spawner->pool.size(), 11u);
}

TEST_F(VFXSpawnerTest, AHolderIsBackTwoSecondsLaterWithEveryEffectOff) {
    FinishPrewarm();
    spawner->SpawnRevive({0.0f, -31.0f, 0.0f}, {15.0f, 15.0f, 15.0f});
    FXMain& holder = *spawner->pool[0];
    Step(kEffectFrames - 1);
    EXPECT_TRUE(holder.gameObject().ActiveSelf());
    Step();
    EXPECT_FALSE(holder.gameObject().ActiveSelf());
    EXPECT_TRUE(AllEffectsOff(holder));
    // Free again: the next spawn takes it.
    spawner->SpawnBounceDust({}, Vector3::One());
    EXPECT_EQ(spawner->pool[0]->fxObject.name, "dust");
}

class VFXSpawnerQuickEffectsTest : public VFXSpawnerTest {
protected:
    void SetUp() override {
        effectSeconds = 0.005f;  // holders come back on the next frame
        VFXSpawnerTest::SetUp();
    }
};

TEST_F(VFXSpawnerQuickEffectsTest,
       TextExplosionRollsElevenWaysAndMultiplesOfThreeGiveTheSplitBurst) {
    const std::vector<std::string> praise = {"great",   "nice",     "awesome",
                                             "amazing", "splendid", "superb"};
    FinishPrewarm();
    constexpr int kExplosions = 1100;
    constexpr uint64_t kSeed = 2024;

    // The same split-or-praise draws, repeated from the same generator state.
    Platform::Random::InitState(kSeed);
    std::vector<std::string> expected;
    for (int i = 0; i < kExplosions; ++i) {
        int roll = Platform::Random::Range(0, 11);
        expected.push_back(roll % 3 == 0 ? "split" : praise[Platform::Random::Range(0, 6)]);
    }

    Platform::Random::InitState(kSeed);
    std::map<std::string, int> shown;
    for (int i = 0; i < kExplosions; ++i) {
        if (i % 5 == 0) Step(2);
        size_t index = NextHolderIndex();
        spawner->SpawnTextExplosion({}, {7.0f, 7.0f, 7.0f});
        const std::string& name = spawner->pool.at(index)->fxObject.name;
        ASSERT_EQ(name, expected[i]) << "explosion " << i;
        ++shown[name];
    }
    // 4 in 11 of 1100 is 400; this seed must land near it.
    EXPECT_GT(shown["split"], 350);
    EXPECT_LT(shown["split"], 450);
    for (const std::string& word : praise) EXPECT_GT(shown[word], 80) << word;
    EXPECT_LE(spawner->pool.size(), 10u);
}

TEST_F(VFXSpawnerTest, CoinCollectedStartsTheCoinTextOnTheSpawnedEffect) {
    FinishPrewarm();
    spawner->SpawnCoinCollected({4.0f, -30.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "$12");
    FXMain& holder = *spawner->pool[0];
    ASSERT_EQ(holder.fxObject.name, "coin_text");
    GameObject& effect = holder.fxObject.particleEffect->gameObject();
    auto* coin = effect.GetComponent<CoinCollected>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->collectedText->text, "$12");
    EXPECT_EQ(effect.transform().LocalScale(), (Vector3{3.5f, 3.5f, 3.5f}));
    EXPECT_NEAR(effect.transform().Position().y, -29.0f, 1e-3f);
}

TEST_F(VFXSpawnerTest, HitImpactDoesNothing) {
    FinishPrewarm();
    spawner->SpawnHitImpact({}, spawner->transform());
    EXPECT_EQ(BusyHolders(), 0);
}

class VFXSpawnerMissingEffectTest : public VFXSpawnerTest {
protected:
    void SetUp() override {
        reviveName = "halo";  // the template names an effect it does not build
        VFXSpawnerTest::SetUp();
    }
};

TEST_F(VFXSpawnerMissingEffectTest, AnUnknownEffectWarnsAndLeavesTheHolderFree) {
    FinishPrewarm();
    spawner->SpawnRevive({}, Vector3::One());
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("halo"), std::string::npos);
    EXPECT_EQ(BusyHolders(), 0);
    EXPECT_TRUE(AllEffectsOff(*spawner->pool[0]));
    spawner->SpawnBounceDust({}, Vector3::One());
    EXPECT_EQ(spawner->pool[0]->fxObject.name, "dust");
}

}  // namespace
}  // namespace Brolt
