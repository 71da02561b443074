#include "platform/services/analytics/analytics_queue.h"
#include "platform/services/analytics/analytics_uploader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Platform::AnalyticsQueue;
using Platform::AnalyticsUploader;

constexpr std::size_t kCapacity = 100;

// The uploader's clock, moved by hand past its retry delays.
int64_t fakeNowMillis = 0;

AnalyticsUploader Uploader(AnalyticsQueue& queue, Platform::AnalyticsBatchSender& sender,
                           std::size_t eventsPerBatch) {
    AnalyticsUploader::Policy policy;
    policy.eventsPerBatch = eventsPerBatch;
    return AnalyticsUploader(queue, sender, policy, [] { return fakeNowMillis; });
}

// Holds each batch until the test answers it, as the network would.
class FakeSender : public Platform::AnalyticsBatchSender {
public:
    void Send(const std::string& body, std::function<void(int)> done) override {
        bodies.push_back(body);
        pending.push_back(std::move(done));
    }
    void Answer(int status) {
        auto done = std::move(pending.front());
        pending.pop_front();
        done(status);
    }
    std::vector<std::string> bodies;
    std::deque<std::function<void(int)>> pending;
};

std::string Event(int n) {
    return nlohmann::json{{"name", "e"}, {"n", n}}.dump();
}

// The event numbers in a batch body, in order.
std::vector<int> Numbers(const std::string& body) {
    std::vector<int> numbers;
    const nlohmann::json batch = nlohmann::json::parse(body);
    for (const auto& event : batch.at("events")) {
        numbers.push_back(event.at("n").get<int>());
    }
    return numbers;
}

std::int64_t Dropped(const std::string& body) {
    return nlohmann::json::parse(body).at("dropped").get<std::int64_t>();
}

// Everything the server accepted, sending until the queue is empty.
std::vector<int> DrainAccepting(AnalyticsQueue& queue, FakeSender& sender, std::size_t batch) {
    AnalyticsUploader uploader = Uploader(queue, sender, batch);
    std::vector<int> accepted;
    for (int guard = 0; guard < 1000 && queue.Size() > 0; ++guard) {
        uploader.Flush();
        auto numbers = Numbers(sender.bodies.back());
        accepted.insert(accepted.end(), numbers.begin(), numbers.end());
        sender.Answer(200);
    }
    return accepted;
}

