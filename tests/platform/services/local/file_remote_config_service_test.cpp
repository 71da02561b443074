#include "platform/services/local/file_remote_config_service.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/remote_config_service.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

struct ServedCase {
    const char* name;
    const char* key;
    std::string served;
};

class FileRemoteConfigServedTest : public testing::TestWithParam<ServedCase> {};

constexpr const char* kConfigText = R"({
    "greeting": "hello \"there\"",
    "empty_text": "",
    "record_text": "{\"starLife\": 30}",
    "record": { "b": 1, "a": [1, 2.5, "x"], "c": { "d": true } },
    "list": [3, 1, 2],
    "rate": 1.5,
    "count": 7,
    "flag": false,
    "nothing": null
})";

TEST_P(FileRemoteConfigServedTest, ServesStringsAsTextAndOtherValuesAsJson) {
    FileRemoteConfigService service = FileRemoteConfigService::FromText(kConfigText);
    EXPECT_EQ(service.GetValue(GetParam().key), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FileRemoteConfigServedTest,
    testing::Values(ServedCase{"String", "greeting", "hello \"there\""},
                    ServedCase{"EmptyString", "empty_text", ""},
                    ServedCase{"JsonInsideAString", "record_text", "{\"starLife\": 30}"},
                    // Member order as written, so a record reads the text the file shows.
                    ServedCase{"Object", "record", R"({"b":1,"a":[1,2.5,"x"],"c":{"d":true}})"},
                    ServedCase{"Array", "list", "[3,1,2]"}, ServedCase{"Float", "rate", "1.5"},
                    ServedCase{"Integer", "count", "7"}, ServedCase{"Bool", "flag", "false"},
                    ServedCase{"NullIsAbsent", "nothing", ""},
                    ServedCase{"AbsentKey", "missing", ""},
                    ServedCase{"KeysAreCaseSensitive", "Greeting", ""}),
    [](const testing::TestParamInfo<ServedCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(FileRemoteConfigServiceTest, ReadsValuesFromAFile) {
    Testing::TempDir dir;
    Testing::WriteFile(dir.File("remote_config.json"),
                       R"({"level_design": {"tagMaxMultBoost": 60}, "title": "Brolt"})");
    Testing::LogCapture log("config");

    FileRemoteConfigService service =
        FileRemoteConfigService::FromFile(dir.File("remote_config.json"));

    EXPECT_EQ(service.KeyCount(), 2);
    EXPECT_EQ(service.GetValue("level_design"), R"({"tagMaxMultBoost":60})");
    EXPECT_EQ(service.GetValue("title"), "Brolt");
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

TEST(FileRemoteConfigServiceTest, MissingFileServesNothingWithAWarning) {
    Testing::TempDir dir;
    Testing::LogCapture log("config");

    FileRemoteConfigService service = FileRemoteConfigService::FromFile(dir.File("absent.json"));

    EXPECT_EQ(service.KeyCount(), 0);
    EXPECT_EQ(service.GetValue("level_design"), "");
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "absent.json"));
}

TEST(FileRemoteConfigServiceTest, DirectoryInsteadOfAFileServesNothingWithAWarning) {
    Testing::TempDir dir;
    Testing::LogCapture log("config");

    FileRemoteConfigService service = FileRemoteConfigService::FromFile(dir.Path());

    EXPECT_EQ(service.KeyCount(), 0);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

class FileRemoteConfigNotAnObjectTest : public testing::TestWithParam<const char*> {};

TEST_P(FileRemoteConfigNotAnObjectTest, ServesNothingWithAWarning) {
    Testing::TempDir dir;
    Testing::WriteFile(dir.File("remote_config.json"), GetParam());
    Testing::LogCapture log("config");

    FileRemoteConfigService service =
        FileRemoteConfigService::FromFile(dir.File("remote_config.json"));

    EXPECT_EQ(service.KeyCount(), 0);
    EXPECT_EQ(service.GetValue("0"), "");
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "remote_config.json"));
}

INSTANTIATE_TEST_SUITE_P(Texts, FileRemoteConfigNotAnObjectTest,
                         testing::Values("[{\"level_design\": {}}]", "42", "\"level_design\"",
                                         "null", "", "{\"level_design\": {}",
                                         "{\"a\": 1} trailing"),
                         Testing::CaseNameFromText());

TEST(FileRemoteConfigServiceTest, NonObjectTextNamesItsSourceInTheWarning) {
    Testing::LogCapture log("config");

    FileRemoteConfigService service = FileRemoteConfigService::FromText("[1]", "test values");

    EXPECT_EQ(service.KeyCount(), 0);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "test values"));
}

/// {"deep": [[...]], "flat": 1} with `depth` nested arrays under "deep".
std::string NestedText(int depth) {
    return "{\"deep\": " + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + ", \"flat\": 1}";
}

TEST(FileRemoteConfigServiceTest, DocumentNestedTooDeepServesNothingWithAWarning) {
    struct Case {
        int depth;
        bool isServed;
    };
    // Writing a value back out recursed once per level: 50,000 overflowed the stack.
    const Case cases[] = {{1, true}, {64, true}, {65, false}, {10000, false}, {50000, false}};
    for (const Case& c : cases) {
        Testing::LogCapture log("config");
        FileRemoteConfigService service = FileRemoteConfigService::FromText(NestedText(c.depth));
        EXPECT_EQ(service.KeyCount(), c.isServed ? 2 : 0) << "depth " << c.depth;
        EXPECT_EQ(service.GetValue("flat"), c.isServed ? "1" : "") << "depth " << c.depth;
        if (c.isServed) {
            EXPECT_EQ(service.GetValue("deep").size(), 2u * static_cast<size_t>(c.depth));
        }
        EXPECT_EQ(log.HasLineContaining(LogLevel::Warning, "deeper than 64"), !c.isServed)
            << "depth " << c.depth;
    }
}

class RemoteConfigServiceCurrentTest : public testing::Test {
protected:
    void TearDown() override { RemoteConfigService::Install(nullptr); }
};

TEST_F(RemoteConfigServiceCurrentTest, WithNothingInstalledEveryKeyReadsEmpty) {
    RemoteConfigService::Install(nullptr);
    EXPECT_EQ(RemoteConfigService::Current().GetValue("level_design"), "");
    EXPECT_EQ(RemoteConfigService::Current().GetValue(""), "");
}

TEST_F(RemoteConfigServiceCurrentTest, ReadsGoToTheInstalledProviderUntilItIsRemoved) {
    FileRemoteConfigService service = FileRemoteConfigService::FromText(R"({"rate_us": "{}"})");

    RemoteConfigService::Install(&service);
    EXPECT_EQ(RemoteConfigService::Current().GetValue("rate_us"), "{}");

    RemoteConfigService::Install(nullptr);
    EXPECT_EQ(RemoteConfigService::Current().GetValue("rate_us"), "");
}

}  // namespace
}  // namespace Platform
