#include "game/core/destroy_self.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

// A parent with the one-off object below it; a probe on the one-off object records the game
// time of its start and of its removal.
class DestroySelfTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Scene& scene = LoadTestScene();
        parent = &scene.CreateGameObject("Parent");
        oneOff = &parent->CreateChild("Banner");
        oneOff->CreateChild("Label");
        auto& probe = oneOff->AddComponent<Testing::Probe>(events, "banner", Platform::kNoUpdates);
        probe.onStart = [this](Testing::Probe&) { startedAt = Platform::Time::GameTime(); };
        probe.onDestroy = [this](Testing::Probe&) { destroyedAt = Platform::Time::GameTime(); };
    }

    // The one-off object is gone `expected` seconds of game time after it started, with its
    // children, and nothing else goes with it.
    void ExpectRemovedAfter(double expected) {
        Platform::Handle<Platform::GameObject> banner(oneOff);
        ASSERT_TRUE(driver.RunUntil([&] { return !banner; }, 1000));
        EXPECT_GE(destroyedAt - startedAt, expected - 1e-4);
        EXPECT_LE(destroyedAt - startedAt, expected + kFrameSeconds + 1e-4);
        EXPECT_EQ(parent->ChildCount(), 0u);
    }

    Platform::GameObject* parent = nullptr;
    Platform::GameObject* oneOff = nullptr;
    double startedAt = -1.0;
    double destroyedAt = -1.0;
};

TEST_F(DestroySelfTest, RemovesItsOwnObjectItsTimeOfGameTimeAfterItStarts) {
    oneOff->AddComponent<DestroySelf>().time = 0.5f;
    ExpectRemovedAfter(0.5);
}

TEST_F(DestroySelfTest, WaitsFiveSecondsUnlessTold) {
    oneOff->AddComponent<DestroySelf>();
    ExpectRemovedAfter(5.0);
}

TEST_F(DestroySelfTest, WaitsWhileTheGameIsPaused) {
    oneOff->AddComponent<DestroySelf>().time = 0.1f;
    Platform::Handle<Platform::GameObject> banner(oneOff);
    Step();
    Platform::Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_TRUE(banner);
    Platform::Time::SetTimeScale(1.0f);
    Step(11);
    EXPECT_FALSE(banner);
    EXPECT_NE(parent->GetScene(), nullptr);
}

}  // namespace
}  // namespace Brolt
