#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/preference_store.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Platform::LogLevel;
using Platform::PreferenceAccess;
using Platform::PreferenceStore;
using Testing::LogCapture;
using TempDataDir = Testing::TempDir;

// Another program on the store file: a child process that runs `sql` on its own connection and
// keeps what that took (a write lock, an exclusive lock) until it is released, or until
// `holdMilliseconds` have passed when that is set.
class SqliteLockHolder : public Testing::HoldingChild {
public:
    SqliteLockHolder(const std::string& path, const std::string& sql,
                     std::optional<int> holdMilliseconds = std::nullopt)
        : SqliteLockHolder(path, sql, holdMilliseconds, std::make_shared<sqlite3*>(nullptr)) {}

    void WaitUntilReleased() { WaitUntilEnded(); }

private:
    SqliteLockHolder(const std::string& path, const std::string& sql,
                     std::optional<int> holdMilliseconds, std::shared_ptr<sqlite3*> database)
        : HoldingChild(
              [database, &path, &sql] {
                  return sqlite3_open(path.c_str(), database.get()) == SQLITE_OK &&
                         sqlite3_exec(*database, sql.c_str(), nullptr, nullptr, nullptr) ==
                             SQLITE_OK;
              },
              holdMilliseconds,
              // Closing ends the transaction without committing it.
              [database] { sqlite3_close(*database); }) {}
};

// In WAL mode a plain write lock leaves readers alone; only exclusive locking mode keeps them out.
constexpr const char* kWriteLockSql =
    "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('other', 1, NULL)";
constexpr const char* kExclusiveLockSql =
    "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('other', 1, NULL)";

class PreferenceStoreBusyTest : public testing::Test {
protected:
    void SetUp() override {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetInt("playerCoin", 250);
        store->SetString("playerName", "Ann");
    }
    std::string File() const { return dir.File("prefs.sqlite3"); }
    // The file as the next boot would find it.
    std::unique_ptr<PreferenceStore> ReadBack() const {
        return PreferenceStore::Open(dir.Path(), {.access = PreferenceAccess::ReadOnly});
    }

    TempDataDir dir;
    LogCapture log{"prefs"};
};

TEST_F(PreferenceStoreBusyTest, OpeningTakesNoWriteLockSoAWriterElsewhereDoesNotStopIt) {
    SqliteLockHolder writer(File(), kWriteLockSql);
    ASSERT_TRUE(writer.IsHolding());

    auto inspection = ReadBack();
    auto game = PreferenceStore::Open(dir.Path());

    EXPECT_EQ(inspection->Problem(), "");
    EXPECT_EQ(inspection->GetInt("playerCoin"), 250);
    // The writer has not committed: its row is nobody's yet.
    EXPECT_FALSE(inspection->HasKey("other"));
    EXPECT_TRUE(game->IsPersistent());
    EXPECT_EQ(game->Problem(), "");
    EXPECT_EQ(game->GetString("playerName"), "Ann");
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreBusyTest, AStoreLockedForLongerThanOneWaitIsWaitedFor) {
    for (PreferenceAccess access : {PreferenceAccess::ReadWrite, PreferenceAccess::ReadOnly}) {
        SCOPED_TRACE(access == PreferenceAccess::ReadWrite ? "read-write" : "read-only");
        // Past SQLite's own wait of one try, well inside the open's patience.
        SqliteLockHolder other(File(), kExclusiveLockSql, 2500);
        ASSERT_TRUE(other.IsHolding());

        auto store = PreferenceStore::Open(dir.Path(), {.access = access});

        EXPECT_EQ(store->Problem(), "");
        EXPECT_EQ(store->IsPersistent(), access == PreferenceAccess::ReadWrite);
        EXPECT_EQ(store->GetInt("playerCoin"), 250);
        other.WaitUntilReleased();
    }
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "waiting for it"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreBusyTest, AStoreLockedPastThePatienceIsNamedAndLeftAlone) {
    SqliteLockHolder other(File(), kExclusiveLockSql);
    ASSERT_TRUE(other.IsHolding());

    auto game = PreferenceStore::Open(dir.Path(), {.busyPatienceMilliseconds = 0});
    auto inspection = PreferenceStore::Open(
        dir.Path(), {.access = PreferenceAccess::ReadOnly, .busyPatienceMilliseconds = 0});

    EXPECT_FALSE(game->IsPersistent());
    for (const auto* store : {game.get(), inspection.get()}) {
        EXPECT_NE(store->Problem().find(File() + " stayed locked by another program"),
                  std::string::npos)
            << store->Problem();
    }
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "for this run only"));
    EXPECT_TRUE(dir.NamesStartingWith("prefs.sqlite3.broken-").empty());
    other.Release();
    EXPECT_EQ(ReadBack()->GetInt("playerCoin"), 250);
}

