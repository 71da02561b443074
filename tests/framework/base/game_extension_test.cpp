#include "framework/base/game_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/base_class.h"
#include "framework/base/record.h"
#include "support/case_name.h"
#include "support/log_capture.h"

namespace Sample {

enum class RewardKind { None = 0, Coin = 1, Gem = 2 };

struct Reward {
    int amount = 0;
    RewardKind kind = RewardKind::None;
    friend bool operator==(const Reward&, const Reward&) = default;
};
BROLT_RECORD(Reward, amount, kind)

struct Profile {
    std::string name = "guest";
    int level = 1;
    int64_t ts = 0;
    float speed = 0.1f;
    bool isVip = false;
    Reward reward;
    std::vector<Reward> history;
    std::map<std::string, int> counters;
    std::map<int, std::string> slots;
    std::optional<std::string> ct;
    std::vector<float> ratios;
    friend bool operator==(const Profile&, const Profile&) = default;
};
BROLT_RECORD(Profile, name, level, ts, speed, isVip, reward, history, counters, slots, ct, ratios)

struct Economy : Ondel::BaseClass {
    int c = 0;
    int ra = -1;
    int pc = 0;
};
BROLT_RECORD(Economy, c, ra, pc)

}  // namespace Sample

namespace {

using Ondel::GameExtension;

Sample::Profile FilledProfile() {
    Sample::Profile profile;
    profile.name = "Ана \"Q\"";
    profile.level = 42;
    profile.ts = 1710092730250;
    profile.speed = 2.75f;
    profile.isVip = true;
    profile.reward = {150, Sample::RewardKind::Gem};
    profile.history = {{5, Sample::RewardKind::Coin}, {1, Sample::RewardKind::Gem}};
    profile.counters = {{"b", 2}, {"a", 1}};
    profile.slots = {{3, "three"}, {-1, "minus one"}};
    profile.ct = "candy";
    profile.ratios = {0.1f, 1.0f / 3.0f};
    return profile;
}

TEST(GameExtensionJsonTest, WritesEveryFieldByNameInDeclarationOrder) {
    EXPECT_EQ(GameExtension::ToJson(Sample::Profile{}),
              R"({"name":"guest","level":1,"ts":0,"speed":0.1,"isVip":false,)"
              R"("reward":{"amount":0,"kind":0},"history":[],"counters":{},"slots":{},)"
              R"("ct":null,"ratios":[]})");
    Sample::Economy economy;
    EXPECT_EQ(GameExtension::ToJson(economy), R"({"c":0,"ra":-1,"pc":0})");
}

TEST(GameExtensionJsonTest, PrettyTextIsIndentedByFour) {
    EXPECT_EQ(GameExtension::ToJson(Sample::Reward{3, Sample::RewardKind::Coin}, true),
              "{\n    \"amount\": 3,\n    \"kind\": 1\n}");
}

TEST(GameExtensionJsonTest, NullGivesAnEmptyObject) {
    const Sample::Profile* none = nullptr;
    EXPECT_EQ(GameExtension::ToJson(none), "{}");
    EXPECT_EQ(GameExtension::ToJson(nullptr), "{}");
    Sample::Profile profile = FilledProfile();
    EXPECT_EQ(GameExtension::ToJson(&profile), GameExtension::ToJson(profile));
}

TEST(GameExtensionJsonTest, RoundTripGivesBackTheSameRecord) {
    Sample::Profile profile = FilledProfile();
    std::string text = GameExtension::ToJson(profile);
    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(text), profile);
    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(GameExtension::ToJson(profile, true)),
              profile);
    // Maps keep their key order; integer keys are written as text.
    EXPECT_NE(text.find(R"("counters":{"a":1,"b":2},"slots":{"-1":"minus one","3":"three"})"),
              std::string::npos)
        << text;
}

TEST(GameExtensionJsonTest, AbsentMembersKeepTheirDefaultsAndNullTextReadsEmpty) {
    auto profile = GameExtension::ToObject<Sample::Profile>(
        R"({"level": 7, "name": null, "reward": {"kind": 2}, "unknown": [1, 2]})");
    EXPECT_EQ(profile.level, 7);
    EXPECT_EQ(profile.name, "");
    EXPECT_EQ(profile.reward.amount, 0);
    EXPECT_EQ(profile.reward.kind, Sample::RewardKind::Gem);
    EXPECT_FLOAT_EQ(profile.speed, 0.1f);

    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(R"({"ct": "wood"})").ct, "wood");
    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(R"({"ct": null})").ct, std::nullopt);
    // An integer written with a zero fraction is still that integer.
    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(R"({"level": 3.0})").level, 3);
    EXPECT_FLOAT_EQ(GameExtension::ToObject<Sample::Profile>(R"({"speed": 2})").speed, 2.0f);
}

class UnreadableJsonTest : public testing::TestWithParam<std::string> {};

