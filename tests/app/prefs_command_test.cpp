#include "app/prefs_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/store/data_dir_lock.h"
#include "platform/store/preference_store.h"
#include "support/child_process.h"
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

// Every name in the dir with its bytes.
std::map<std::string, std::string> Snapshot(const Testing::TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& name : dir.NamesStartingWith("")) {
        files[name] = Testing::ReadFile(dir.File(name));
    }
    return files;
}

void WriteDamagedStore(const Testing::TempDir& dir) {
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    Testing::WriteFile(dir.File("prefs.sqlite3"), garbage);
}

TEST_F(PrefsCommandTest, InspectingADamagedStoreReportsItAndChangesNothing) {
    WriteDamagedStore(dir);
    auto filesBefore = Snapshot(dir);
    const std::vector<std::string> inspections[] = {{"dump"}, {"get", "playerCoin"}};
    for (const auto& args : inspections) {
        SCOPED_TRACE(args[0]);
        CommandResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err.rfind("brolt prefs: " + dir.File("prefs.sqlite3") + " is damaged (", 0), 0u)
            << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(Snapshot(dir) == filesBefore) << "the data dir changed";
    }
}

TEST_F(PrefsCommandTest, EditingADamagedStoreSetsItAsideAsTheGameDoes) {
    const std::vector<std::string> edits[] = {{"set", "playerCoin", "5"}, {"clear"}};
    for (const auto& args : edits) {
        SCOPED_TRACE(args[0]);
        WriteDamagedStore(dir);
        std::string damagedBytes = Testing::ReadFile(dir.File("prefs.sqlite3"));

        CommandResult result = Run(args);

        EXPECT_EQ(result.exitCode, 0) << result.err;
        auto setAside = dir.NamesStartingWith("prefs.sqlite3.broken-");
        ASSERT_FALSE(setAside.empty());
        EXPECT_TRUE(Testing::ReadFile(dir.File(setAside.back())) == damagedBytes);
        EXPECT_NE(result.err.find("moved it to " + dir.File(setAside.back())), std::string::npos)
            << result.err;
        EXPECT_EQ(Store()->GetInt("playerCoin", -1), args[0] == "set" ? 5 : -1);
    }
}

TEST_F(PrefsCommandTest, WhileAGameHoldsTheDataDirInspectionsWorkAndEditsAreRefused) {
    auto gameLock = Platform::DataDirLock::Acquire(dir.Path());
    ASSERT_TRUE(gameLock->IsHeld());
    auto gameStore = Store();
    gameStore->SetInt("playerCoin", 250);

    CommandResult dump = Run({"dump"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, "{\"playerCoin\":250}\n");
    gameStore->SetInt("playerCoin", 260);
    EXPECT_EQ(Run({"get", "playerCoin"}).out, "260\n");

    std::string refusal = "brolt prefs: brolt is running with the data dir " + dir.Path() +
                          " (process " + std::to_string(getpid()) +
                          "); quit the game before changing its preferences\n";
    const std::vector<std::string> edits[] = {{"set", "playerCoin", "5"}, {"clear"}};
    for (const auto& args : edits) {
        SCOPED_TRACE(args[0]);
        CommandResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, refusal);
    }
    EXPECT_EQ(Store()->GetInt("playerCoin"), 260);

    gameStore.reset();
    gameLock.reset();
    EXPECT_EQ(Run({"set", "playerCoin", "5"}).exitCode, 0);
    EXPECT_EQ(Store()->GetInt("playerCoin"), 5);
}

TEST_F(PrefsCommandTest, AReadOnlyDataDirIsNamedAndStillReads) {
    std::string dataDir = dir.File("data");
    PreferenceStore::Open(dataDir)->SetInt("playerCoin", 250);
    Testing::GiveToUnprivilegedUser(dir.Path());
    Testing::ScopedMode parentMode(dir.Path(), 0755);
    Testing::ScopedMode readOnly(dataDir, 0555);
    std::string whyWritable = Testing::WhyAnUnprivilegedChildCanWrite(dataDir);
    if (!whyWritable.empty()) GTEST_SKIP() << whyWritable;

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    std::string refusal =
        "brolt prefs: cannot change the preferences: the data dir " + dataDir + " is read-only\n";
    const Case cases[] = {
        {{"dump"}, 0, "{\"playerCoin\":250}\n", ""},
        {{"get", "playerCoin"}, 0, "250\n", ""},
        {{"set", "playerCoin", "5"}, 1, "", refusal},
        {{"clear"}, 1, "", refusal},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.args[0]);
        Testing::ChildResult result = Testing::RunInChild(
            [&] {
                std::ostringstream out;
                std::ostringstream err;
                int exitCode = App::RunPrefsCommand(testCase.args, dataDir, out, err);
                std::cout << out.str() << '\x1e' << err.str();
                return exitCode;
            },
            true);
        size_t split = result.output.find('\x1e');
        ASSERT_NE(split, std::string::npos) << result.output;
        EXPECT_EQ(result.exitCode, testCase.exitCode);
        EXPECT_EQ(result.output.substr(0, split), testCase.out);
        EXPECT_EQ(result.output.substr(split + 1), testCase.err);
    }
    EXPECT_EQ(PreferenceStore::Open(dataDir, {.access = Platform::PreferenceAccess::ReadOnly})
                  ->GetInt("playerCoin"),
              250);
}

}  // namespace
