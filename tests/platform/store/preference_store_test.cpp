#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <variant>

#include "platform/core/clock.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Platform::LogLevel;
using Platform::PreferenceAccess;
using Platform::PreferenceKind;
using Platform::PreferenceStore;
using Testing::LogCapture;
using Testing::ReadFile;
using TempDataDir = Testing::TempDir;
using Testing::WriteFile;

class PreferenceStoreTest : public testing::Test {
protected:
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::Open(dir.Path()); }
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore>& store) {
        store.reset();
        return Open();
    }

    TempDataDir dir;
    LogCapture log{"prefs"};
};

// Runs `sql` on the store file the way another program would.
void ExecuteOnFile(const std::string& path, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    char* message = nullptr;
    int resultCode = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(resultCode, SQLITE_OK) << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(database);
}

// The set-aside store files, without the side files that travel with them.
std::vector<std::string> SetAsideStores(const TempDataDir& dir) {
    std::vector<std::string> stores;
    for (const auto& name : dir.NamesStartingWith("prefs.sqlite3.broken-")) {
        bool isSideFile = name.ends_with("-wal") || name.ends_with("-shm");
        if (!isSideFile) stores.push_back(name);
    }
    return stores;
}

struct ValueCase {
    std::string key;
    std::variant<int, std::string> value;
};

const std::vector<ValueCase>& ValueCases() {
    static const std::vector<ValueCase> cases = {
        {"playerCoin", 0},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"minusOne", -1},
        {"playerName", std::string("Ann")},
        {"emptyString", std::string()},
        {"unicode", std::string("Zo\xc3\xab \xf0\x9f\x9a\x80")},
        {"quote'key", std::string("it's")},
        {"double\"quote", std::string("say \"hi\"")},
        {"'; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
        {"?1", std::string("?2 :x @y $z")},
        {"", std::string("under the empty key")},
        {"k_", std::string("{\"coins\":[1,2,3]}")},
        {"large", std::string(200000, 'x')},
    };
    return cases;
}

void ExpectHoldsCases(const PreferenceStore& store) {
    for (const auto& testCase : ValueCases()) {
        SCOPED_TRACE("key \"" + testCase.key + "\"");
        ASSERT_TRUE(store.HasKey(testCase.key));
        if (const int* number = std::get_if<int>(&testCase.value)) {
            EXPECT_EQ(store.KindOf(testCase.key), PreferenceKind::Int);
            EXPECT_EQ(store.GetInt(testCase.key, 12345), *number);
        } else {
            EXPECT_EQ(store.KindOf(testCase.key), PreferenceKind::String);
            EXPECT_EQ(store.GetString(testCase.key, "default"),
                      std::get<std::string>(testCase.value));
        }
    }
    EXPECT_EQ(store.Entries().size(), ValueCases().size());
}

