#include "platform/services/analytics/http_analytics_sender.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics/analytics_queue.h"
#include "platform/services/analytics/analytics_uploader.h"
#include "platform/services/net/http_client.h"
#include "support/analytics_collector.h"
#include "support/fake_device_services.h"
#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Platform::AnalyticsQueue;
using Platform::AnalyticsUploader;
using Platform::HttpAnalyticsSender;
using Platform::HttpClient;
using Testing::AnalyticsCollector;
using Testing::LocalTestServer;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kCapacity = 1000;

std::string NameOf(int n) {
    std::string name(1, 'e');
    name += std::to_string(n);
    return name;
}

std::string Event(int n) {
    return nlohmann::json{{"name", NameOf(n)}, {"params", nlohmann::json::array()}}.dump();
}

std::vector<std::string> Names(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back(NameOf(n));
    return names;
}

// The real client and sender against the local server, with the uploader's clock in the
// test's hand; frames are a delivery of completions followed by the uploader's look.
class AnalyticsUpload : public ::testing::Test {
protected:
    AnalyticsUpload() {
        sender.SetTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(500));
    }

    AnalyticsUploader MakeUploader(std::size_t eventsPerBatch) {
        AnalyticsUploader::Policy policy;
        policy.eventsPerBatch = eventsPerBatch;
        policy.firstRetryMillis = 2000;
        policy.maxRetryMillis = 60000;
        return AnalyticsUploader(*queue, sender, policy, [this] { return nowMillis; });
    }
    void Frame(AnalyticsUploader& uploader) {
        client.DeliverCompletions();
        uploader.Flush();
    }
    // Frames until `isDone`, in real time so the server can answer.
    bool FramesUntil(AnalyticsUploader& uploader, const std::function<bool()>& isDone) {
        const auto giveUpAt = SteadyClock::now() + std::chrono::seconds(20);
        while (!isDone()) {
            if (SteadyClock::now() > giveUpAt) return false;
            Frame(uploader);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void Enqueue(int from, int to) {
        for (int n = from; n <= to; ++n) ASSERT_TRUE(queue->Enqueue(Event(n)));
    }

    Testing::FakeDeviceServices device;
    LocalTestServer server;
    AnalyticsCollector collector{server};
    HttpClient client;
    HttpAnalyticsSender sender{client, server.Url(AnalyticsCollector::kPath)};
    std::unique_ptr<AnalyticsQueue> queue = AnalyticsQueue::OpenInMemory(kCapacity);
    int64_t nowMillis = 1000;
};

TEST_F(AnalyticsUpload, BatchesArriveInOrderAsJsonAndLeaveTheQueue) {
    Enqueue(1, 7);
    AnalyticsUploader uploader = MakeUploader(3);
    ASSERT_TRUE(FramesUntil(uploader, [&] { return queue->Size() == 0 && !uploader.IsSending(); }));
    EXPECT_EQ(collector.AcceptedNames(), Names(1, 7));
    EXPECT_EQ(collector.BatchCount(), 3);
    EXPECT_EQ(collector.MalformedCount(), 0);
    EXPECT_EQ(collector.LastContentType(), "application/json");
    EXPECT_EQ(collector.DroppedReported(), 0);

    // Later events go out as they come, without a delay.
    Enqueue(8, 8);
    ASSERT_TRUE(FramesUntil(uploader, [&] { return queue->Size() == 0 && !uploader.IsSending(); }));
    EXPECT_EQ(collector.AcceptedNames(), Names(1, 8));
}

TEST_F(AnalyticsUpload, AFailingServerIsAskedLessOftenAndGetsEveryEventOnceWhenItRecovers) {
    struct Case {
        const char* name;
        LocalTestServer::Fault fault;
    };
    for (const Case& c : {Case{"500", LocalTestServer::Fault::ServerError},
                          Case{"down", LocalTestServer::Fault::Down},
                          Case{"slow past the timeout", LocalTestServer::Fault::Slow}}) {
        SCOPED_TRACE(c.name);
        LocalTestServer failing;
        AnalyticsCollector failingCollector(failing);
        failing.SetSlowSeconds(10.0);
        failing.SetFault(c.fault);
        HttpAnalyticsSender failingSender(client, failing.Url(AnalyticsCollector::kPath));
        failingSender.SetTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(500));
        auto failingQueue = AnalyticsQueue::OpenInMemory(kCapacity);
        for (int n = 1; n <= 4; ++n) failingQueue->Enqueue(Event(n));
        AnalyticsUploader::Policy policy;
        policy.eventsPerBatch = 2;
        policy.firstRetryMillis = 2000;
        policy.maxRetryMillis = 8000;
        AnalyticsUploader uploader(*failingQueue, failingSender, policy, [&] { return nowMillis; });

        std::vector<int64_t> delays;
        for (int attempt = 0; attempt < 4; ++attempt) {
            uploader.Flush();
            ASSERT_TRUE(uploader.IsSending());
            ASSERT_TRUE(FramesUntil(uploader, [&] { return !uploader.IsSending(); }));
            delays.push_back(uploader.RetryDelayMillis());
            // Within the delay nothing is sent, however many frames pass.
            nowMillis += uploader.RetryDelayMillis() - 1;
            for (int frame = 0; frame < 5; ++frame) Frame(uploader);
            EXPECT_FALSE(uploader.IsSending());
            nowMillis += 1;
        }
        EXPECT_EQ(delays, (std::vector<int64_t>{2000, 4000, 8000, 8000}));
        EXPECT_EQ(failingQueue->Size(), 4u) << "nothing is lost while the server is away";
        // A server back from Down listens on another port: its address is another server's.
        if (c.fault == LocalTestServer::Fault::Down) continue;

        failing.SetFault(LocalTestServer::Fault::None);
        ASSERT_TRUE(FramesUntil(uploader, [&] { return failingQueue->Size() == 0; }));
        EXPECT_EQ(failingCollector.AcceptedNames(), Names(1, 4));
        EXPECT_EQ(uploader.RetryDelayMillis(), 0) << "a success ends the waiting";
    }
}

