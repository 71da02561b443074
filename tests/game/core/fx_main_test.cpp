#include "game/core/fx_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

using Platform::GameObject;
using Platform::ParticleSystem;

struct EffectSetup {
    std::string name;
    float duration;
};

// A holder with one particle object per setup (named "<name>#<index>"), each with a child
// system, and a probe that notes in LateUpdate whether every effect object is off.
class FXMainTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene();
        setups = {{"short", 0.5f}, {"two", 2.0f}, {"short", 3.0f}, {"other", 1.0f}};
        GameObject& object = Platform::Instantiate(
            [this](GameObject& root) {
                FXMain& built = root.AddComponent<FXMain>();
                for (size_t i = 0; i < setups.size(); ++i) {
                    GameObject& effect = root.CreateChild(setups[i].name + "#" + std::to_string(i));
                    ParticleSystem& system = effect.AddComponent<ParticleSystem>();
                    system.duration = setups[i].duration;
                    system.burstCount = 1;
                    effect.CreateChild("Child").AddComponent<ParticleSystem>().burstCount = 1;
                    effect.SetActive(false);
                    built.FXObjects.push_back({setups[i].name, &system});
                }
                auto& probe =
                    root.AddComponent<Testing::Probe>(events, "holder", Platform::kLateUpdate);
                probe.onLateUpdate = [this](Testing::Probe&) {
                    if (AllEffectsOff()) events.push_back("effects off in LateUpdate");
                };
            },
            nullptr, "Holder");
        holder = object.GetComponent<FXMain>();
    }

    ParticleSystem& Effect(size_t index) { return *holder->FXObjects.at(index).particleEffect; }
    ParticleSystem& ChildOf(size_t index) {
        return *Effect(index).gameObject().Child(0).GetComponent<ParticleSystem>();
    }
    bool AllEffectsOff() {
        for (const FXObject& effect : holder->FXObjects) {
            if (effect.particleEffect->gameObject().ActiveSelf()) return false;
        }
        return true;
    }
    bool HolderIsOn() const { return holder->gameObject().ActiveSelf(); }

    std::vector<EffectSetup> setups;
    FXMain* holder = nullptr;
};

TEST_F(FXMainTest, TriggerPlaysTheFirstEntryOfThatNameWithItsChildren) {
    holder->TriggerEffect("short");
    EXPECT_EQ(holder->fxObject.name, "short");
    EXPECT_EQ(holder->fxObject.particleEffect, &Effect(0));
    EXPECT_TRUE(Effect(0).gameObject().ActiveSelf());
    EXPECT_TRUE(Effect(0).IsPlaying());
    EXPECT_TRUE(ChildOf(0).IsPlaying());
    EXPECT_FALSE(Effect(2).gameObject().ActiveSelf());
}

TEST_F(FXMainTest, NamesMatchExactly) {
    holder->TriggerEffect("Short");
    EXPECT_FALSE(HolderIsOn());
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(FXMainTest, HolderGoesBackAfterTheDurationOfGameTimeWithEverythingOff) {
    holder->TriggerEffect("two");
    // 2 s counted from the end of the trigger's frame.
    Step(200);
    EXPECT_TRUE(HolderIsOn());
    EXPECT_TRUE(Effect(1).gameObject().ActiveSelf());
    Step();
    EXPECT_FALSE(HolderIsOn());
    EXPECT_TRUE(AllEffectsOff());
    EXPECT_FALSE(Effect(1).IsPlaying());
    EXPECT_FALSE(ChildOf(1).IsPlaying());
}

TEST_F(FXMainTest, TimerStandsStillAtTimeScaleZeroAndRunsSlowAtHalf) {
    holder->TriggerEffect("short");
    Platform::Time::SetTimeScale(0.0f);
    Step(300);
    EXPECT_TRUE(HolderIsOn());
    Platform::Time::SetTimeScale(0.5f);
    Step(95);
    EXPECT_TRUE(HolderIsOn());
    Step(10);
    EXPECT_FALSE(HolderIsOn());
}

TEST_F(FXMainTest, UnknownNameWarnsOnceAndFreesTheHolderAtOnce) {
    holder->TriggerEffect("two");
    holder->TriggerEffect("sparkle");
    EXPECT_FALSE(HolderIsOn());
    EXPECT_TRUE(AllEffectsOff());
    EXPECT_TRUE(holder->fxObject.name.empty());
    EXPECT_EQ(holder->fxObject.particleEffect, nullptr);
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"sparkle\""), std::string::npos);

    holder->gameObject().SetActive(true);
    holder->TriggerEffect("sparkle");
    EXPECT_FALSE(HolderIsOn());
    EXPECT_TRUE(TakeProblems().empty());
    holder->gameObject().SetActive(true);
    holder->TriggerEffect("glitter");
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(FXMainTest, ALaterTriggerOwnsTheHolder) {
    holder->TriggerEffect("other");
    Step(50);
    holder->TriggerEffect("two");
    Step(60);  // past the end of the first effect
    EXPECT_TRUE(HolderIsOn());
    EXPECT_TRUE(Effect(1).gameObject().ActiveSelf());
    Step(145);
    EXPECT_FALSE(HolderIsOn());
}

TEST_F(FXMainTest, ResetSwitchesEveryEffectOffAndLeavesTheHolderOn) {
    holder->TriggerEffect("two");
    Effect(3).gameObject().SetActive(true);
    holder->Reset();
    EXPECT_TRUE(AllEffectsOff());
    EXPECT_TRUE(HolderIsOn());
}

TEST_F(FXMainTest, PrewarmPlaysEveryEffectForOneSecondAndReturnsAtTheEndOfThatFrame) {
    holder->PrewarmEffects();
    for (size_t i = 0; i < setups.size(); ++i) {
        EXPECT_TRUE(Effect(i).gameObject().ActiveSelf()) << i;
        EXPECT_TRUE(Effect(i).IsPlaying()) << i;
        EXPECT_TRUE(ChildOf(i).IsPlaying()) << i;
    }
    Step(100);
    EXPECT_FALSE(AllEffectsOff());
    EXPECT_TRUE(HolderIsOn());
    Step();
    EXPECT_TRUE(AllEffectsOff());
    EXPECT_FALSE(HolderIsOn());
    for (size_t i = 0; i < setups.size(); ++i) EXPECT_FALSE(ChildOf(i).IsPlaying()) << i;
    // The effects went off in the routine pass, the holder only after LateUpdate.
    EXPECT_EQ(EventsWith("effects off in LateUpdate").size(), 1u);
}

}  // namespace
}  // namespace Brolt