TEST_F(PreferenceStoreTest, ValuesRoundTripInMemoryAndThroughTheFile) {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& testCase : ValueCases()) {
        bool isSaved = std::holds_alternative<int>(testCase.value)
                           ? store->SetInt(testCase.key, std::get<int>(testCase.value))
                           : store->SetString(testCase.key, std::get<std::string>(testCase.value));
        EXPECT_TRUE(isSaved) << testCase.key;
    }
    ExpectHoldsCases(*store);
    store = Reopen(store);
    ExpectHoldsCases(*store);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreTest, UnwrittenKeysReadTheirDefaults) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("levelProgress"));
    EXPECT_FALSE(store->KindOf("levelProgress").has_value());
    EXPECT_EQ(store->GetInt("levelProgress"), 0);
    EXPECT_EQ(store->GetInt("kk_IsAdsRemoved", -1), -1);
    EXPECT_EQ(store->GetString("playerName"), "");
    EXPECT_EQ(store->GetString("kk_GameLanguage", "English"), "English");
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndTheOtherKindReadsItsDefault) {
    auto store = Open();
    store->SetInt("becomesString", 7);
    store->SetString("becomesString", "seven");
    store->SetString("becomesInt", "eight");
    store->SetInt("becomesInt", 8);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(store->KindOf("becomesString"), PreferenceKind::String);
        EXPECT_EQ(store->GetString("becomesString"), "seven");
        EXPECT_EQ(store->GetInt("becomesString", -5), -5);
        EXPECT_EQ(store->KindOf("becomesInt"), PreferenceKind::Int);
        EXPECT_EQ(store->GetInt("becomesInt"), 8);
        EXPECT_EQ(store->GetString("becomesInt", "none"), "none");
        EXPECT_EQ(store->Entries().size(), 2u);
        store = Reopen(store);
    }
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyForGood) {
    auto store = Open();
    store->SetInt("StartTime", 1);
    store->SetString("playerName", "Ann");
    EXPECT_TRUE(store->DeleteKey("StartTime"));
    EXPECT_TRUE(store->DeleteKey("neverWritten"));
    EXPECT_FALSE(store->HasKey("StartTime"));
    store = Reopen(store);
    EXPECT_FALSE(store->HasKey("StartTime"));
    EXPECT_EQ(store->GetInt("StartTime", 99), 99);
    EXPECT_EQ(store->GetString("playerName"), "Ann");
}

TEST_F(PreferenceStoreTest, DeleteAllRemovesEveryKeyForGoodAndTheStoreStaysWritable) {
    auto store = Open();
    store->SetInt("playerCoin", 10);
    store->SetString("k_GuestProfile", "{}");
    store->SetString("rck_DailyRewards", "[50]");
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Entries().empty());
    store = Reopen(store);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->SetInt("playerCoin", 3));
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("playerCoin"), 3);
}

TEST_F(PreferenceStoreTest, EntriesListEveryKeyInByteOrderWithItsKind) {
    auto store = Open();
    store->SetString("b", "two");
    store->SetInt("a", 1);
    store->SetInt("B", 3);
    store->SetString("\xc3\xa9", "accent");
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].value.kind, PreferenceKind::Int);
    EXPECT_EQ(entries[1].value.intValue, 1);
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[2].value.kind, PreferenceKind::String);
    EXPECT_EQ(entries[2].value.stringValue, "two");
    EXPECT_EQ(entries[3].key, "\xc3\xa9");
}

TEST_F(PreferenceStoreTest, EverySetIsCommittedBeforeItReturns) {
    auto writer = Open();
    writer->SetInt("highScore", 41);
    writer->SetInt("highScore", 42);
    writer->SetString("playerName", "Ann");
    writer->DeleteKey("playerName");
    // A second connection sees only what is committed; the writer stays open.
    auto reader = Open();
    EXPECT_EQ(reader->GetInt("highScore"), 42);
    EXPECT_FALSE(reader->HasKey("playerName"));
}

TEST_F(PreferenceStoreTest, SaveKeepsEverythingAsItIs) {
    auto store = Open();
    store->SetInt("StartTime", 5);
    store->Save();
    EXPECT_EQ(store->GetInt("StartTime"), 5);
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("StartTime"), 5);
}

// Each case leaves a file at the store's path that must not be read as a store.
struct BrokenFileCase {
    const char* name;
    std::function<void(const TempDataDir&)> makeFile;
};

void WriteGarbage(const TempDataDir& dir) {
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    WriteFile(dir.File("prefs.sqlite3"), garbage);
}

void WriteTruncatedStore(const TempDataDir& dir) {
    {
        auto store = PreferenceStore::Open(dir.Path());
        for (int i = 0; i < 300; ++i) {
            store->SetString("key" + std::to_string(i),
                             std::string(200, static_cast<char>('a' + i % 26)));
        }
    }
    auto size = std::filesystem::file_size(dir.File("prefs.sqlite3"));
    ASSERT_GT(size, 16384u);
    std::filesystem::resize_file(dir.File("prefs.sqlite3"), size / 2);
}