TEST_F(AnalyticsUpload, ARefusedBatchIsSentAgainWholeAndNotTwiceOnceAccepted) {
    collector.RefuseNext(2, 503);
    Enqueue(1, 5);
    AnalyticsUploader uploader = MakeUploader(5);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        ASSERT_TRUE(FramesUntil(
            uploader, [&] { return collector.BatchCount() == refusal && !uploader.IsSending(); }));
        EXPECT_EQ(queue->Size(), 5u);
        nowMillis += uploader.RetryDelayMillis();
    }
    ASSERT_TRUE(FramesUntil(uploader, [&] { return queue->Size() == 0 && !uploader.IsSending(); }));
    EXPECT_EQ(collector.BatchCount(), 3);
    EXPECT_EQ(collector.AcceptedNames(), Names(1, 5));
}

TEST_F(AnalyticsUpload, TheCapDropsTheOldestAndTheServerHearsHowMany) {
    queue = AnalyticsQueue::OpenInMemory(3);
    Enqueue(1, 8);
    AnalyticsUploader uploader = MakeUploader(10);
    ASSERT_TRUE(FramesUntil(uploader, [&] { return queue->Size() == 0 && !uploader.IsSending(); }));
    EXPECT_EQ(collector.AcceptedNames(), Names(6, 8));
    EXPECT_EQ(collector.DroppedReported(), 5);
    EXPECT_EQ(queue->DroppedCount(), 0) << "reported once";
}

TEST_F(AnalyticsUpload, NothingLeavesWhileTheDeviceIsOffline) {
    device.isReachable = false;
    Enqueue(1, 2);
    AnalyticsUploader uploader = MakeUploader(10);
    for (int frame = 0; frame < 20; ++frame) {
        Frame(uploader);
        nowMillis += 500;
    }
    EXPECT_FALSE(uploader.IsSending());
    EXPECT_EQ(server.RequestCount(), 0);

    device.isReachable = true;
    ASSERT_TRUE(FramesUntil(uploader, [&] {
        nowMillis += 100;
        return queue->Size() == 0;
    }));
    EXPECT_EQ(collector.AcceptedNames(), Names(1, 2));
}

TEST_F(AnalyticsUpload, ASlowServerNeverHoldsUpAFrame) {
    server.SetSlowSeconds(10.0);
    server.SetFault(LocalTestServer::Fault::Slow);
    Enqueue(1, 3);
    AnalyticsUploader uploader = MakeUploader(10);
    Frame(uploader);
    // The request is out and unanswered, yet the frame is over and the next ones go on.
    EXPECT_TRUE(uploader.IsSending());
    EXPECT_EQ(client.PendingCount(), 1);
    for (int frame = 0; frame < 10; ++frame) Frame(uploader);
    EXPECT_EQ(client.PendingCount(), 1) << "one batch in flight";
    ASSERT_TRUE(FramesUntil(uploader, [&] { return !uploader.IsSending(); }));
    EXPECT_EQ(queue->Size(), 3u) << "the timed-out batch stays";
}

TEST_F(AnalyticsUpload, TheLogNeverShowsTheAddressQueryOrCredentials) {
    server.SetFault(LocalTestServer::Fault::ServerError);
    Testing::LogCapture log("analytics");
    const std::string url = "http://user:hunter2@127.0.0.1:" + std::to_string(server.Port()) +
                            AnalyticsCollector::kPath + "?key=SECRET";
    HttpAnalyticsSender secretSender(client, url);
    Enqueue(1, 1);
    AnalyticsUploader::Policy policy;
    AnalyticsUploader uploader(*queue, secretSender, policy, [&] { return nowMillis; });
    ASSERT_TRUE(FramesUntil(uploader, [&] { return uploader.RetryDelayMillis() > 0; }));
    ASSERT_TRUE(log.Contains("127.0.0.1")) << "the failure names the server";
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_FALSE(log.Contains("hunter2"));
}

}  // namespace
