#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/preference_store.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using Testing::ChildResult;

// No display: CI has none.
std::string Brolt(const std::string& arguments) {
    return "env -u DISPLAY " + std::string(BROLT_BINARY) + " " + arguments;
}

ChildResult RunBrolt(const std::string& arguments, bool isUnprivileged = false) {
    return Testing::RunShellInChild(Brolt(arguments), isUnprivileged);
}

// A game that plays headless until it is killed.
class RunningGame {
public:
    explicit RunningGame(const std::string& dataDir) {
        pid = fork();
        if (pid == 0) {
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            unsetenv("DISPLAY");
            execl(BROLT_BINARY, "brolt", "--headless", "--frames", "100000000", "--data-dir",
                  dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame() { KillWithSigkill(); }

    pid_t Pid() const { return pid; }
    /// True once the game owns the data dir and has written its first values.
    bool WaitUntilPlaying(const std::string& dataDir) {
        auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUpAt) {
            bool isOwner = Testing::ReadFile(dataDir + "/brolt.lock") == std::to_string(pid) + "\n";
            if (isOwner && !Platform::PreferenceStore::Open(
                                dataDir, {.access = Platform::PreferenceAccess::ReadOnly})
                                ->Entries()
                                .empty()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// The exit status as waitpid gives it.
    int KillWithSigkill() {
        int status = 0;
        if (pid <= 0) return status;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
};

TEST(GameDataDirTest, ARunningGameKeepsItsDataDirUntilItDiesEvenByKill9) {
    Testing::TempDir dir;
    std::string dataDirArgument = " --data-dir " + dir.Path();
    RunningGame game(dir.Path());
    ASSERT_TRUE(game.WaitUntilPlaying(dir.Path()));

    ChildResult second = RunBrolt("--headless --frames 1" + dataDirArgument);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("brolt is already running with the data dir " + dir.Path() +
                                 " (process " + std::to_string(game.Pid()) + ")"),
              std::string::npos)
        << second.output;
    // The game's own log holds none of the second one's lines.
    EXPECT_EQ(Testing::ReadFile(dir.File("brolt.log")).find("already running"), std::string::npos);

    ChildResult dump = RunBrolt("prefs dump" + dataDirArgument);
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.output.rfind("{\"", 0), 0u) << dump.output;
    ChildResult set = RunBrolt("prefs set playerCoin 5" + dataDirArgument);
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.output.find("quit the game before changing its preferences"), std::string::npos)
        << set.output;

    int status = game.KillWithSigkill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended early";

    ChildResult setAfter = RunBrolt("prefs set playerCoin 5" + dataDirArgument);
    EXPECT_EQ(setAfter.exitCode, 0) << setAfter.output;
    EXPECT_EQ(RunBrolt("prefs get playerCoin" + dataDirArgument).output, "5\n");
    ChildResult next = RunBrolt("--headless --frames 1" + dataDirArgument);
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

TEST(GameDataDirTest, AGameOnAReadOnlyDataDirNamesItAndPlaysOn) {
    Testing::TempDir dir;
    std::string dataDir = dir.File("data");
    ASSERT_EQ(RunBrolt("--headless --frames 5 --data-dir " + dataDir).exitCode, 0);
    Testing::GiveToUnprivilegedUser(dir.Path());
    Testing::ScopedMode parentMode(dir.Path(), 0755);
    Testing::ScopedMode readOnly(dataDir, 0555);
    std::string whyWritable = Testing::WhyAnUnprivilegedChildCanWrite(dataDir);
    if (!whyWritable.empty()) GTEST_SKIP() << whyWritable;
    std::string storeBytes = Testing::ReadFile(dataDir + "/prefs.sqlite3");
    auto namesBefore = Testing::NamesIn(dataDir);

    ChildResult game = RunBrolt("--headless --frames 5 --data-dir " + dataDir, true);

    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_NE(game.output.find("[prefs] the data dir " + dataDir +
                               " is read-only; preferences will last for this run only"),
              std::string::npos)
        << game.output;
    EXPECT_EQ(game.output.find("readonly database"), std::string::npos) << game.output;
    EXPECT_TRUE(Testing::ReadFile(dataDir + "/prefs.sqlite3") == storeBytes);
    EXPECT_EQ(Testing::NamesIn(dataDir), namesBefore);
}

}  // namespace
