#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/services/net/http_client.h"
#include "support/local_test_server.h"

namespace {

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;
using Testing::LocalTestServer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The server side of one stream: the test feeds it texts, Finish ends it cleanly.
class FedStream {
public:
    void Feed(std::string text) {
        std::lock_guard lock(mutex);
        texts.push_back(std::move(text));
        wake.notify_all();
    }
    void Finish() {
        std::lock_guard lock(mutex);
        isFinished = true;
        wake.notify_all();
    }
    LocalTestServer::Stream Open() {
        LocalTestServer::Stream stream;
        stream.head.contentType = "text/event-stream";
        stream.next = [this]() -> std::optional<std::string> {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !texts.empty() || isFinished; });
            if (texts.empty()) return std::nullopt;
            std::string text = std::move(texts.front());
            texts.pop_front();
            return text;
        };
        stream.cancel = [this] { Finish(); };
        return stream;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> texts;
    bool isFinished = false;
};

struct Received {
    std::string text;
    int chunks = 0;
    bool hasEnded = false;
    HttpResponse end;
};

HttpRequest StreamRequest(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.connectTimeout = 500ms;
    request.idleTimeout = 5s;
    return request;
}

HttpClient::StreamId Open(HttpClient& client, HttpRequest request, Received& received) {
    return client.OpenStream(
        std::move(request),
        [&received](std::string_view chunk) {
            received.text += chunk;
            ++received.chunks;
        },
        [&received](const HttpResponse& response) {
            received.hasEnded = true;
            received.end = response;
        });
}