TEST_P(UnreadableJsonTest, GivesTheDefaultRecord) {
    Testing::LogCapture log;
    EXPECT_EQ(GameExtension::ToObject<Sample::Profile>(GetParam()), Sample::Profile{})
        << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableJsonTest,
    testing::Values("", "null", "{", "{\"level\": 5", "not json", "{} trailing", "[1, 2]", "5",
                    "\"text\"", R"({"level": "high", "name": "kept?"})",
                    R"({"name": "a", "level": 1.5})",  // a fraction for an int
                    R"({"level": 99999999999})",       // out of the int's range
                    R"({"isVip": 1})",                 // a number for a bool
                    R"({"reward": {"amount": "x"}})",  // wrong type one level down
                    R"({"reward": [1]})", R"({"history": {"amount": 1}})",
                    R"({"history": [{"amount": 1}, 7]})", R"({"counters": {"a": "one"}})",
                    R"({"slots": {"x": "not a number key"}})", R"({"ts": true})",
                    R"({"speed": 1e300})"),
                         Testing::CaseNameFromText());  // past the largest float

TEST(GameExtensionJsonTest, ExplainsWhyItFellBackToDefaults) {
    Testing::LogCapture log;
    GameExtension::ToObject<Sample::Profile>("{");
    GameExtension::ToObject<Sample::Profile>(R"({"level": "high"})");
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].level, Platform::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("ToObject<Profile>: malformed JSON"));
    EXPECT_TRUE(log.Contains("ToObject<Profile>: a value has the wrong type"));
}

TEST(GameExtensionJsonTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Sample::Profile profile;
    profile.name = "bad \xFF byte";
    std::string text = GameExtension::ToJson(profile);
    EXPECT_NE(text.find("\"name\":\"bad \xEF\xBF\xBD byte\""), std::string::npos) << text;
}

TEST(GameExtensionJsonTest, ContainersConvertOnTheirOwn) {
    std::vector<Sample::Reward> rewards{{1, Sample::RewardKind::Coin}};
    std::string text = GameExtension::ToJson(rewards);
    EXPECT_EQ(text, R"([{"amount":1,"kind":1}])");
    EXPECT_EQ(GameExtension::ToObject<std::vector<Sample::Reward>>(text), rewards);
    EXPECT_TRUE(GameExtension::ToObject<std::vector<Sample::Reward>>("{}").empty());
}

TEST(GameExtensionCloneTest, CopiesDeeplyAndExactly) {
    Sample::Profile original = FilledProfile();
    // A float whose shortest text would not survive a round trip through a double's text.
    original.speed = std::nextafter(0.1f, 1.0f);
    original.ratios.push_back(std::nextafter(1.0f / 3.0f, 0.0f));
    Sample::Profile copy = GameExtension::DeepClone(original);
    EXPECT_EQ(copy, original);
    copy.history[0].amount = 999;
    copy.counters["a"] = 100;
    EXPECT_EQ(original.history[0].amount, 5);
    EXPECT_EQ(original.counters.at("a"), 1);

    Sample::Economy economy;
    economy.c = 12;
    EXPECT_EQ(GameExtension::DeepClone(economy).c, 12);
    EXPECT_EQ(GameExtension::DeepClone(economy).ra, -1);
}

struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};

std::string NameInsideANamedFunction(const Sample::Reward& reward) {
    return GameExtension::GetClassMethodName(reward);
}

TEST(GameExtensionNamesTest, ClassNamesComeFromTheRecordOrTheRunTimeType) {
    EXPECT_EQ(GameExtension::GetClassName(Sample::Profile{}), "Profile");
    Circle circle;
    const Shape& shape = circle;
    EXPECT_EQ(GameExtension::GetClassName(shape), "Circle");
    EXPECT_EQ(GameExtension::GetClassName(42), "int");
}

TEST(GameExtensionNamesTest, MethodNamesComeFromTheCallSite) {
    Sample::Reward reward;
    EXPECT_EQ(NameInsideANamedFunction(reward), "Reward NameInsideANamedFunction() ");
    auto inLambda = [&] { return GameExtension::GetMethodName(reward); };
    std::string name = inLambda();
    EXPECT_EQ(name, "TestBody()");
    EXPECT_EQ(GameExtension::GetCurrentMethodName(reward), "TestBody ");
    EXPECT_EQ(GameExtension::GetCurrentClassAndMethodName(reward), "Reward TestBody:: ");
}

TEST(BaseClassTest, NamesTheDerivedClassAndTheCaller) {
    Sample::Economy economy;
    const Ondel::BaseClass& base = economy;
    EXPECT_EQ(base.ClassName(), "Economy");
    EXPECT_EQ(Ondel::BaseClass::MethodName(), "TestBody");
    EXPECT_EQ(base.ClassMethodName(), "Economy TestBody ");
}

}  // namespace