// How a change that met a locked file reaches it once the lock is gone.
struct KeptChangeCase {
    const char* name;
    std::function<void(PreferenceStore&)> changeWhileLocked;
    std::function<void(std::unique_ptr<PreferenceStore>&)> afterRelease;
    // Ints as decimals, strings in quotes.
    std::map<std::string, std::string> expected;
};

std::map<std::string, std::string> Contents(const PreferenceStore& store) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : store.Entries()) {
        contents[entry.key] = entry.value.kind == Platform::PreferenceKind::Int
                                  ? std::to_string(entry.value.intValue)
                                  : "\"" + entry.value.stringValue + "\"";
    }
    return contents;
}

TEST_F(PreferenceStoreBusyTest, AChangeThatMeetsALockedFileIsKeptAndSavedLater) {
    const KeptChangeCase cases[] = {
        {"saved with the next change",
         [](PreferenceStore& store) {
             store.SetInt("playerCoin", 300);
             store.SetInt("playerGems", 4);
             store.DeleteKey("playerName");
         },
         [](std::unique_ptr<PreferenceStore>& store) {
             EXPECT_TRUE(store->SetInt("playerCups", 9));
         },
         {{"playerCoin", "300"}, {"playerGems", "4"}, {"playerCups", "9"}}},
        {"saved by Save",
         [](PreferenceStore& store) { store.SetInt("playerCoin", 301); },
         [](std::unique_ptr<PreferenceStore>& store) { EXPECT_TRUE(store->Save()); },
         {{"playerCoin", "301"}, {"playerName", "\"Ann\""}}},
        {"saved on close",
         [](PreferenceStore& store) {
             store.SetInt("playerCoin", 302);
             store.DeleteKey("playerName");
         },
         [](std::unique_ptr<PreferenceStore>& store) { store.reset(); },
         {{"playerCoin", "302"}}},
        {"a delete of every key stays before later changes",
         [](PreferenceStore& store) {
             store.DeleteAll();
             store.SetInt("playerGems", 5);
         },
         [](std::unique_ptr<PreferenceStore>& store) { EXPECT_TRUE(store->Save()); },
         {{"playerGems", "5"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        {
            auto reset = PreferenceStore::Open(dir.Path());
            reset->DeleteAll();
            reset->SetInt("playerCoin", 250);
            reset->SetString("playerName", "Ann");
        }
        log.Clear();
        auto store = PreferenceStore::Open(dir.Path());
        SqliteLockHolder other(File(), kWriteLockSql);
        ASSERT_TRUE(other.IsHolding());

        testCase.changeWhileLocked(*store);
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1) << "one line for the run of failures";
        EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "database is locked"));
        other.Release();
        testCase.afterRelease(store);

        if (store) {
            EXPECT_FALSE(store->HasUnsavedChanges());
        }
        EXPECT_EQ(Contents(*ReadBack()), testCase.expected);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    }
}

