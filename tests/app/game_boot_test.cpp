/*
 * Checks starting and stopping the game at two levels. The fixture tests and the two that build a
 * GameApp run inside this process and look at the static registries, which a boot must fill and a
 * shutdown must empty for the next one. The command tests launch the built binary through a shell
 * and judge it by its exit code and by the files it leaves in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "framework/app/audio_controller.h"
#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "game/config/remote_config_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/splash_screen_handler.h"
#include "game/core/splash_state.h"
#include "game/core/state_manager.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "support/files.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Locator;
using Brolt::StateManager;

// The name before " to " is empty because no state precedes the first, which leaves two spaces in
// a row. The in-process tests compare the whole line, and the headless run looks for it in the log
// file.
const char* kFirstStateLine = "State change from  to SplashState (Brolt.SplashState)";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GameBootTest : public Testing::GameAppTest {};

TEST_F(GameBootTest, FirstFrameEntersTheSplashStateWithTheExactLine) {
    StepFrames(1);
    // Comparing the whole list also rules out a second state change within the first frame.
    EXPECT_EQ(log.MessagesStartingWith("State change from "),
              std::vector<std::string>{kFirstStateLine});
    ASSERT_NE(StateManager::CurrentState(), nullptr);
    // Compares identity: the current state must be the very object held by the registry, not just
    // one of the same type.
    EXPECT_EQ(StateManager::CurrentState(),
              static_cast<Brolt::IState*>(Locator::gameStates->splashState.Get()));
}

TEST_F(GameBootTest, SplashStateSwitchesOnOnlyTheSplashScreen) {
    StepFrames(2);
    EXPECT_TRUE(Locator::splashScreenHandler->gameObject().ActiveSelf());
    EXPECT_FALSE(Locator::mainMenuScreenHandler->gameObject().ActiveSelf());
    EXPECT_FALSE(Locator::gameplayScreenHandler->gameObject().ActiveSelf());
    EXPECT_FALSE(Locator::gameOverScreenHandler->gameObject().ActiveSelf());
}

TEST_F(GameBootTest, MainFillsTheRegistryAndRaisesTheFrameRateBeforeAnyStart) {
    StepFrames(1);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 100);
    EXPECT_TRUE(Locator::gameStates);
    EXPECT_TRUE(Locator::enemySpawner);
    EXPECT_TRUE(static_cast<bool>(Locator::enemyTemplate));
    EXPECT_NE(Locator::coinGenerator, nullptr);
    EXPECT_EQ(Locator::enemySpawner->pool.size(), 10u);
}

TEST_F(GameBootTest, TheGameSceneCarriesTheTouchSwitchTheLoaderAndTheUISounds) {
    StepFrames(2);
    Ondel::InputManager* input = Ondel::InputManager::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->eventSystem.Get(), Platform::EventSystem::Current());

    Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->content);
    // ActiveInHierarchy also takes the parents into account, so it tells whether the content is
    // really on, not only its own switch.
    EXPECT_FALSE(loader->content->ActiveInHierarchy()) << "hidden at start";
    loader->ShowLoaderWithKey("loading_splash");
    EXPECT_TRUE(loader->content->ActiveInHierarchy());
    // The loader was given a key, and the label must show the text found for it, not the key
    // itself.
    EXPECT_EQ(loader->_text->text, "Loading...");
    loader->HideLoader();

    Ondel::AudioController* audio = Ondel::AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->audioSource);
    EXPECT_TRUE(audio->lowSoundSource);
    EXPECT_NE(audio->btnPressSound, nullptr);
    EXPECT_NE(audio->addCoinsSound, nullptr);
    EXPECT_NE(audio->addCoinsSoundChord, nullptr);
}

TEST_F(GameBootTest, SecondBootInTheSameProcessStartsClean) {
    StepFrames(3);
    ShutdownApp();
    EXPECT_EQ(StateManager::CurrentState(), nullptr);
    EXPECT_FALSE(Locator::enemySpawner);
    EXPECT_EQ(Locator::coinGenerator, nullptr);

    // Without this the first boot's line would still be in the log and the list below would hold
    // two.
    log.Clear();
    BootApp();
    StepFrames(1);
    // The first line again has nothing before " to ": no state survived the first boot.
    EXPECT_EQ(log.MessagesStartingWith("State change from "),
              std::vector<std::string>{kFirstStateLine});
    EXPECT_TRUE(Locator::enemySpawner);
    EXPECT_EQ(Locator::enemySpawner->pool.size(), 10u);
    // The first boot ran three frames; a counter that carried on would read 4 here.
    EXPECT_EQ(Platform::Time::FrameCount(), 1);
}

// Returns the exit code of one run of the binary, or -1 if the shell didn't exit normally. The
// shell splits the arguments at spaces, so one string can carry several options.
int RunBrolt(const std::string& arguments) {
    // No display: CI has none, and the offscreen renderer must not need one.
    std::string command = "env -u DISPLAY " + std::string(BROLT_BINARY) + " " + arguments +
                          " >/dev/null 2>&1";
    // The result is a wait status, not the exit code. On Linux an exit code of 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BroltCommandTest, HeadlessRunBootsTheSpineAndWritesTheLogFile) {
    Testing::TempDir dir;
    // The bot answers the first-start consent in the splash scene; the game scene follows.
    ASSERT_EQ(RunBrolt("--headless --autoplay --frames 600 --data-dir " + dir.Path()), 0);
    std::string logText = Testing::ReadFile(dir.File("brolt.log"));
    EXPECT_NE(logText.find(kFirstStateLine), std::string::npos) << logText;
}

TEST(GameAppRemoteConfigTest, RemoteConfigFileFeedsTheGameRecordsForOneBoot) {
    Testing::TempDir dir;
    Testing::WriteFile(dir.File("remote.json"), R"({"level_design": {"tagMinMultiplier": 2.5}})");
    App::GameAppOptions options;
    options.dataDir = dir.Path();
    options.remoteConfigFile = dir.File("remote.json");
    App::GameApp app(options);
    ASSERT_TRUE(app.Boot());
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 2.5f);
    app.Shutdown();
    // The records are reached through a static call and so can outlive the app; shutdown has to
    // put the default of 1.0 back, or the 2.5 would leak into the next boot.
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 1.0f);
}

TEST(GameAppFailureTest, UnknownFirstSceneFailsTheBootAndLeavesNothingInstalled) {
    Testing::TempDir dir;
    App::GameAppOptions options;
    options.dataDir = dir.Path();
    options.firstScene = "NoSuchScene";
    App::GameApp app(options);
    // No Shutdown call follows: a failed Boot must itself take down whatever it had set up.
    EXPECT_FALSE(app.Boot());
    EXPECT_FALSE(Platform::Engine::IsBooted());
    EXPECT_FALSE(Platform::PlayerPrefs::IsInstalled());
}

// Width and height from a PNG's IHDR chunk (big-endian, right after the signature).
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    auto readBigEndian = [&bytes](size_t at) {
        uint32_t value = 0;
        // Each step shifts the value up a byte and adds the next: 00 00 02 1C gives 2, then 2 *
        // 256 + 28 = 540. The cast matters where char is signed, since a byte such as C0 would
        // otherwise widen to a negative number and set all the higher bits.
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    // The height ends at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type and 4 for
    // each side. Shorter or foreign data, such as an empty string, gives 0 by 0, which fails the
    // caller's comparison instead of reading out of bounds.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    return {readBigEndian(16), readBigEndian(20)};
}

TEST(BroltCommandTest, ScreenshotRendersOffscreenWithoutADisplay) {
    Testing::TempDir dir;
    std::string file = dir.File("frame.png");
    ASSERT_EQ(RunBrolt("--demo ui --screenshot " + file + " --frames 3 --data-dir " + dir.Path()),
              0);
    EXPECT_EQ(PngSize(Testing::ReadFile(file)), (std::pair<uint32_t, uint32_t>{540, 960}));
}

TEST(BroltCommandTest, ExitCodes) {
    Testing::TempDir dir;
    EXPECT_EQ(RunBrolt("--help"), 0);
    // Code 2 stands for a command line that is refused: here an unknown option, then a missing
    // value, a negative count, and frames and seconds given together.
    EXPECT_EQ(RunBrolt("--no-such-option"), 2);
    EXPECT_EQ(RunBrolt("--headless --frames"), 2);
    EXPECT_EQ(RunBrolt("--headless --frames -3"), 2);
    EXPECT_EQ(RunBrolt("--headless --frames 2 --seconds 1"), 2);
    // The runs that succeed from here on share one data directory, so each starts with whatever
    // the earlier ones left there.
    EXPECT_EQ(RunBrolt("--headless --seconds 0.5 --data-dir " + dir.Path()), 0);
    EXPECT_EQ(RunBrolt("--screenshot " + dir.File("x.png")), 2);  // needs --frames
    EXPECT_EQ(RunBrolt("--demo nothing --headless"), 2);
    EXPECT_EQ(RunBrolt("--demo ui --headless --frames 3 --data-dir " + dir.Path()), 0);
    // A whole round of the popups, each opened and closed.
    EXPECT_EQ(RunBrolt("--demo popups --headless --seconds 50 --data-dir " + dir.Path()), 0);
    // A round of the test adverts, with every other request unfilled.
    Testing::WriteFile(dir.File("ads.json"), R"({"AdFill": 0.5})");
    EXPECT_EQ(RunBrolt("--demo ads --headless --seconds 30 --config " + dir.File("ads.json") +
                       " --data-dir " + dir.Path()),
              0);
}

}  // namespace
