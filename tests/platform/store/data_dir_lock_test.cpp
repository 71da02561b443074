#include "platform/store/data_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using Platform::DataDirLock;
using Testing::ChildResult;
using Testing::RunInChild;
using TempDataDir = Testing::TempDir;

std::string Describe(const DataDirLock& lock) {
    switch (lock.Result()) {
        case DataDirLock::Outcome::Held:
            return "held";
        case DataDirLock::Outcome::HeldByAnother:
            return "held by " + std::to_string(lock.OwnerProcessId());
        case DataDirLock::Outcome::Unavailable:
            return "unavailable: " + lock.Problem();
    }
    return "?";
}

// What another process finds when it tries the lock.
std::string TryInAnotherProcess(const std::string& dataDir, bool isUnprivileged = false) {
    ChildResult result = RunInChild(
        [&dataDir] {
            std::cout << Describe(*DataDirLock::Acquire(dataDir));
            return 0;
        },
        isUnprivileged);
    return result.output;
}

// A process that takes the lock and keeps it until it is released or killed.
class LockingChild : public Testing::HoldingChild {
public:
    // The child never destroys its lock: the kernel lets go of it as the child ends.
    explicit LockingChild(const std::string& dataDir)
        : HoldingChild([&dataDir] { return DataDirLock::Acquire(dataDir).release()->IsHeld(); }) {}
};

TEST(DataDirLockTest, AnotherProcessFindsItHeldWithTheHoldersIdUntilItIsDestroyed) {
    TempDataDir dir;
    auto lock = DataDirLock::Acquire(dir.Path());
    ASSERT_EQ(Describe(*lock), "held");
    EXPECT_EQ(lock->FilePath(), dir.File("brolt.lock"));

    EXPECT_EQ(TryInAnotherProcess(dir.Path()), "held by " + std::to_string(getpid()));
    lock.reset();
    EXPECT_EQ(TryInAnotherProcess(dir.Path()), "held");
    // The file stays for the next owner; only the lock goes.
    EXPECT_TRUE(std::filesystem::exists(dir.File("brolt.lock")));
}

TEST(DataDirLockTest, AHolderKilledWithSigkillFreesTheDataDir) {
    TempDataDir dir;
    LockingChild holder(dir.Path());
    ASSERT_TRUE(holder.IsHolding());
    auto lock = DataDirLock::Acquire(dir.Path());
    EXPECT_EQ(Describe(*lock), "held by " + std::to_string(holder.Pid()));

    holder.Kill();

    EXPECT_EQ(Describe(*DataDirLock::Acquire(dir.Path())), "held");
}

TEST(DataDirLockTest, AProgramTheHolderStartsDoesNotKeepIt) {
    TempDataDir dir;
    auto lock = DataDirLock::Acquire(dir.Path());
    ASSERT_TRUE(lock->IsHeld());
    pid_t program = fork();
    if (program == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(program, 0);
    // Long enough for the exec to have happened; the check below holds either way only when the
    // descriptor is closed on exec.
    usleep(200000);

    lock.reset();
    std::string found = TryInAnotherProcess(dir.Path());

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    EXPECT_EQ(found, "held");
}

TEST(DataDirLockTest, AMissingDataDirIsNotCreated) {
    TempDataDir dir;
    auto lock = DataDirLock::Acquire(dir.File("missing"));
    EXPECT_EQ(lock->Result(), DataDirLock::Outcome::Unavailable);
    EXPECT_NE(lock->Problem().find(dir.File("missing/brolt.lock")), std::string::npos)
        << lock->Problem();
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(DataDirLockTest, AReadOnlyDataDirStillShowsARunningGame) {
    TempDataDir dir;
    std::string dataDir = dir.File("data");
    std::filesystem::create_directory(dataDir);
    Testing::GiveToUnprivilegedUser(dir.Path());
    chmod(dir.Path().c_str(), 0755);
    auto readOnly = std::make_unique<Testing::ScopedMode>(dataDir, 0555);
    std::string whyWritable = Testing::WhyAnUnprivilegedChildCanWrite(dataDir);
    if (!whyWritable.empty()) GTEST_SKIP() << whyWritable;
    std::string probe = TryInAnotherProcess(dataDir, true);

    // No lock file and no way to make one: nobody can write there, so there is nothing to guard.
    EXPECT_EQ(probe.rfind("unavailable: cannot create " + dataDir + "/brolt.lock", 0), 0u) << probe;
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/brolt.lock"));

    readOnly.reset();
    auto lock = DataDirLock::Acquire(dataDir);
    ASSERT_TRUE(lock->IsHeld());
    Testing::GiveToUnprivilegedUser(dataDir);
    readOnly = std::make_unique<Testing::ScopedMode>(dataDir, 0555);
    EXPECT_EQ(TryInAnotherProcess(dataDir, true), "held by " + std::to_string(getpid()));
    lock.reset();
    EXPECT_EQ(TryInAnotherProcess(dataDir, true), "held");
}

}  // namespace
