#include "app/command_line.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
namespace {

ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, TraceOptionsNeedHeadlessAndAPositiveInterval) {
    ParseResult traced =
        Parse({"--headless", "--frames", "50", "--trace", "run.jsonl", "--trace-every", "5"});
    ASSERT_EQ(traced.error, "");
    EXPECT_EQ(traced.commandLine.mode, RunMode::Headless);
    EXPECT_EQ(traced.commandLine.traceFile, "run.jsonl");
    EXPECT_EQ(traced.commandLine.traceEvery, 5);
    EXPECT_EQ(Parse({"--headless", "--seconds", "2", "--trace", "run.jsonl"}).commandLine.traceEvery,
              1);
}

struct RefusedCase {
    std::vector<std::string> args;
    const char* errorPart;
};

class CommandLineRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefusalTest, ExplainsWhatIsWrong) {
    const ParseResult result = Parse(GetParam().args);
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
}

std::string JoinedArguments(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) joined += arg + " ";
    return joined;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusalTest,
    testing::Values(RefusedCase{{"--trace", "run.jsonl"}, "--trace needs --headless"},
                    RefusedCase{{"--headless", "--trace"}, "--trace needs a value"},
                    RefusedCase{{"--headless", "--trace", "t", "--trace-every", "0"},
                                "at least 1"},
                    RefusedCase{{"--headless", "--trace", "t", "--trace-every", "x"}, "'x'"},
                    RefusedCase{{"--headless", "--frames", "9", "--trace-every", "3"},
                                "needs --trace"},
                    RefusedCase{{"--headless"}, "--headless needs --frames N or --seconds S"},
                    RefusedCase{{"--headless", "--autoplay", "--trace", "t"},
                                "--headless needs --frames N or --seconds S"},
                    RefusedCase{{"--data-dir", ""}, "--data-dir needs a name, not an empty one"},
                    RefusedCase{{"--config", ""}, "--config needs a name"},
                    RefusedCase{{"--remote-config", ""}, "--remote-config needs a name"},
                    RefusedCase{{"--screenshot", "", "--frames", "1"}, "--screenshot needs a name"},
                    RefusedCase{{"--headless", "--frames", "1", "--trace", ""},
                                "--trace needs a name"},
                    RefusedCase{{"prefs", "dump", "--data-dir", ""}, "--data-dir needs a name"},
                    RefusedCase{{"--frames", "3", "--seconds", "1"}, "cannot be used together"},
                    RefusedCase{{"--bogus"}, "unknown option '--bogus'"},
                    RefusedCase{{"--window", "1600"}, "WIDTHxHEIGHT"},
                    RefusedCase{{"--window", "1600x"}, "'1600x'"},
                    RefusedCase{{"--window", "-5x900"}, "'-5x900'"},
                    RefusedCase{{"--window", "8x900"}, "16 to 8192"},
                    RefusedCase{{"--window", "1600x90000"}, "16 to 8192"},
                    RefusedCase{{"--window"}, "--window needs a value"},
                    RefusedCase{{"--fps", "--headless", "--frames", "5"}, "--fps needs a window"},
                    RefusedCase{{"--screenshot", "s.png", "--frames", "5", "--fps"},
                                "--fps needs a window"}),
                         Testing::CaseNameFrom([](const RefusedCase& c) { return JoinedArguments(c.args); }));

TEST(CommandLineTest, WindowSizeSetsBothSidesAndDefaultsToNone) {
    const ParseResult sized =
        Parse({"--screenshot", "x.png", "--frames", "5", "--window", "1600x900"});
    ASSERT_EQ(sized.error, "");
    EXPECT_EQ(sized.commandLine.windowWidth, 1600);
    EXPECT_EQ(sized.commandLine.windowHeight, 900);
    const ParseResult plain = Parse({"--screenshot", "x.png", "--frames", "5"});
    EXPECT_EQ(plain.commandLine.windowWidth, 0);
    EXPECT_EQ(plain.commandLine.windowHeight, 0);
}

TEST(CommandLineTest, HeadlessRunsTheFramesOrSecondsItIsGiven) {
    const ParseResult frames = Parse({"--headless", "--frames", "0"});
    EXPECT_EQ(frames.error, "");
    EXPECT_EQ(frames.commandLine.frames, 0);
    const ParseResult seconds = Parse({"--seconds", "1.5", "--headless"});
    EXPECT_EQ(seconds.error, "");
    EXPECT_EQ(seconds.commandLine.seconds, 1.5);
    // --screenshot takes over from --headless and needs only its --frames.
    EXPECT_EQ(Parse({"--headless", "--screenshot", "a.png", "--frames", "3"}).commandLine.mode,
              RunMode::Screenshot);
}

TEST(CommandLineTest, FpsIsAWindowOptionAndOffByDefault) {
    EXPECT_FALSE(Parse({}).commandLine.isFpsReported);
    const ParseResult reported = Parse({"--autoplay", "--fps", "--window", "600x900"});
    ASSERT_EQ(reported.error, "");
    EXPECT_TRUE(reported.commandLine.isFpsReported);
    EXPECT_EQ(reported.commandLine.mode, RunMode::Window);
    EXPECT_TRUE(reported.commandLine.isAutoplay);
    EXPECT_EQ(reported.commandLine.windowWidth, 600);
}

TEST(CommandLineTest, AutoplayWorksInAWindowAndHeadless) {
    EXPECT_TRUE(Parse({"--autoplay"}).commandLine.isAutoplay);
    const ParseResult headless = Parse({"--headless", "--autoplay", "--seconds", "2"});
    EXPECT_EQ(headless.error, "");
    EXPECT_TRUE(headless.commandLine.isAutoplay);
    EXPECT_EQ(headless.commandLine.mode, RunMode::Headless);
}

TEST(CommandLineTest, SimHandsEveryLaterWordToTheSimulator) {
    const ParseResult sim = Parse({"sim", "--levels", "1-3", "--seed", "7"});
    ASSERT_EQ(sim.error, "");
    EXPECT_EQ(sim.commandLine.mode, RunMode::Sim);
    EXPECT_EQ(sim.commandLine.subcommandArgs,
              (std::vector<std::string>{"--levels", "1-3", "--seed", "7"}));
}

TEST(CommandLineTest, TheCloudDevServerReadsItsOwnOptions) {
    const ParseResult server = Parse({"cloud-dev-server", "--port", "8787", "--data", "cloud.json"});
    ASSERT_EQ(server.error, "");
    EXPECT_EQ(server.commandLine.mode, RunMode::CloudDevServer);
    EXPECT_EQ(server.commandLine.subcommandArgs,
              (std::vector<std::string>{"--port", "8787", "--data", "cloud.json"}));
}

}  // namespace
}  // namespace App