void WriteForeignDatabase(const TempDataDir& dir) {
    ExecuteOnFile(dir.File("prefs.sqlite3"),
                  "CREATE TABLE scores (name TEXT, points INTEGER);"
                  "INSERT INTO scores VALUES ('x', 1);");
}

void WriteFutureVersion(const TempDataDir& dir) {
    { PreferenceStore::Open(dir.Path())->SetInt("playerCoin", 1); }
    ExecuteOnFile(dir.File("prefs.sqlite3"), "PRAGMA user_version = 9;");
}

void WriteWrongColumns(const TempDataDir& dir) {
    ExecuteOnFile(dir.File("prefs.sqlite3"),
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                  "PRAGMA user_version = 1;");
}

void WriteGarbageWithSideFiles(const TempDataDir& dir) {
    WriteGarbage(dir);
    WriteFile(dir.File("prefs.sqlite3") + "-wal", "stale write-ahead log");
    WriteFile(dir.File("prefs.sqlite3") + "-shm", "stale shared memory");
}

const std::vector<BrokenFileCase>& BrokenFileCases() {
    static const std::vector<BrokenFileCase> cases = {
        {"garbage", WriteGarbage},
        {"truncated store", WriteTruncatedStore},
        {"another program's database", WriteForeignDatabase},
        {"newer store version", WriteFutureVersion},
        {"prefs table of another shape", WriteWrongColumns},
    };
    return cases;
}

// Every name in the dir with its bytes.
std::map<std::string, std::string> Snapshot(const TempDataDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& name : dir.NamesStartingWith("")) files[name] = ReadFile(dir.File(name));
    return files;
}

TEST(PreferenceStoreBrokenFileTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const auto& testCase : BrokenFileCases()) {
        SCOPED_TRACE(testCase.name);
        TempDataDir dir;
        testCase.makeFile(dir);
        std::string originalBytes = ReadFile(dir.File("prefs.sqlite3"));
        LogCapture log{"prefs"};

        auto store = PreferenceStore::Open(dir.Path());

        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        auto setAside = SetAsideStores(dir);
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_TRUE(ReadFile(dir.Path() + "/" + setAside[0]) == originalBytes)
            << "the set-aside file was changed";
        EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, setAside[0]));
        EXPECT_TRUE(store->SetInt("playerCoin", 77));
        store = PreferenceStore::Open(dir.Path());
        EXPECT_EQ(store->GetInt("playerCoin"), 77);
        EXPECT_EQ(SetAsideStores(dir).size(), 1u);
    }
}

TEST(PreferenceStoreBrokenFileTest, InspectionReportsAnUnreadableFileAndChangesNothing) {
    std::vector<BrokenFileCase> cases = BrokenFileCases();
    cases.push_back({"garbage with stale side files", WriteGarbageWithSideFiles});
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TempDataDir dir;
        testCase.makeFile(dir);
        auto filesBefore = Snapshot(dir);
        LogCapture log{"prefs"};

        auto store = PreferenceStore::Open(dir.Path(), {.access = PreferenceAccess::ReadOnly});

        EXPECT_EQ(store->Problem().rfind(dir.File("prefs.sqlite3") + " is damaged (", 0), 0u)
            << store->Problem();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(store->IsPersistent());
        store.reset();
        auto filesAfter = Snapshot(dir);
        for (const auto& [name, bytes] : filesAfter) {
            auto found = filesBefore.find(name);
            ASSERT_TRUE(found != filesBefore.end()) << name << " appeared";
            // Every reader may rebuild SQLite's shared-memory index: only its presence counts.
            if (!name.ends_with("-shm")) {
                EXPECT_TRUE(found->second == bytes) << name << " changed";
            }
        }
        EXPECT_EQ(filesAfter.size(), filesBefore.size());
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
    }
}