TEST(AnalyticsQueue, BatchesGoOutOldestFirstAndLeaveOnlyAfterSuccess) {
    auto queue = AnalyticsQueue::OpenInMemory(kCapacity);
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(queue->Enqueue(Event(n)));
    }
    FakeSender sender;
    AnalyticsUploader uploader = Uploader(*queue, sender, 2);

    uploader.Flush();
    uploader.Flush();  // one batch in flight at a time
    ASSERT_EQ(sender.bodies.size(), 1u);
    EXPECT_EQ(Numbers(sender.bodies[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(queue->Size(), 5u);  // not yet answered

    sender.Answer(200);
    EXPECT_EQ(queue->Size(), 3u);
    uploader.Flush();
    EXPECT_EQ(Numbers(sender.bodies[1]), (std::vector<int>{3, 4}));
}

TEST(AnalyticsQueue, AFailedBatchIsSentAgainWholeAndNothingIsDuplicated) {
    struct Case {
        const char* name;
        int status;
    };
    for (const Case& failure : {Case{"no answer", 0}, Case{"server error", 500},
                                Case{"throttled", 429}, Case{"redirect", 302},
                                Case{"bad request", 400}}) {
        SCOPED_TRACE(failure.name);
        auto queue = AnalyticsQueue::OpenInMemory(kCapacity);
        for (int n = 1; n <= 3; ++n) {
            queue->Enqueue(Event(n));
        }
        FakeSender sender;
        AnalyticsUploader uploader = Uploader(*queue, sender, 2);
        uploader.Flush();
        sender.Answer(failure.status);
        EXPECT_EQ(queue->Size(), 3u);
        EXPECT_FALSE(uploader.IsSending());

        queue->Enqueue(Event(4));  // arrives while the server is away
        fakeNowMillis += uploader.RetryDelayMillis();
        uploader.Flush();
        EXPECT_EQ(sender.bodies[1], sender.bodies[0]);
        sender.Answer(204);

        std::vector<int> all = Numbers(sender.bodies[1]);
        auto rest = DrainAccepting(*queue, sender, 2);
        all.insert(all.end(), rest.begin(), rest.end());
        EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
    }
}

TEST(AnalyticsQueue, EventsEnqueuedWhileABatchIsInFlightStay) {
    auto queue = AnalyticsQueue::OpenInMemory(kCapacity);
    queue->Enqueue(Event(1));
    FakeSender sender;
    AnalyticsUploader uploader = Uploader(*queue, sender, 10);
    uploader.Flush();
    queue->Enqueue(Event(2));
    sender.Answer(200);
    ASSERT_EQ(queue->Size(), 1u);
    uploader.Flush();
    EXPECT_EQ(Numbers(sender.bodies[1]), (std::vector<int>{2}));
}

TEST(AnalyticsQueue, TheCapDropsTheOldestAndTheNextBatchReportsHowMany) {
    auto queue = AnalyticsQueue::OpenInMemory(3);
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(queue->Enqueue(Event(n)));
    }
    EXPECT_EQ(queue->Size(), 3u);
    EXPECT_EQ(queue->DroppedCount(), 4);

    FakeSender sender;
    AnalyticsUploader uploader = Uploader(*queue, sender, 2);
    uploader.Flush();
    EXPECT_EQ(Numbers(sender.bodies[0]), (std::vector<int>{5, 6}));
    EXPECT_EQ(Dropped(sender.bodies[0]), 4);

    sender.Answer(503);  // a refused report is reported again
    fakeNowMillis += uploader.RetryDelayMillis();
    uploader.Flush();
    EXPECT_EQ(Dropped(sender.bodies[1]), 4);

    queue->Enqueue(Event(8));  // full again: 5 goes, while 5 and 6 are in flight
    sender.Answer(200);
    // The drop after the batch left is not forgotten with the batch's own count.
    EXPECT_EQ(queue->DroppedCount(), 1);
    uploader.Flush();
    EXPECT_EQ(Numbers(sender.bodies[2]), (std::vector<int>{7, 8}));
    EXPECT_EQ(Dropped(sender.bodies[2]), 1);
    sender.Answer(200);
    EXPECT_EQ(queue->DroppedCount(), 0);
    EXPECT_EQ(queue->Size(), 0u);
}

TEST(AnalyticsQueue, AReopenedQueueKeepsItsEventsAndDroppedCount) {
    Testing::TempDir dir;
    {
        auto queue = AnalyticsQueue::Open(dir.Path(), 3);
        ASSERT_TRUE(queue->IsPersistent());
        for (int n = 1; n <= 4; ++n) {
            queue->Enqueue(Event(n));
        }
        FakeSender sender;
        AnalyticsUploader uploader = Uploader(*queue, sender, 2);
        uploader.Flush();  // the answer never comes: the process ends here
    }
    auto queue = AnalyticsQueue::Open(dir.Path(), 3);
    EXPECT_EQ(queue->Size(), 3u);
    EXPECT_EQ(queue->DroppedCount(), 1);
    FakeSender sender;
    EXPECT_EQ(DrainAccepting(*queue, sender, 2), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Dropped(sender.bodies[0]), 1);
}

TEST(AnalyticsQueue, AnEventAcknowledgedBeforeAKillIsStillThere) {
    Testing::TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto queue = AnalyticsQueue::Open(dir.Path(), kCapacity);
        for (int n = 1; n <= 20; ++n) {
            if (!queue->Enqueue(Event(n))) {
                _exit(2);
            }
        }
        // No destructor, no checkpoint: as if the process were killed.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto queue = AnalyticsQueue::Open(dir.Path(), kCapacity);
    FakeSender sender;
    std::vector<int> expected;
    for (int n = 1; n <= 20; ++n) {
        expected.push_back(n);
    }
    EXPECT_EQ(DrainAccepting(*queue, sender, 6), expected);
}

TEST(AnalyticsQueue, AnAnswerAfterTheUploaderIsGoneTouchesNothing) {
    auto queue = AnalyticsQueue::OpenInMemory(kCapacity);
    queue->Enqueue(Event(1));
    FakeSender sender;
    {
        AnalyticsUploader uploader = Uploader(*queue, sender, 1);
        uploader.Flush();
    }
    sender.Answer(200);
    EXPECT_EQ(queue->Size(), 1u);
}

TEST(AnalyticsQueue, AnUnusableDataDirKeepsEventsForTheRun) {
    Testing::TempDir dir;
    std::string blocked = dir.File("file");
    FILE* file = fopen(blocked.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    auto queue = AnalyticsQueue::Open(blocked, kCapacity);  // a file where the dir should be
    ASSERT_NE(queue, nullptr);
    EXPECT_FALSE(queue->IsPersistent());
    EXPECT_TRUE(queue->Enqueue(Event(1)));
    EXPECT_EQ(queue->Size(), 1u);
}

}  // namespace
