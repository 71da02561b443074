#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/ui_controller.h"
#include "framework/screens/new_update.h"
#include "framework/screens/quit_game_popup.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/device_services.h"
#include "support/files.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::PlayerPrefManager;

template <class T>
int CountOf(Platform::Scene* scene) {
    int count = 0;
    for (size_t index = 0; scene != nullptr && index < scene->RootCount(); ++index) {
        count += scene->Root(index).GetComponent<T>() != nullptr ? 1 : 0;
    }
    return count;
}

struct PromptCase {
    const char* name;
    const char* remoteConfig;
    int popups;
    int forcedLines;  // "update prompt (forced)"
};

// A returning player (story and tutorial seen) whose boot stops on the main menu.
class ReturningPlayerTest : public Testing::GameAppTest {
public:
    ReturningPlayerTest() { isBootedInSetUp = false; }

protected:
    void BootReturningPlayer(const std::string& remoteConfig) {
        const std::string file = dataDir.File("remote.json");
        Testing::WriteFile(file, remoteConfig);
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1}};
        setup.remoteConfigFile = file;
        BootApp();
        ASSERT_TRUE(RunUntil(
            [] {
                return dynamic_cast<Brolt::MainMenuState*>(Brolt::StateManager::CurrentState()) !=
                       nullptr;
            },
            2000));
        StepFrames(5);
    }

    Platform::Scene* ActiveScene() { return Platform::Engine::Current().Scenes().ActiveScene(); }

    int LinesWith(const std::string& fragment) const {
        int count = 0;
        for (const Platform::LogRecord& record : log.Records()) {
            count += record.message.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

class UpdatePromptFlowTest : public ReturningPlayerTest,
                             public testing::WithParamInterface<PromptCase> {};

TEST_P(UpdatePromptFlowTest, TheBuildsVersionMeetsTheRemoteVersions) {
    const PromptCase& c = GetParam();
    ASSERT_EQ(Platform::DeviceServices::Current().AppVersionName(), "1.0");
    BootReturningPlayer(c.remoteConfig);
    EXPECT_EQ(CountOf<Ondel::NewUpdate>(ActiveScene()), c.popups);
    EXPECT_EQ(LinesWith("update prompt"), c.popups);
    EXPECT_EQ(LinesWith("update prompt (forced)"), c.forcedLines);
    EXPECT_EQ(LinesWith("is not a plain number"), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Versions, UpdatePromptFlowTest, testing::Values(
    PromptCase{"Optional",
               R"({"update_popup": {"updateVersion": 1.5, "forceUpdateVersion": 0.5}})", 1, 0},
    PromptCase{"Forced",
               R"({"update_popup": {"updateVersion": 1.5, "forceUpdateVersion": 1.2}})", 1, 1},
    PromptCase{"UpToDate",
               R"({"update_popup": {"updateVersion": 1.0, "forceUpdateVersion": 0.9}})", 0, 0}),
    [](const testing::TestParamInfo<PromptCase>& param) { return std::string(param.param.name); });
// clang-format on

class GameSceneUITest : public Testing::GameAppTest {};

TEST_F(GameSceneUITest, TheUIControllerLivesInTheGameSceneAndPlayRunsAtAHundredFrames) {
    StepFrames(3);
    Ondel::UIController* controller = Ondel::UIController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject().GetScene(),
              &Platform::Engine::Current().Scenes().PersistentScene());
    EXPECT_TRUE(controller->templatesContainer.quitGamePopup);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 100) << "Main's rate comes after the controller's";
}

TEST_F(ReturningPlayerTest, TheBackKeyOnTheMenuOpensTheQuitPopup) {
    BootReturningPlayer("{}");
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_EQ(CountOf<Ondel::QuitGamePopup>(ActiveScene()), 0);
    Pointer()->PressKey(Platform::KeyCode::Escape);
    StepFrames(3);
    EXPECT_EQ(CountOf<Ondel::QuitGamePopup>(ActiveScene()), 1);
}

}  // namespace