TEST_F(PreferenceStoreBusyTest, AChangeThatNeverGetsThroughIsReportedLostOnClose) {
    auto store = PreferenceStore::Open(dir.Path());
    SqliteLockHolder other(File(), kWriteLockSql);
    ASSERT_TRUE(other.IsHolding());

    EXPECT_FALSE(store->SetInt("playerCoin", 999));
    EXPECT_EQ(store->GetInt("playerCoin"), 999);
    EXPECT_FALSE(store->Save());
    store.reset();

    EXPECT_TRUE(log.HasLineContaining(
        LogLevel::Error,
        "could not save the last changes to " + File() + " (1 kept in memory); they are lost"));
    other.Release();
    EXPECT_EQ(ReadBack()->GetInt("playerCoin"), 250);
}

TEST_F(PreferenceStoreBusyTest, AnInspectionSeesWhatARunningGameCommittedAndLeavesNoFileBehind) {
    auto game = PreferenceStore::Open(dir.Path());
    game->SetInt("playerCoin", 260);
    EXPECT_EQ(ReadBack()->GetInt("playerCoin"), 260);
    game->SetInt("playerCoin", 270);
    EXPECT_EQ(ReadBack()->GetInt("playerCoin"), 270);
    EXPECT_TRUE(game->SetInt("playerGems", 1));
    game.reset();

    std::vector<std::string> namesBefore = dir.NamesStartingWith("");
    std::string bytesBefore = Testing::ReadFile(File());
    auto inspection = ReadBack();
    EXPECT_EQ(inspection->GetInt("playerGems"), 1);
    EXPECT_FALSE(inspection->SetInt("playerGems", 2)) << "an inspection writes nothing";
    inspection.reset();
    EXPECT_EQ(dir.NamesStartingWith(""), namesBefore);
    EXPECT_TRUE(Testing::ReadFile(File()) == bytesBefore);
    EXPECT_EQ(ReadBack()->GetInt("playerGems"), 1);
}

TEST(PreferenceStoreInspectionTest, ADataDirThatCannotBeSearchedIsNotTakenForAnEmptyOne) {
    TempDataDir dir;
    std::string dataDir = dir.File("data");
    PreferenceStore::Open(dataDir)->SetInt("playerCoin", 250);
    Testing::GiveToUnprivilegedUser(dir.Path());
    Testing::ScopedMode parentMode(dir.Path(), 0755);
    Testing::ScopedMode closed(dataDir, 0);
    std::string whyWritable = Testing::WhyAnUnprivilegedChildCanWrite(dataDir);
    if (!whyWritable.empty()) GTEST_SKIP() << whyWritable;

    Testing::ChildResult result = Testing::RunInChild(
        [&dataDir] {
            std::cout << PreferenceStore::Open(dataDir, {.access = PreferenceAccess::ReadOnly})
                             ->Problem();
            return 0;
        },
        true);

    EXPECT_EQ(result.output, "cannot read " + dataDir + "/prefs.sqlite3: Permission denied");
}

TEST(PreferenceStoreInspectionTest, NothingStoredYetReadsEmptyAndCreatesNothing) {
    TempDataDir dir;
    for (const std::string& dataDir : {dir.Path(), dir.File("missing/brolt")}) {
        auto store = PreferenceStore::Open(dataDir, {.access = PreferenceAccess::ReadOnly});
        EXPECT_EQ(store->Problem(), "");
        EXPECT_TRUE(store->Entries().empty());
    }
    EXPECT_TRUE(dir.NamesStartingWith("").empty());
}

// A data dir or store file the player may not write. As root the store runs in a child that has
// become an unprivileged user, since root writes through any mode.
struct ReadOnlyCase {
    const char* name;
    unsigned dirMode;
    std::optional<unsigned> fileMode;
    // Who is named as the cause: "dir" or "file".
    const char* cause;
};