template <typename Done>
bool PumpUntil(HttpClient& client, Done isDone, std::chrono::milliseconds limit = 5s) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        client.DeliverCompletions();
        if (isDone()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

class HttpStream : public ::testing::Test {
protected:
    void SetUp() override {
        server.AddStreamRoute("GET", "/events", [this](const LocalTestServer::Request&) {
            return fed.Open();
        });
    }
    // Declared first, so it outlives the server that waits on it.
    FedStream fed;
    LocalTestServer server;
    HttpClient client;
};

TEST_F(HttpStream, PiecesArriveInOrderOnlyWhenDeliveredThenTheEnd) {
    Received received;
    Open(client, StreamRequest(server.Url("/events")), received);
    fed.Feed("event: a\n");
    fed.Feed("data: 1\n\n");
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(received.chunks, 0) << "pieces run from a delivery, never on the worker";
    ASSERT_TRUE(PumpUntil(client, [&] { return received.text == "event: a\ndata: 1\n\n"; }));
    EXPECT_FALSE(received.hasEnded);
    EXPECT_EQ(client.PendingCount(), 1);
    fed.Feed("event: b\n\n");
    fed.Finish();
    ASSERT_TRUE(PumpUntil(client, [&] { return received.hasEnded; }));
    EXPECT_EQ(received.text, "event: a\ndata: 1\n\nevent: b\n\n");
    EXPECT_EQ(received.end.status, 200);
    EXPECT_EQ(received.end.error, "");
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST_F(HttpStream, ClosingDropsWhatArrivedButWasNotDelivered) {
    Received received;
    HttpClient::StreamId id = Open(client, StreamRequest(server.Url("/events")), received);
    fed.Feed("data: first\n\n");
    ASSERT_TRUE(PumpUntil(client, [&] { return received.chunks > 0; }));
    fed.Feed("data: late\n\n");
    fed.Finish();
    std::this_thread::sleep_for(200ms);  // arrived on the worker, not delivered yet
    client.CloseStream(id);
    client.CloseStream(id);  // a second close does nothing
    std::this_thread::sleep_for(100ms);
    client.DeliverCompletions();
    EXPECT_EQ(received.text, "data: first\n\n");
    EXPECT_FALSE(received.hasEnded);
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST_F(HttpStream, AHandlerMayCloseItsOwnStream) {
    Received received;
    HttpClient::StreamId id = 0;
    id = client.OpenStream(
        StreamRequest(server.Url("/events")),
        [&](std::string_view chunk) {
            received.text += chunk;
            client.CloseStream(id);
        },
        [&](const HttpResponse&) { received.hasEnded = true; });
    fed.Feed("one");
    ASSERT_TRUE(PumpUntil(client, [&] { return !received.text.empty(); }));
    fed.Feed("two");
    fed.Finish();
    std::this_thread::sleep_for(200ms);
    client.DeliverCompletions();
    EXPECT_EQ(received.text, "one");
    EXPECT_FALSE(received.hasEnded);
}

TEST_F(HttpStream, ASilentStreamEndsAfterTheIdleTimeout) {
    Received received;
    HttpRequest request = StreamRequest(server.Url("/events"));
    request.idleTimeout = 1s;
    Open(client, request, received);
    fed.Feed("data: then silence\n\n");
    auto start = Clock::now();
    ASSERT_TRUE(PumpUntil(client, [&] { return received.hasEnded; }, 6s));
    EXPECT_GE(Clock::now() - start, 900ms);
    EXPECT_EQ(received.end.status, 0);
    EXPECT_NE(received.end.error.find("failed"), std::string::npos) << received.end.error;
    EXPECT_EQ(received.text, "data: then silence\n\n");
}

TEST_F(HttpStream, AStreamOutlastsTheTotalTimeoutOfPlainRequests) {
    Received received;
    HttpRequest request = StreamRequest(server.Url("/events"));
    request.totalTimeout = 300ms;
    Open(client, request, received);
    for (int i = 0; i < 4; ++i) {
        fed.Feed("data: tick\n\n");
        std::this_thread::sleep_for(200ms);
        client.DeliverCompletions();
    }
    EXPECT_FALSE(received.hasEnded) << received.end.error;
    EXPECT_EQ(received.chunks, 4);
}

TEST_F(HttpStream, AnAnswerThatIsNotSuccessComesWholeWithTheEnd) {
    server.AddStreamRoute("GET", "/denied", [](const LocalTestServer::Request&) {
        LocalTestServer::Stream stream;
        stream.head.status = 401;
        stream.head.body = R"({"error":"Permission denied"})";
        return stream;
    });
    Received received;
    Open(client, StreamRequest(server.Url("/denied")), received);
    ASSERT_TRUE(PumpUntil(client, [&] { return received.hasEnded; }));
    EXPECT_EQ(received.chunks, 0);
    EXPECT_EQ(received.end.status, 401);
    EXPECT_EQ(received.end.body, R"({"error":"Permission denied"})");
}

TEST_F(HttpStream, ADroppedConnectionEndsWithAnError) {
    Received received;
    Open(client, StreamRequest(server.Url("/events")), received);
    fed.Feed("data: 1\n\n");
    ASSERT_TRUE(PumpUntil(client, [&] { return received.chunks > 0; }));
    server.DropOpenStreams();
    ASSERT_TRUE(PumpUntil(client, [&] { return received.hasEnded; }));
    EXPECT_EQ(received.end.status, 0);
    EXPECT_FALSE(received.end.error.empty());
}

TEST(HttpStreamRules, ARefusedAddressEndsWithoutARequest) {
    LocalTestServer server;
    HttpClient client;
    Received received;
    Open(client, StreamRequest("http://example.com/db/u/1.json?auth=SECRET"), received);
    EXPECT_FALSE(received.hasEnded) << "never inside the call";
    ASSERT_TRUE(PumpUntil(client, [&] { return received.hasEnded; }));
    EXPECT_EQ(received.end.status, 0);
    EXPECT_NE(received.end.error.find("refused http://example.com/db/u/1.json"), std::string::npos);
    EXPECT_EQ(received.end.error.find("SECRET"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(HttpStreamRules, TheClientGoesWithStreamsOpen) {
    FedStream fed;
    LocalTestServer server;
    server.AddStreamRoute("GET", "/events", [&fed](const LocalTestServer::Request&) { return fed.Open(); });
    Received received;
    {
        HttpClient client;
        Open(client, StreamRequest(server.Url("/events")), received);
        fed.Feed("data: 1\n\n");
        ASSERT_TRUE(PumpUntil(client, [&] { return received.chunks > 0; }));
    }
    EXPECT_FALSE(received.hasEnded);
}

TEST(HttpClientTimers, RunAtTheFirstDeliveryAfterTheirDelay) {
    HttpClient client;
    std::vector<std::string> ran;
    client.DeliverAfter(0ms, [&] { ran.push_back("now"); });
    client.DeliverAfter(150ms, [&] { ran.push_back("later"); });
    EXPECT_TRUE(ran.empty()) << "never inside the call";
    client.DeliverCompletions();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    std::this_thread::sleep_for(200ms);
    client.DeliverCompletions();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "later"}));
}

TEST(HttpClientTimers, ATimerMayAddAnother) {
    HttpClient client;
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3) client.DeliverAfter(0ms, again);
    };
    client.DeliverAfter(0ms, again);
    for (int frame = 0; frame < 5; ++frame) client.DeliverCompletions();
    EXPECT_EQ(runs, 3);
}

}  // namespace
