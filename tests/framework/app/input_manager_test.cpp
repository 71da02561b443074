#include "framework/app/input_manager.h"

#include <gtest/gtest.h>

#include "framework/base/common_game_bus.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/core/run_state.h"
#include "support/engine_fixture.h"

namespace {

using Ondel::InputManager;

class InputManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // A boot starts with touch on, whatever an earlier case left.
        Platform::RunState::ResetAll();
        EngineTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            sceneSystem = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            scene.CreateGameObject("InputManager").AddComponent<InputManager>();
        });
        input = InputManager::Instance();
        ASSERT_NE(input, nullptr);
    }

    // Frames of 0.01 s until `seconds` of real time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int64_t>(seconds / kFrameSeconds + 0.5)); }

    InputManager* input = nullptr;
    Platform::EventSystem* sceneSystem = nullptr;
};

TEST_F(InputManagerTest, ASecondTapInsideTheWindowIsSwallowedAndTheWindowRunsOnRealTime) {
    ASSERT_EQ(input->eventSystem.Get(), sceneSystem) << "it takes the scene's event system";
    Platform::Time::SetTimeScale(0.0f);  // a paused game must not hold touch off for ever

    EXPECT_TRUE(input->canInput(0.25f, true));
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(sceneSystem->Enabled());
    StepSeconds(0.1);
    EXPECT_FALSE(input->canInput(0.25f, true)) << "a tap 0.1 s later";
    StepSeconds(0.2);
    EXPECT_TRUE(InputManager::isTouchAvailable) << "open again 0.25 s after the accepted tap";
    EXPECT_TRUE(sceneSystem->Enabled());
    EXPECT_TRUE(input->canInput(0.25f, true));
}

TEST_F(InputManagerTest, AskingWithoutDisablingChangesNothing) {
    EXPECT_TRUE(input->canInput(0.25f, false));
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(sceneSystem->Enabled());

    input->DisableTouch();
    EXPECT_FALSE(input->canInput(0.25f, false));
    StepSeconds(1.0);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "a plain disable has no re-enable";
    input->EnableTouch();
    EXPECT_TRUE(sceneSystem->Enabled());
}

TEST_F(InputManagerTest, ANewDelayReplacesThePendingReEnable) {
    input->DisableTouchForDelay(0.1f);
    StepSeconds(0.05);
    input->DisableTouchForDelay(0.5f);
    StepSeconds(0.2);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "the first re-enable was cancelled";
    StepSeconds(0.4);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(InputManagerTest, ASceneWithoutAnEventSystemGetsOneOnTheManager) {
    Platform::Destroy(sceneSystem->gameObject());
    Step();
    ASSERT_EQ(Platform::EventSystem::Current(), nullptr);
    Ondel::CommonGameBus::OnSceneLoadedEvent.Invoke("Other");
    ASSERT_NE(input->eventSystem.Get(), nullptr);
    EXPECT_EQ(&input->eventSystem->gameObject(), &input->gameObject());
    EXPECT_EQ(Platform::EventSystem::Current(), input->eventSystem.Get());
}

}  // namespace
