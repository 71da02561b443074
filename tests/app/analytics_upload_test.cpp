#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/analytics_collector.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/game_app_fixture.h"
#include "support/local_test_server.h"
#include "support/temp_dir.h"

namespace {

using Testing::AnalyticsCollector;
using Testing::LocalTestServer;
using SteadyClock = std::chrono::steady_clock;

std::string ConfigFor(const LocalTestServer& server, bool isOffline = false) {
    nlohmann::json config = {{"AnalyticsUrl", server.Url(AnalyticsCollector::kPath)}};
    if (isOffline) config["Offline"] = true;
    return config.dump();
}

bool WaitFor(const std::function<bool()>& isDone, std::chrono::seconds patience) {
    const auto giveUpAt = SteadyClock::now() + patience;
    while (!isDone()) {
        if (SteadyClock::now() > giveUpAt) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The events a data dir's queue holds, oldest first, read as another process would: read-only,
// so the game's own connection is not disturbed.
std::vector<std::string> QueuedEvents(const std::string& dataDir) {
    std::vector<std::string> events;
    sqlite3* database = nullptr;
    const std::string path = dataDir + "/analytics.sqlite3";
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT json FROM events ORDER BY id", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                events.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return events;
}

std::string NameOf(const std::string& eventJson) {
    return nlohmann::json::parse(eventJson).at("name").get<std::string>();
}

// The real binary, playing headless on `dataDir` until it is killed.
class RunningGame {
public:
    RunningGame(const std::string& dataDir, const std::string& configFile) {
        pid = fork();
        if (pid == 0) {
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            unsetenv("DISPLAY");
            execl(BROLT_BINARY, "brolt", "--headless", "--frames", "100000000", "--data-dir",
                  dataDir.c_str(), "--config", configFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame() { Kill(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void Stop() { kill(pid, SIGSTOP); }
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
};

// Killed with events queued and unsent, started again: the server gets each of them once, in
// the order they were made, before anything newer.
TEST(AnalyticsKillTest, EventsQueuedBeforeAKillReachTheServerOnceAfterTheRestart) {
    LocalTestServer server;
    AnalyticsCollector collector(server);
    Testing::TempDir dir;
    const std::string dataDir = dir.File("data");
    const std::string configFile = dir.File("config.json");
    Testing::WriteFile(configFile, ConfigFor(server));
    // Consent settled before, so the game scene and its events follow the logo on their own.
    ASSERT_EQ(Testing::RunShellInChild("env -u DISPLAY " + std::string(BROLT_BINARY) +
                                       " prefs set k_IsATTDetermined 1 --data-dir " + dataDir)
                  .exitCode,
              0);

    // The server is away while the first run plays: every batch is refused.
    collector.RefuseNext(1000000, 503);
    std::vector<std::string> queuedAtKill;
    {
        RunningGame first(dataDir, configFile);
        ASSERT_TRUE(
            WaitFor([&] { return QueuedEvents(dataDir).size() >= 5; }, std::chrono::seconds(30)))
            << "the game never queued its first events";
        ASSERT_TRUE(WaitFor([&] { return collector.BatchCount() > 0; }, std::chrono::seconds(30)))
            << "the first run never tried to upload";
        // Stopped first, so what is read is exactly what the kill leaves committed.
        first.Stop();
        queuedAtKill = QueuedEvents(dataDir);
        first.Kill();
    }
    ASSERT_GE(queuedAtKill.size(), 3u);
    // A first start picks the language before the game starts.
    ASSERT_EQ(NameOf(queuedAtKill[0]), "auto_selected_language");
    ASSERT_EQ(NameOf(queuedAtKill[2]), "game_start");
    EXPECT_TRUE(collector.AcceptedEvents().empty());

    collector.RefuseNext(0, 503);
    {
        RunningGame second(dataDir, configFile);
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto accepted = collector.AcceptedEvents();
                return accepted.size() > queuedAtKill.size() &&
                       std::count_if(accepted.begin(), accepted.end(), [](const std::string& e) {
                           return NameOf(e) == "game_start";
                       }) >= 2;
            },
            std::chrono::seconds(30)))
            << "the second run did not deliver the first run's events and its own start";
        second.Kill();
    }
    const std::vector<std::string> accepted = collector.AcceptedEvents();
    ASSERT_GE(accepted.size(), queuedAtKill.size());
    EXPECT_EQ(std::vector<std::string>(accepted.begin(), accepted.begin() + queuedAtKill.size()),
              queuedAtKill);
    // Each start is stamped to the ten-millionth of a second, so a copy would show.
    const std::string firstStart = queuedAtKill[2];
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), firstStart), 1);
    std::vector<std::string> starts;
    for (const std::string& event : accepted) {
        if (NameOf(event) == "game_start") starts.push_back(event);
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0], starts[1]);
}

class AnalyticsBootTest : public Testing::GameAppTest {
protected:
    AnalyticsBootTest() { isBootedInSetUp = false; }

    LocalTestServer server;
    AnalyticsCollector collector{server};
};

TEST_F(AnalyticsBootTest, AFirstRunsEventsReachTheServerInTheOrderTheyHappened) {
    setup.configJson = ConfigFor(server);
    BootApp();
    ASSERT_TRUE(RunRealTimeUntil([&] {
        const auto names = collector.AcceptedNames();
        return std::find(names.begin(), names.end(), "level_start") != names.end();
    }));
    const std::vector<std::string> names = collector.AcceptedNames();
    const std::vector<std::string> firstNames(names.begin(), names.begin() + 5);
    EXPECT_EQ(firstNames,
              (std::vector<std::string>{"auto_selected_language", "auto_selected_language",
                                        "game_start", "tutorial_home_screen_shown", "level_start"}));
    EXPECT_EQ(collector.MalformedCount(), 0);
    // What the server accepted is no longer waiting on the device.
    EXPECT_TRUE(analytics.Named("game_start").empty());
}

TEST_F(AnalyticsBootTest, AnOfflineDeviceKeepsItsEventsForLater) {
    setup.configJson = ConfigFor(server, true);
    BootApp();
    StepFrames(300);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(analytics.Named("game_start").empty()) << "queued all the same";
}

}  // namespace
