#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/bot_input_source.h"
#include "app/game_app.h"
#include "platform/core/headless_driver.h"
#include "support/analytics_events.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace Platform {
class RectTransform;
class ScriptedInputSource;
}  // namespace Platform

namespace Testing {

/// How the next boot of a GameAppTest is made.
struct GameAppSetup {
    /// The bot plays from the first frame (GameAppOptions::isAutoplay).
    bool isAutoplay = false;
    uint64_t seed = 1;
    /// Ints written to the preference store before the boot, as a previous run left them.
    std::vector<std::pair<std::string, int>> storedInts;
    /// Real seconds per frame; the game's own rate is 100 frames per second.
    float frameSeconds = 0.01f;
    /// The --remote-config file of the boot; empty for the built-in values.
    std::string remoteConfigFile;
    /// The text of the --config file; empty: no file.
    std::string configJson;
    /// The scene the boot starts in; most tests start in the game scene itself.
    std::string firstScene = "GameScene";
};

/// One "State change from ..." line with the moment it was logged.
struct StateChange {
    std::string line;
    double gameTime = 0.0;
    int64_t frame = 0;
};

/// Boots the whole game headless on an empty data dir in a temporary folder, and checks at the
/// end that the shutdown left no engine object behind.
class GameAppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Boots (again) on the same data dir with `setup`.
    void BootApp();
    /// Shuts a running boot down, then boots with `nextSetup`.
    void BootWith(GameAppSetup nextSetup);
    void ShutdownApp();

    void StepFrames(int64_t frames);
    /// Steps frames until `isDone` holds, at most `maxFrames`; true if it did.
    bool RunUntil(const std::function<bool()>& isDone, int64_t maxFrames);
    /// RunUntil with a short real pause per frame, so answers from a server have time to come
    /// back between frames.
    bool RunRealTimeUntil(const std::function<bool()>& isDone, int64_t maxFrames = 3000);
    /// Steps frames for `seconds` of the game's scaled time (at most `maxFrames`).
    void RunGameSeconds(double seconds, int64_t maxFrames = 100000);

    /// From the next frame on the bot plays through the scripted pointer, exactly as a boot
    /// with the bot would; until then the test's own pointer steps hold.
    void HandOverToBot();
    /// The bot stops; the pointer stays as it left it.
    void TakeBackFromBot();
    /// The scripted pointer of this boot; null when the app was booted with the bot.
    Platform::ScriptedInputSource* Pointer() const;
    /// The pointer's screen position over the world point `world`.
    static Platform::Vector2 ScreenPointOf(Platform::Vector3 world);
    /// The screen position of the centre of a UI rect, as its canvas shows it.
    static Platform::Vector2 ScreenCentreOf(const Platform::RectTransform& rect);

    /// Warning and error lines logged since the last Clear of `log`.
    std::vector<std::string> ProblemLines() const;
    /// The "State change from ..." lines logged so far, in order.
    std::vector<std::string> StateLines() const;
    /// The same lines with the game time and frame of each, since the last boot.
    const std::vector<StateChange>& StateChanges() const;

    /// Set before SetUp (in a fixture's constructor) to boot differently, or to not boot at all.
    GameAppSetup setup;
    bool isBootedInSetUp = true;

    TempDir dataDir;
    LogCapture log;
    /// The analytics events queued since the fixture was made (across boots); Clear() it with
    /// the log.
    AnalyticsEventLog analytics;
    Platform::HeadlessDriver driver{0.01f};
    std::unique_ptr<App::GameApp> app;
    int liveObjectsBefore = 0;

private:
    void WriteStoredInts() const;
    void FeedBotEvents();

    std::unique_ptr<App::BotInputSource> bot;
    std::vector<StateChange> stateChanges;
    int stateSinkId = 0;
};

inline const std::vector<StateChange>& GameAppTest::StateChanges() const {
    return stateChanges;
}

}  // namespace Testing