// What the store says in the unprivileged child, one "name=value" line each.
std::map<std::string, std::string> OpenInUnprivilegedChild(const std::string& dataDir) {
    Testing::ChildResult result = Testing::RunInChild(
        [&dataDir] {
            Platform::Log::AddSink([](const Platform::LogRecord& record) {
                if (record.level == LogLevel::Error)
                    std::cout << "error=" << record.message << "\n";
            });
            auto store = PreferenceStore::Open(dataDir);
            std::cout << "persistent=" << store->IsPersistent() << "\n";
            std::cout << "problem=" << store->Problem() << "\n";
            std::cout << "coin=" << store->GetInt("playerCoin", -1) << "\n";
            std::cout << "setReachedFile=" << store->SetInt("playerCoin", 5) << "\n";
            std::cout << "coinAfterSet=" << store->GetInt("playerCoin", -1) << "\n";
            store.reset();
            auto inspection =
                PreferenceStore::Open(dataDir, {.access = PreferenceAccess::ReadOnly});
            std::cout << "inspectionProblem=" << inspection->Problem() << "\n";
            std::cout << "inspectionCoin=" << inspection->GetInt("playerCoin", -1) << "\n";
            return 0;
        },
        true);
    std::map<std::string, std::string> fields;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        size_t equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    fields["exit"] = std::to_string(result.exitCode);
    fields["output"] = result.output;
    return fields;
}

TEST(PreferenceStoreReadOnlyTest, TheStoreNamesWhatIsReadOnlyAndKeepsTheStoredValues) {
    const ReadOnlyCase cases[] = {
        {"read-only data dir", 0555, 0644u, "dir"},
        {"read-only data dir and store file", 0555, 0444u, "dir"},
        {"read-only data dir without a store", 0555, std::nullopt, "dir"},
        {"read-only store file", 0755, 0444u, "file"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TempDataDir dir;
        std::string dataDir = dir.File("data");
        std::string file = dataDir + "/prefs.sqlite3";
        if (testCase.fileMode) {
            PreferenceStore::Open(dataDir)->SetInt("playerCoin", 250);
        } else {
            std::filesystem::create_directory(dataDir);
        }
        Testing::GiveToUnprivilegedUser(dir.Path());
        Testing::ScopedMode parentMode(dir.Path(), 0755);
        std::optional<Testing::ScopedMode> fileMode;
        if (testCase.fileMode) fileMode.emplace(file, *testCase.fileMode);
        Testing::ScopedMode dirMode(dataDir, testCase.dirMode);
        std::string readOnlyPath = testCase.cause == std::string("dir") ? dataDir : file;
        std::string whyWritable = Testing::WhyAnUnprivilegedChildCanWrite(readOnlyPath);
        if (!whyWritable.empty()) GTEST_SKIP() << whyWritable;
        std::vector<std::string> namesBefore = Testing::NamesIn(dataDir);
        std::string bytesBefore = Testing::ReadFile(file);

        auto fields = OpenInUnprivilegedChild(dataDir);

        ASSERT_EQ(fields["exit"], "0") << fields["output"];
        std::string expectedProblem = testCase.cause == std::string("dir")
                                          ? "the data dir " + dataDir + " is read-only"
                                          : file + " is read-only";
        EXPECT_EQ(fields["persistent"], "0");
        EXPECT_EQ(fields["problem"], expectedProblem);
        EXPECT_EQ(fields["error"], expectedProblem + "; preferences will last for this run only");
        std::string stored = testCase.fileMode ? "250" : "-1";
        EXPECT_EQ(fields["coin"], stored);
        EXPECT_EQ(fields["setReachedFile"], "0");
        EXPECT_EQ(fields["coinAfterSet"], "5");
        EXPECT_EQ(fields["inspectionProblem"], "");
        EXPECT_EQ(fields["inspectionCoin"], stored);
        EXPECT_EQ(Testing::NamesIn(dataDir), namesBefore);
        EXPECT_TRUE(Testing::ReadFile(file) == bytesBefore);
    }
}

}  // namespace
