#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/store/preference_store.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Platform::LogLevel;
using Platform::PreferenceStore;
using Testing::LogCapture;
using TempDataDir = Testing::TempDir;

std::string AckKey(int round, int value) {
    return "ack_" + std::to_string(round) + "_" + std::to_string(value);
}
std::string LastKey(int round) {
    return "last_" + std::to_string(round);
}
std::string LastTextKey(int round) {
    return "lastText_" + std::to_string(round);
}

// The child: writes increasing values until it is killed, acknowledging each one on `ackFd`
// only after every set of that value has returned.
[[noreturn]] void WriteUntilKilled(const std::string& dataDir, int round, int ackFd) {
    auto store = PreferenceStore::Open(dataDir);
    if (!store->IsPersistent()) _exit(3);
    for (int value = 1;; ++value) {
        bool isSaved = store->SetInt(AckKey(round, value), value) &&
                       store->SetInt(LastKey(round), value) &&
                       store->SetString(LastTextKey(round), std::to_string(value));
        if (!isSaved) _exit(4);
        if (write(ackFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(5);
    }
}

bool ReadAck(int fd, int& value) {
    char* bytes = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t count = read(fd, bytes + got, sizeof value - got);
        if (count <= 0) return false;
        got += static_cast<size_t>(count);
    }
    return true;
}

// Starts a writer, kills it with SIGKILL once `killAfter` values are acknowledged, and returns
// the last value it acknowledged (acks still in the pipe count: their sets had returned).
int RunWriterAndKill(const std::string& dataDir, int round, int killAfter) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return 0;
    }
    if (child == 0) {
        close(pipeFds[0]);
        WriteUntilKilled(dataDir, round, pipeFds[1]);
    }
    close(pipeFds[1]);
    int lastAck = 0;
    int value = 0;
    while (lastAck < killAfter && ReadAck(pipeFds[0], value)) lastAck = value;
    kill(child, SIGKILL);
    while (ReadAck(pipeFds[0], value)) lastAck = value;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    EXPECT_GE(lastAck, killAfter);
    return lastAck;
}

TEST(PreferenceStoreKillTest, EveryAcknowledgedSetSurvivesSigkill) {
    TempDataDir dir;
    LogCapture log{"prefs"};
    // The later rounds run past SQLite's automatic checkpoint (1000 WAL pages), so a kill can
    // also land in a checkpoint. Each round starts on the file the previous kill left behind.
    const int killPoints[] = {5, 50, 500, 3000};
    std::vector<int> lastAcks;
    for (int round = 0; round < static_cast<int>(std::size(killPoints)); ++round) {
        lastAcks.push_back(RunWriterAndKill(dir.Path(), round, killPoints[round]));

        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store->IsPersistent());
        for (int earlier = 0; earlier <= round; ++earlier) {
            SCOPED_TRACE("round " + std::to_string(earlier));
            int lastAck = lastAcks[earlier];
            int missing = 0;
            for (int value = 1; value <= lastAck; ++value) {
                missing += store->GetInt(AckKey(earlier, value), -1) == value ? 0 : 1;
            }
            EXPECT_EQ(missing, 0) << "of " << lastAck << " acknowledged values";
            // The kill may land after a set and before its ack: one more is allowed.
            int last = store->GetInt(LastKey(earlier), -1);
            EXPECT_TRUE(last == lastAck || last == lastAck + 1) << last << " vs " << lastAck;
            std::string lastText = store->GetString(LastTextKey(earlier));
            EXPECT_TRUE(lastText == std::to_string(lastAck) ||
                        lastText == std::to_string(lastAck + 1))
                << lastText;
        }
    }
    EXPECT_TRUE(dir.NamesStartingWith("prefs.sqlite3.broken-").empty());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
