#include "game/core/boss_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

class BossEntryTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &LoadTestScene();
    }
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    Platform::Scene* scene = nullptr;
};

// The driver's frames are 0.01 s of real time whatever the time scale.
TEST_F(BossEntryTest, RemovesItsObjectAfterTwoSecondsOfRealTimeAtAnyTimeScale) {
    for (const float scale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Platform::Time::SetTimeScale(scale);
        Platform::GameObject& banner = scene->CreateGameObject("BossEntry");
        Platform::GameObject& child = banner.CreateChild("Label");
        banner.AddComponent<BossEntry>();
        Platform::Handle<Platform::GameObject> bannerHandle(banner);
        Platform::Handle<Platform::GameObject> childHandle(child);
        Step(195);
        EXPECT_TRUE(bannerHandle) << "still up at 1.95 s";
        Step(10);
        EXPECT_FALSE(bannerHandle) << "gone by 2.05 s";
        EXPECT_FALSE(childHandle);
    }
}

TEST_F(BossEntryTest, CountsFromItsStartNotFromItsCreation) {
    Platform::GameObject& banner = scene->CreateGameObject("BossEntry");
    banner.SetActive(false);
    banner.AddComponent<BossEntry>();
    Platform::Handle<Platform::GameObject> handle(banner);
    Step(300);
    EXPECT_TRUE(handle) << "a banner that never started stays";
    banner.SetActive(true);
    Step(195);
    EXPECT_TRUE(handle);
    Step(10);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Brolt
