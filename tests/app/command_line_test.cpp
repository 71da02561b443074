#include "app/command_line.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
namespace {

ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, TraceOptionsNeedHeadlessAndAPositiveInterval) {
    ParseResult traced = Parse({"--headless", "--trace", "run.jsonl", "--trace-every", "5"});
    ASSERT_EQ(traced.error, "");
    EXPECT_EQ(traced.commandLine.mode, RunMode::Headless);
    EXPECT_EQ(traced.commandLine.traceFile, "run.jsonl");
    EXPECT_EQ(traced.commandLine.traceEvery, 5);
    EXPECT_EQ(Parse({"--headless", "--trace", "run.jsonl"}).commandLine.traceEvery, 1);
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
                    RefusedCase{{"--headless", "--trace-every", "3"}, "needs --trace"},
                    RefusedCase{{"--frames", "3", "--seconds", "1"}, "cannot be used together"},
                    RefusedCase{{"--bogus"}, "unknown option '--bogus'"},
                    RefusedCase{{"--window", "1600"}, "WIDTHxHEIGHT"},
                    RefusedCase{{"--window", "1600x"}, "'1600x'"},
                    RefusedCase{{"--window", "-5x900"}, "'-5x900'"},
                    RefusedCase{{"--window", "8x900"}, "16 to 8192"},
                    RefusedCase{{"--window", "1600x90000"}, "16 to 8192"},
                    RefusedCase{{"--window"}, "--window needs a value"}),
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

}  // namespace
}  // namespace App
