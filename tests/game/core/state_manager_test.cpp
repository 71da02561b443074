#include "game/core/state_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/i_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace Brolt {
namespace {

std::vector<std::string> journal;

class RecordingState : public IState {
public:
    IState* enterTarget = nullptr;  // a state to change to from inside Enter

    void Enter() override {
        journal.push_back("enter " + gameObject().Name());
        if (enterTarget != nullptr) StateManager::ChangeState(enterTarget);
        journal.push_back("entered " + gameObject().Name());
    }
    void Exit() override { journal.push_back("exit " + gameObject().Name()); }
};

class StateManagerTest : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        StateManager::Reset();
        Platform::Engine& engine = Platform::Engine::Boot();
        engine.Scenes().RegisterScene("States", [this](Platform::Scene& scene) {
            splash = &scene.CreateGameObject("Splash").AddComponent<RecordingState>();
            menu = &scene.CreateGameObject("Menu").AddComponent<RecordingState>();
            play = &scene.CreateGameObject("Play").AddComponent<RecordingState>();
        });
        engine.Scenes().LoadScene("States");
        engine.RunFrame(0.01f);
        StateManager::onStateChanged.Add([](IState* state) {
            journal.push_back("notify " + (state ? state->gameObject().Name() : std::string()));
        });
    }
    void TearDown() override {
        StateManager::Reset();
        Platform::Engine::Shutdown();
    }

    RecordingState* splash = nullptr;
    RecordingState* menu = nullptr;
    RecordingState* play = nullptr;
};

TEST_F(StateManagerTest, FirstChangeLogsNothingBetweenFromAndTo) {
    Testing::LogCapture log;
    StateManager::ChangeState(splash);
    auto lines = log.MessagesStartingWith("State change from ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "State change from  to " + splash->DisplayText());
    EXPECT_EQ(splash->DisplayText(), "Splash (Brolt.(anonymous namespace).RecordingState)");
}

TEST_F(StateManagerTest, ChangeExitsOldEntersNewThenNotifies) {
    StateManager::ChangeState(splash);
    journal.clear();
    Testing::LogCapture log;
    StateManager::ChangeState(menu);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Splash", "enter Menu", "entered Menu",
                                                 "notify Menu"}));
    EXPECT_EQ(StateManager::CurrentState(), menu);
    EXPECT_EQ(log.MessagesStartingWith("State change from ").at(0),
              "State change from " + splash->DisplayText() + " to " + menu->DisplayText());
}

TEST_F(StateManagerTest, ChangeInsideEnterRunsToItsEndBeforeTheOuterEnterContinues) {
    // The main menu's first run changes straight into play from its own Enter.
    menu->enterTarget = play;
    StateManager::ChangeState(splash);
    journal.clear();
    StateManager::ChangeState(menu);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Splash", "enter Menu", "exit Menu",
                                                 "enter Play", "entered Play", "notify Play",
                                                 "entered Menu", "notify Play"}));
    EXPECT_EQ(StateManager::CurrentState(), play);
}

TEST_F(StateManagerTest, CurrentStateReadsEmptyOnceTheStateObjectIsGone) {
    StateManager::ChangeState(splash);
    Platform::Destroy(splash->gameObject());
    Platform::Engine::Current().RunFrame(0.01f);
    EXPECT_EQ(StateManager::CurrentState(), nullptr);
    Testing::LogCapture log;
    StateManager::ChangeState(menu);
    EXPECT_EQ(log.MessagesStartingWith("State change from ").at(0),
              "State change from  to " + menu->DisplayText());
}

}  // namespace
}  // namespace Brolt
