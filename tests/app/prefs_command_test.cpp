#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/store/preference_store.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Platform::PreferenceKind;
using Platform::PreferenceStore;

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public testing::Test {
protected:
    CommandResult Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        CommandResult result;
        result.exitCode = App::RunPrefsCommand(args, dir.Path(), out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }
    // The store as the game would see it on its next boot.
    std::unique_ptr<PreferenceStore> Store() { return PreferenceStore::Open(dir.Path()); }

    Testing::TempDir dir;
    Testing::LogCapture log{"prefs"};
};

TEST_F(PrefsCommandTest, DumpPrintsOneJsonObjectWithSortedKeysAndTypedValues) {
    {
        auto store = Store();
        store->SetString("playerName", "Ann \"the\" Bold");
        store->SetInt("levelProgress", 12);
        store->SetInt("kk_IsAdsRemoved", -1);
        store->SetString("StartTime", "638400000000000000");
    }
    CommandResult result = Run({"dump"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
    auto json = nlohmann::ordered_json::parse(result.out);
    ASSERT_TRUE(json.is_object());
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "kk_IsAdsRemoved", "levelProgress",
                                              "playerName"}));
    EXPECT_TRUE(json["levelProgress"].is_number_integer());
    EXPECT_EQ(json["levelProgress"], 12);
    EXPECT_EQ(json["kk_IsAdsRemoved"], -1);
    EXPECT_TRUE(json["StartTime"].is_string());
    EXPECT_EQ(json["StartTime"], "638400000000000000");
    EXPECT_EQ(json["playerName"], "Ann \"the\" Bold");
}

TEST_F(PrefsCommandTest, DumpOfAnEmptyStoreIsAnEmptyObject) {
    CommandResult result = Run({"dump"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "{}\n");
}

TEST_F(PrefsCommandTest, DumpSurvivesBytesThatAreNotUtf8) {
    Store()->SetString("playerName", "\xff\xfe bad");
    CommandResult result = Run({"dump"});
    ASSERT_EQ(result.exitCode, 0);
    auto json = nlohmann::json::parse(result.out);
    EXPECT_TRUE(json["playerName"].is_string());
}

TEST_F(PrefsCommandTest, GetPrintsTheStoredValue) {
    {
        auto store = Store();
        store->SetInt("playerCoin", 250);
        store->SetString("playerName", "Ann");
        store->SetString("empty", "");
    }
    EXPECT_EQ(Run({"get", "playerCoin"}).out, "250\n");
    EXPECT_EQ(Run({"get", "playerName"}).out, "Ann\n");
    CommandResult empty = Run({"get", "empty"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "\n");
}

TEST_F(PrefsCommandTest, GetOfAnAbsentKeyFailsWithAMessage) {
    CommandResult result = Run({"get", "playerGems"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("\"playerGems\""), std::string::npos) << result.err;
}

TEST_F(PrefsCommandTest, SetChoosesTheKindFromTheKeyThenFromTheValue) {
    struct Case {
        const char* name;
        std::optional<PreferenceKind> existingKind;
        std::string value;
        PreferenceKind expectedKind;
    };
    const Case cases[] = {
        {"new key, decimal", std::nullopt, "42", PreferenceKind::Int},
        {"new key, negative", std::nullopt, "-7", PreferenceKind::Int},
        {"new key, zero", std::nullopt, "0", PreferenceKind::Int},
        {"new key, lowest int", std::nullopt, "-2147483648", PreferenceKind::Int},
        {"new key, highest int", std::nullopt, "2147483647", PreferenceKind::Int},
        {"new key, past 32 bits", std::nullopt, "2147483648", PreferenceKind::String},
        {"new key, leading zero", std::nullopt, "007", PreferenceKind::String},
        {"new key, plus sign", std::nullopt, "+1", PreferenceKind::String},
        {"new key, minus zero", std::nullopt, "-0", PreferenceKind::String},
        {"new key, space", std::nullopt, " 1", PreferenceKind::String},
        {"new key, text", std::nullopt, "Ann", PreferenceKind::String},
        {"new key, empty", std::nullopt, "", PreferenceKind::String},
        {"new key, lone minus", std::nullopt, "-", PreferenceKind::String},
        {"int key, decimal", PreferenceKind::Int, "5", PreferenceKind::Int},
        {"string key, decimal", PreferenceKind::String, "0101", PreferenceKind::String},
        {"string key, canonical decimal", PreferenceKind::String, "42", PreferenceKind::String},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.existingKind == PreferenceKind::Int) Store()->SetInt("key", 1);
        if (testCase.existingKind == PreferenceKind::String) Store()->SetString("key", "old");

        CommandResult result = Run({"set", "key", testCase.value});

        EXPECT_EQ(result.exitCode, 0) << result.err;
        auto store = Store();
        EXPECT_EQ(store->KindOf("key"), testCase.expectedKind);
        if (testCase.expectedKind == PreferenceKind::Int) {
            EXPECT_EQ(std::to_string(store->GetInt("key")), testCase.value);
        } else {
            EXPECT_EQ(store->GetString("key"), testCase.value);
        }
        store->DeleteAll();
    }
}

TEST_F(PrefsCommandTest, SetRefusesTextForAnIntKeyAndKeepsTheValue) {
    Store()->SetInt("playerCoin", 500);
    for (const char* value : {"lots", "1e5", "4294967296", ""}) {
        CommandResult result = Run({"set", "playerCoin", value});
        EXPECT_EQ(result.exitCode, 1) << value;
        EXPECT_NE(result.err.find("playerCoin"), std::string::npos) << result.err;
    }
    auto store = Store();
    EXPECT_EQ(store->KindOf("playerCoin"), PreferenceKind::Int);
    EXPECT_EQ(store->GetInt("playerCoin"), 500);
}

TEST_F(PrefsCommandTest, ClearDeletesEveryKey) {
    {
        auto store = Store();
        store->SetInt("levelProgress", 3);
        store->SetString("k_GuestProfile", "{}");
    }
    CommandResult result = Run({"clear"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Store()->Entries().empty());
    EXPECT_EQ(Run({"dump"}).out, "{}\n");
}

TEST_F(PrefsCommandTest, BadUsagePrintsTheUsageAndTouchesNoFile) {
    const std::vector<std::string> badLines[] = {
        {},
        {"show"},
        {"DUMP"},
        {"dump", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set"},
        {"set", "key"},
        {"set", "key", "value", "more"},
        {"clear", "now"},
    };
    for (const auto& args : badLines) {
        SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + " with " + std::to_string(args.size()));
        CommandResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: brolt prefs"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.sqlite3")));
}

TEST_F(PrefsCommandTest, HelpPrintsTheUsage) {
    CommandResult result = Run({"help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("usage: brolt prefs"), std::string::npos);
}

TEST_F(PrefsCommandTest, AnUnusableDataDirFailsInsteadOfPretending) {
    Testing::WriteFile(dir.Path() + "/file", "not a dir");
    std::ostringstream out;
    std::ostringstream err;
    int exitCode =
        App::RunPrefsCommand({"set", "playerCoin", "5"}, dir.Path() + "/file/brolt", out, err);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(err.str().find("file/brolt"), std::string::npos) << err.str();
}

}  // namespace