TEST(PreferenceStoreBrokenFileTest, SideFilesMoveAsideWithTheirStore) {
    TempDataDir dir;
    WriteGarbage(dir);
    WriteFile(dir.File("prefs.sqlite3") + "-wal", "stale write-ahead log");
    WriteFile(dir.File("prefs.sqlite3") + "-shm", "stale shared memory");
    LogCapture log{"prefs"};

    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("playerCoin", 5);

    auto setAside = SetAsideStores(dir);
    ASSERT_EQ(setAside.size(), 1u);
    std::string base = dir.Path() + "/" + setAside[0];
    EXPECT_EQ(ReadFile(base + "-wal"), "stale write-ahead log");
    // SQLite rebuilds the shared-memory index on open, so only its move is checked.
    EXPECT_TRUE(std::filesystem::exists(base + "-shm"));
    EXPECT_NE(ReadFile(dir.File("prefs.sqlite3") + "-wal"), "stale write-ahead log");
    EXPECT_NE(ReadFile(dir.File("prefs.sqlite3") + "-shm"), "stale shared memory");
    store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("playerCoin"), 5);
}

TEST(PreferenceStoreBrokenFileTest, SecondSetAsideInTheSameSecondKeepsTheFirst) {
    Platform::ManualClock clock(1700000000000);
    Platform::Clock::Install(&clock);
    TempDataDir dir;
    LogCapture log{"prefs"};
    WriteFile(dir.File("prefs.sqlite3"), std::string(4096, 'A'));
    PreferenceStore::Open(dir.Path()).reset();
    WriteFile(dir.File("prefs.sqlite3"), std::string(4096, 'B'));
    PreferenceStore::Open(dir.Path()).reset();
    Platform::Clock::Install(nullptr);

    auto setAside = SetAsideStores(dir);
    ASSERT_EQ(setAside.size(), 2u);
    EXPECT_EQ(setAside[0], "prefs.sqlite3.broken-20231114T221320Z");
    EXPECT_TRUE(ReadFile(dir.Path() + "/" + setAside[0]) == std::string(4096, 'A'));
    EXPECT_TRUE(ReadFile(dir.Path() + "/" + setAside[1]) == std::string(4096, 'B'));
}

TEST(PreferenceStoreFallbackTest, UnusableDataDirGivesAStoreForThisRunOnly) {
    TempDataDir dir;
    std::string notADir = dir.Path() + "/file";
    WriteFile(notADir, "a file where the data dir should be");
    LogCapture log{"prefs"};

    auto store = PreferenceStore::Open(notADir + "/brolt");

    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_FALSE(store->SetInt("playerCoin", 4));
    EXPECT_EQ(store->GetInt("playerCoin"), 4);
    EXPECT_FALSE(store->SetString("playerName", "Ann"));
    EXPECT_EQ(store->GetString("playerName"), "Ann");
    EXPECT_FALSE(store->DeleteKey("playerName"));
    EXPECT_FALSE(store->HasKey("playerName"));
}

TEST_F(PreferenceStoreTest, RowThatNoGameWriteCanMakeReadsItsDefault) {
    Open()->SetInt("playerGems", 3);
    ExecuteOnFile(dir.File("prefs.sqlite3"),
                  "INSERT INTO prefs VALUES ('playerCoin', 1099511627776, NULL);"
                  "INSERT INTO prefs VALUES ('playerCups', 1.5, NULL);");
    log.Clear();

    auto store = Open();

    EXPECT_EQ(store->GetInt("playerCoin", -1), -1);
    EXPECT_EQ(store->GetInt("playerCups", -1), -1);
    EXPECT_EQ(store->GetInt("playerGems"), 3);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "playerCoin"));
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "playerCups"));
    EXPECT_TRUE(dir.NamesStartingWith("prefs.sqlite3.broken-").empty());
}

}  // namespace
