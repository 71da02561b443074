/*
 * Starts the real brolt binary through a shell and judges it by its exit code and printed text.
 * RunBrolt builds the command line, reads the output to its end and returns both results as an
 * Outcome. Each test works in temporary directories of its own. Two tests compare runs: a stored
 * preference read back by a second start, and screenshot logs held against a headless trace.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

struct Outcome {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, which matches
    // none of the codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The binary as a user starts it, without a display. The timeout turns a run that would never
// end into a failure instead of a hung test. `environment` holds NAME=VALUE settings for it.
Outcome RunBrolt(const std::string& arguments, const std::string& environment = "") {
    // The settings land among env's own arguments, ahead of the command, so they may also carry -u
    // NAME options as long as these come before the first NAME=VALUE. The trailing 2>&1 is needed
    // because popen passes on stdout alone.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + environment +
        " timeout 60 " + BROLT_BINARY + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    size_t got = 0;
    // Reads to end of file before pclose, since a child still writing to a closed pipe would be
    // killed and lose its real exit code.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.output.append(buffer, got);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(BroltBinaryTest, WithoutADisplayTheGameSaysSoAndHowToRunWithoutOne) {
    Testing::TempDir dir;
    const Outcome outcome = RunBrolt("--data-dir " + dir.Path());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_TRUE(Contains(outcome.output, "no display found")) << outcome.output;
    EXPECT_TRUE(Contains(outcome.output, "--headless")) << outcome.output;
    EXPECT_TRUE(Contains(outcome.output, "--screenshot")) << outcome.output;
}

TEST(BroltBinaryTest, RefusesWhatItCannotUseWithExitTwoAndAReason) {
    Testing::TempDir dir;
    Testing::WriteFile(dir.File("garbage.json"), "tagMinMultiplier = 1.2\n");
    const std::string data = " --data-dir " + dir.Path();
    struct Case {
        std::string arguments;
        const char* reason;
    };
    // The shell turns '' into an empty argument. none.json is never created, and /dev/zero has no
    // end, so its row passes only if the reader stops at a limit of its own.
    const Case cases[] = {
        {"--headless" + data, "--headless needs --frames N or --seconds S"},
        {"--headless --frames 1 --data-dir ''", "--data-dir needs a name"},
        {"--headless --frames 1 --config " + dir.Path() + data, "it is a directory"},
        {"--headless --frames 1 --config " + dir.File("none.json") + data,
         "No such file or directory"},
        {"--headless --frames 1 --remote-config /dev/zero" + data, "larger than 4 MB"},
        {"sim --levels 1 --remote-config " + dir.File("none.json"),
         "cannot read the remote config file"},
        {"sim --levels 1 --remote-config " + dir.File("garbage.json"), "is not a JSON object"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        const Outcome outcome = RunBrolt(test.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(Contains(outcome.output, test.reason)) << outcome.output;
    }
}

TEST(BroltBinaryTest, AGarbageConfigFileIsWarnedAboutAndTheGameRunsOnDefaults) {
    Testing::TempDir dir;
    // Exit code 0 is expected here: a bad local config only brings a warning, while the sim
    // command above refuses a bad remote config with 2.
    Testing::WriteFile(dir.File("config.json"), "Offline: yes\n");
    const Outcome outcome = RunBrolt("--headless --frames 2 --config " + dir.File("config.json") +
                                     " --data-dir " + dir.Path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(Contains(outcome.output, "is not a JSON object; using defaults")) << outcome.output;
}

// The first start speaks the desktop's language where the game has it, English elsewhere, and
// keeps the choice for the starts after it.
TEST(BroltBinaryTest, AFirstStartTakesTheDesktopsLanguageAndStoresIt) {
    const struct {
        const char* lang;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "German"}, {"ja_JP.UTF-8", "English"}, {"pt_BR.UTF-8", "Portuguese"}};
    for (const auto& locale : cases) {
        SCOPED_TRACE(locale.lang);
        // A new directory for each locale, since a choice stored by the previous pass would make
        // this no first start.
        Testing::TempDir dir;
        // LC_ALL and LC_MESSAGES take precedence over LANG, so values from the tester's own
        // session would hide the locale under test.
        const std::string environment =
            std::string("-u LC_ALL -u LC_MESSAGES LANGUAGE= LANG=") + locale.lang;
        const Outcome first =
            RunBrolt("--headless --frames 2 --data-dir " + dir.Path(), environment);
        EXPECT_EQ(first.exitCode, 0) << first.output;
        EXPECT_TRUE(
            Contains(first.output, std::string("Language changed to || ") + locale.language))
            << first.output;
        // This run is not given the locale, so the language must come from what the first run
        // stored in the directory.
        const Outcome stored = RunBrolt("prefs --data-dir " + dir.Path() + " get kk_GameLanguage");
        EXPECT_TRUE(Contains(stored.output, locale.language)) << stored.output;
    }
}

TEST(BroltBinaryTest, SimulatorWarningsReachStderrOnceEach) {
    Testing::TempDir dir;
    // A JSON object with a wrongly shaped record: the run goes on, on that record's defaults,
    // and the game warns at every read of it.
    Testing::WriteFile(dir.File("remote.json"), R"({"coin_drop": {"coinValueArr": [1, 2]}})");
    const Outcome outcome = RunBrolt("sim --levels 1 --remote-config " + dir.File("remote.json"));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(Contains(outcome.output, "[warning] [config]")) << outcome.output;
    // The 2 is the length of the array [1, 2] above.
    const std::string warning = "\"coin_drop\" has 2 coin values";
    const size_t first = outcome.output.find(warning);
    ASSERT_NE(first, std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find(warning, first + 1), std::string::npos) << outcome.output;
}

// Frame N of a headless trace and of a screenshot is the same moment of play: the screenshot
// shows the game state change at exactly the frame where the trace has it.
TEST(BroltBinaryTest, ScreenshotFramesAreTheFramesOfAHeadlessRun) {
    Testing::TempDir traced;
    const std::string trace = traced.File("run.jsonl");
    ASSERT_EQ(RunBrolt("--headless --autoplay --frames 3000 --trace " + trace + " --data-dir " +
                       traced.Path())
                  .exitCode,
              0);
    std::istringstream lines(Testing::ReadFile(trace));
    std::string line;
    int64_t firstPlayFrame = 0;
    while (firstPlayFrame == 0 && std::getline(lines, line)) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        if (frame["state"] == "GameplayState") firstPlayFrame = frame["frame"].get<int64_t>();
        if (frame["frame"] == 100) {
            EXPECT_NEAR(frame["time"].get<double>(), 1.0, 1e-4) << "100 frames are 1 s of play";
        }
    }
    // More than 1, not just found, because the loop below also runs one frame less and needs at
    // least one frame to run.
    ASSERT_GT(firstPlayFrame, 1) << "the headless run never reached play";

    const std::string playLine = "to GameplayState";
    // If the trace first shows play at frame 240, the 239-frame run must not have the line in its
    // log and the 240-frame run must have it.
    for (int64_t frames : {firstPlayFrame - 1, firstPlayFrame}) {
        SCOPED_TRACE("screenshot of frame " + std::to_string(frames));
        Testing::TempDir dir;
        ASSERT_EQ(RunBrolt("--screenshot " + dir.File("frame.png") + " --autoplay --frames " +
                           std::to_string(frames) + " --data-dir " + dir.Path())
                      .exitCode,
                  0);
        EXPECT_EQ(Contains(Testing::ReadFile(dir.File("brolt.log")), playLine),
                  frames == firstPlayFrame);
    }
}

}  // namespace
