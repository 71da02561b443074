#include "app/sim/sim_options.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace App {
namespace {

TEST(SimOptionsTest, ReadsEveryOption) {
    const SimParseResult parsed =
        ParseSimArguments({"--levels", "3-12", "--runs", "4", "--buy-upgrades", "--seed", "99",
                           "--upgrades", "10,6,2", "--remote-config", "tuning.json"});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& options = parsed.options;
    EXPECT_EQ(options.firstLevel, 3);
    EXPECT_EQ(options.lastLevel, 12);
    EXPECT_EQ(options.runs, 4);
    EXPECT_EQ(options.seed, 99u);
    EXPECT_EQ(options.fireRateUpgrade, 10);
    EXPECT_EQ(options.damageUpgrade, 6);
    EXPECT_EQ(options.incomeUpgrade, 2);
    EXPECT_EQ(options.remoteConfigFile, "tuning.json");
    EXPECT_TRUE(options.isBuyingUpgrades) << "a flag without a value, anywhere in the line";
}

TEST(SimOptionsTest, DefaultsAndASingleLevel) {
    const SimParseResult parsed = ParseSimArguments({"--levels", "5"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.firstLevel, 5);
    EXPECT_EQ(parsed.options.lastLevel, 5);
    EXPECT_EQ(parsed.options.runs, 1);
    EXPECT_EQ(parsed.options.seed, 1u);
    EXPECT_EQ(parsed.options.fireRateUpgrade, 0);
    EXPECT_FALSE(parsed.options.isBuyingUpgrades);
}

struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};

class SimOptionsRefusalTest : public testing::TestWithParam<BadCase> {};

TEST_P(SimOptionsRefusalTest, SaysWhatIsWrong) {
    const SimParseResult parsed = ParseSimArguments(GetParam().args);
    EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
}

std::string JoinedArguments(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) joined += arg + " ";
    return joined;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimOptionsRefusalTest,
    testing::Values(BadCase{{}, "needs --levels"},
                    BadCase{{"--levels", "0-3"}, "1 <= A <= B"},
                    BadCase{{"--levels", "5-2"}, "1 <= A <= B"},
                    BadCase{{"--levels", "1-x"}, "'1-x'"},
                    BadCase{{"--levels", "-"}, "'-'"},
                    BadCase{{"--levels", "1-2", "--runs", "0"}, "--runs"},
                    BadCase{{"--levels", "1-2", "--seed", "-4"}, "--seed"},
                    BadCase{{"--levels", "1-2", "--upgrades", "1,2"}, "F,D,I"},
                    BadCase{{"--levels", "1-2", "--upgrades", "1,2,3,4"}, "F,D,I"},
                    BadCase{{"--levels", "1-2", "--upgrades", "1,-2,3"}, "F,D,I"},
                    BadCase{{"--levels", "1-2", "--frames", "3"}, "unknown sim option"},
                    BadCase{{"--levels"}, "--levels needs a value"},
                    BadCase{{"--levels", "1", "--remote-config", ""}, "not an empty one"}),
                         Testing::CaseNameFrom([](const BadCase& c) { return JoinedArguments(c.args); }));

TEST(SimRemoteConfigFileTest, OnlyAReadableJsonObjectIsUsable) {
    Testing::TempDir dir;
    struct Case {
        const char* name;
        const char* content;    // null: not written
        const char* errorPart;  // empty: usable
    };
    const Case cases[] = {
        {"object.json", R"( {"level_design": {"tagMinMultiplier": 1.2}} )", ""},
        {"empty-object.json", "{}", ""},
        {"missing.json", nullptr, "cannot read the remote config file"},
        {"garbage.json", "tagMinMultiplier = 1.2", "is not a JSON object"},
        {"cut-off.json", R"({"level_design": {"tagMin)", "is not a JSON object"},
        {"array.json", "[1, 2]", "is not a JSON object"},
        {"empty.json", "", "is not a JSON object"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = dir.File(test.name);
        if (test.content != nullptr) Testing::WriteFile(path, test.content);
        const std::string error = RemoteConfigFileError(path);
        if (test.errorPart[0] == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(test.errorPart), std::string::npos) << error;
            EXPECT_NE(error.find(path), std::string::npos) << "names the file: " << error;
        }
    }
    EXPECT_NE(RemoteConfigFileError(dir.Path()).find("it is a directory"), std::string::npos);
    EXPECT_EQ(RemoteConfigFileError(""), "") << "no file named, nothing to refuse";
}

}  // namespace
}  // namespace App
