/*
 * Checks two outputs made of JSON lines: the per-frame trace that App::FrameTracer writes and the
 * per-level results that App::BalanceSimulator prints. The trace tests step a game played by the
 * bot, drop the tracer, read the file back and compare its last line with the live objects behind
 * Locator. One test runs the built program through the shell instead. The simulator tests go
 * through Simulate, which splits the result stream into lines, with the summary last, and keeps
 * the second stream apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/balance_simulator.h"
#include "app/sim/sim_options.h"
#include "app/trace/frame_tracer.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/enemy.h"
#include "game/entities/player.h"
#include "platform/core/time.h"
#include "support/files.h"
#include "support/game_app_fixture.h"
#include "support/temp_dir.h"

namespace {

using Brolt::PlayerPrefManager;
using nlohmann::json;

// A closing newline adds no empty entry: "a\nb\n" gives two lines. The size checks below can
// therefore count records directly.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Comparing sets ignores key order but fails on a missing key and on an extra one alike.
std::set<std::string> KeysOf(const json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) keys.insert(item.key());
    return keys;
}

// These sets are compared for equality, so a field added to the output has to be added here as
// well.
const std::set<std::string> kFrameKeys = {"frame", "time", "state", "balls",
                                          "player", "pickups", "progress"};
const std::set<std::string> kBallKeys = {"id", "enemy_id", "type", "tag", "x", "y", "vx", "vy"};
const std::set<std::string> kLevelKeys = {"level", "boss", "won", "game_seconds", "real_seconds",
                                          "kills", "small_balls_destroyed", "coins", "cups",
                                          "gems", "powerups"};

/// The bot plays level 1 of a returning player while the tracer writes.
class FrameTraceTest : public Testing::GameAppTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the settings are in place by the time SetUp
    // runs.
    FrameTraceTest() {
        setup.isAutoplay = true;
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1}};
    }

    /// Traces `frames` frames with `every` and gives back the lines written.
    std::vector<std::string> Trace(int64_t every, int64_t frames) {
        auto tracer = std::make_unique<App::FrameTracer>(traceDir.File("trace.jsonl"), every);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and this
        // method returns lines.
        EXPECT_TRUE(tracer->IsOpen());
        StepFrames(frames);
        // The tracer is destroyed before the read, so the file is looked at only after its writer
        // is gone.
        tracer.reset();
        return LinesOf(Testing::ReadFile(traceDir.File("trace.jsonl")));
    }

    Testing::TempDir traceDir;
};

TEST_F(FrameTraceTest, EveryFrameGivesOneJsonLineWithTheWholeField) {
    // The splash, the menu, then level 1 under way (the bot wins it in about 12 s).
    constexpr int64_t kFrames = 1000;
    const std::vector<std::string> lines = Trace(1, kFrames);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kFrames));

    std::set<std::string> states;
    std::set<std::string> ballTypes;
    // Starts below zero so that a first frame at time 0 passes. The check is GE, so frames in
    // which the clock stands still are accepted too.
    double previousTime = -1.0;
    json last;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        // With exceptions turned off, parse gives a discarded value for a bad line, and the
        // assertion can then print that line.
        const json frame = json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(frame.is_discarded()) << lines[i];
        // This has to stop the test on a mismatch: operator[] on a const json requires the key to
        // exist.
        ASSERT_EQ(KeysOf(frame), kFrameKeys);
        EXPECT_EQ(frame["frame"].get<int64_t>(), static_cast<int64_t>(i + 1));
        EXPECT_GE(frame["time"].get<double>(), previousTime);
        previousTime = frame["time"].get<double>();
        states.insert(frame["state"].get<std::string>());
        ASSERT_TRUE(frame["player"].is_object());
        EXPECT_EQ(KeysOf(frame["player"]), (std::set<std::string>{"x", "y"}));
        for (const json& ball : frame["balls"]) {
            ASSERT_EQ(KeysOf(ball), kBallKeys);
            ballTypes.insert(ball["type"].get<std::string>());
        }
        for (const json& pickup : frame["pickups"]) {
            EXPECT_EQ(KeysOf(pickup), (std::set<std::string>{"type", "x", "y"}));
        }
        last = frame;
    }
    // The set must match exactly, so the 1000 frames must reach level 1 and must not pass through
    // a further state such as the game over screen.
    EXPECT_EQ(states, (std::set<std::string>{"SplashState", "MainMenuState", "GameplayState"}));
    EXPECT_EQ(json::parse(lines.front())["state"], "SplashState");
    for (const std::string& type : ballTypes) {
        EXPECT_TRUE(type == "XL" || type == "L" || type == "M" || type == "S" || type == "PowerUp")
            << type;
    }

    // The last line is the field as the game holds it at the end of that frame.
    const std::vector<Brolt::Enemy*> active = Brolt::Locator::enemySpawner->GetActiveEnemyList();
    ASSERT_FALSE(active.empty()) << "no ball on the field to compare";
    ASSERT_EQ(last["balls"].size(), active.size());
    // Balls are matched by index, so the trace has to list them in the order of the active list.
    for (size_t i = 0; i < active.size(); ++i) {
        EXPECT_FLOAT_EQ(last["balls"][i]["x"].get<float>(), active[i]->transform().Position().x);
        EXPECT_EQ(last["balls"][i]["tag"].get<int>(), active[i]->currentTagNumber);
    }
    EXPECT_FLOAT_EQ(last["player"]["x"].get<float>(),
                    Brolt::Locator::player->transform().Position().x);
    // Compared without tolerance: the double has to survive being written as text and parsed back.
    EXPECT_EQ(last["time"].get<double>(), Platform::Time::GameTime());
    EXPECT_FLOAT_EQ(last["progress"].get<float>(), Brolt::Locator::gameplayScreenHandler->levelProgress);
}

TEST_F(FrameTraceTest, TraceEveryNWritesOnlyEveryNthFrame) {
    // Frames are counted from 1, so the first line is frame 7. 14 * 7 = 98 is the last multiple
    // within 100, and frames 99 and 100 leave no line.
    const std::vector<std::string> lines = Trace(7, 100);
    std::vector<int64_t> frames;
    for (const std::string& line : lines) frames.push_back(json::parse(line)["frame"].get<int64_t>());
    EXPECT_EQ(frames, (std::vector<int64_t>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98}));
}

TEST(BroltTraceCommandTest, HeadlessRunWritesTheTraceFileItIsGiven) {
    Testing::TempDir dir;
    const std::string trace = dir.File("run.jsonl");
    // The shell runs the real program with DISPLAY removed, so the run has to manage without a
    // display. 30 frames traced every 3 give 10 lines, from frame 3 to frame 30.
    const std::string command = "env -u DISPLAY " + std::string(BROLT_BINARY) +
                                " --headless --frames 30 --trace-every 3 --trace " + trace +
                                " --data-dir " + dir.Path() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> lines = LinesOf(Testing::ReadFile(trace));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(json::parse(lines.front())["frame"].get<int64_t>(), 3);
    EXPECT_EQ(json::parse(lines.back())["frame"].get<int64_t>(), 30);
}

struct SimOutput {
    // Differs from the 0 the tests expect, so a result that was never filled in can't pass for a
    // successful run.
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string info;
};

// Takes the options by value and moves its own copy into a fresh simulator, so a caller can change
// one setting and run the same options again.
SimOutput Simulate(App::SimOptions options) {
    std::ostringstream out;
    std::ostringstream info;
    SimOutput result;
    result.exitCode = App::BalanceSimulator(std::move(options)).Run(out, info);
    result.lines = LinesOf(out.str());
    result.info = info.str();
    return result;
}

TEST(BalanceSimulatorTest, PrintsOneLinePerLevelWithExactlyTheResultKeysThenASummary) {
    App::SimOptions options;
    options.firstLevel = 1;
    options.lastLevel = 2;
    options.seed = 7;
    const SimOutput output = Simulate(options);
    ASSERT_EQ(output.exitCode, 0) << output.info;
    // Two levels and the summary.
    ASSERT_EQ(output.lines.size(), 3u);

    int won = 0;
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const json line = json::parse(output.lines[level - 1], nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << output.lines[level - 1];
        ASSERT_EQ(KeysOf(line), kLevelKeys);
        EXPECT_EQ(line["level"].get<int>(), level);
        EXPECT_FALSE(line["boss"].get<bool>());
        EXPECT_GT(line["game_seconds"].get<double>(), 0.0);
        // Winning isn't required here. The wins are tallied to be compared with the summary, and
        // kills and coins are checked for won levels only.
        if (line["won"].get<bool>()) {
            ++won;
            EXPECT_GT(line["kills"].get<int>(), 0);
            EXPECT_GT(line["coins"].get<int>(), 0);
        }
    }
    const json summary = json::parse(output.lines.back(), nullptr, false);
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_TRUE(summary["summary"].get<bool>());
    EXPECT_EQ(summary["levels_played"].get<int>(), 2);
    EXPECT_EQ(summary["levels_won"].get<int>(), won);
    EXPECT_NE(output.info.find("brolt sim:"), std::string::npos)
        << "wall-clock figures go to the other stream";
}

TEST(BalanceSimulatorTest, WonLevelReportsTheSmallBallsItTook) {
    App::SimOptions options;
    options.firstLevel = 1;
    options.lastLevel = 1;
    const SimOutput output = Simulate(options);
    ASSERT_EQ(output.exitCode, 0) << output.info;
    ASSERT_EQ(output.lines.size(), 2u);
    const json line = json::parse(output.lines.front());
    ASSERT_TRUE(line["won"].get<bool>()) << "the bot lost level 1";
    // Level 1 is won by its tenth small ball; every ball that dies counts as a kill.
    EXPECT_GE(line["small_balls_destroyed"].get<int>(), 10);
    EXPECT_GE(line["kills"].get<int>(), 10);
}

TEST(BalanceSimulatorTest, SameOptionsGiveTheSameLines) {
    App::SimOptions options;
    options.firstLevel = 1;
    options.lastLevel = 2;
    options.seed = 11;
    const SimOutput first = Simulate(options);
    // The second run happens in the same process, so it also shows that the first leaves nothing
    // behind that changes the result.
    const SimOutput second = Simulate(options);
    ASSERT_EQ(first.exitCode, 0);
    // The lines include real_seconds, so that figure has to be repeatable as well and can't be
    // measured from the wall clock.
    EXPECT_EQ(first.lines, second.lines);
}

TEST(BalanceSimulatorTest, BossLevelIsReportedAsOne) {
    App::SimOptions options;
    options.firstLevel = 5;
    options.lastLevel = 5;
    const SimOutput output = Simulate(options);
    ASSERT_EQ(output.exitCode, 0) << output.info;
    // One level line and the summary.
    ASSERT_EQ(output.lines.size(), 2u);
    const json line = json::parse(output.lines.front());
    EXPECT_TRUE(line["boss"].get<bool>());
    EXPECT_TRUE(line["won"].get<bool>()) << "the bot lost boss level 5";
}

TEST(BalanceSimulatorTest, BuyingUpgradesSpendsTheEarnedCoinsAndKeepsTheUpgradesForLaterLevels) {
    App::SimOptions options;
    options.firstLevel = 1;
    options.lastLevel = 3;
    options.isBuyingUpgrades = true;
    const SimOutput bought = Simulate(options);
    ASSERT_EQ(bought.exitCode, 0) << bought.info;
    // Three level lines and the summary.
    ASSERT_EQ(bought.lines.size(), 4u);
    const json summary = json::parse(bought.lines.back());
    // Three won levels pay far more than the first upgrades cost.
    EXPECT_GE(summary["upgrades_bought"].get<int>(), 2);

    // Everything else stays as it was, so a difference between the two runs comes from the
    // purchases.
    options.isBuyingUpgrades = false;
    const SimOutput kept = Simulate(options);
    ASSERT_EQ(kept.exitCode, 0) << kept.info;
    // Without buying, the key is absent from the summary rather than present with 0.
    EXPECT_FALSE(json::parse(kept.lines.back()).contains("upgrades_bought"));
    EXPECT_EQ(bought.lines.front(), kept.lines.front()) << "nothing is bought before level 1";
    EXPECT_NE(bought.lines, kept.lines) << "the upgrades change the later levels";
}

}  // namespace
