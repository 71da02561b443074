#include "platform/services/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;
using Testing::LocalTestServer;
using Clock = std::chrono::steady_clock;

// Delivers completions as a frame loop would until `isDone` or the deadline.
template <typename Done>
bool PumpUntil(HttpClient& client, Done isDone, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        client.DeliverCompletions();
        if (isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

HttpRequest Get(const std::string& url, int totalMs = 3000) {
    HttpRequest request;
    request.url = url;
    request.connectTimeout = std::chrono::milliseconds(500);
    request.totalTimeout = std::chrono::milliseconds(totalMs);
    return request;
}

TEST(UrlRules, AllowsHttpsAndLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool isAllowed;
    };
    const Case cases[] = {
        {"https://config.example.com/rc.json", true},
        {"http://127.0.0.1:8080/rc.json", true},
        {"http://localhost/rc.json", true},
        {"http://LOCALHOST:1/x", true},
        {"http://[::1]:9000/x", true},
        {"http://example.com/rc.json", false},
        {"http://127.0.0.1.evil.com/x", false},
        {"http://localhost@evil.com/x", false},
        {"http://10.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::IsAllowedUrl(c.url), c.isAllowed) << c.url;
}

TEST(UrlRules, RedactionDropsQueryFragmentAndCredentials) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"https://db.example.com/u/7.json?auth=SECRET", "https://db.example.com/u/7.json"},
        {"https://h/x#token=SECRET", "https://h/x"},
        {"https://user:SECRET@h/x?key=1", "https://h/x"},
        {"http://127.0.0.1:5/p", "http://127.0.0.1:5/p"},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::RedactUrl(c.url), c.shown) << c.url;
}

TEST(HttpClient, GetsAnAnswerOnALaterDelivery) {
    LocalTestServer server;
    server.SetRemoteConfig(R"({"a":"1"})", "\"v1\"");
    HttpClient client;
    bool isDone = false;
    HttpResponse got;
    client.Send(Get(server.Url(LocalTestServer::kRemoteConfigPath)), [&](const HttpResponse& r) {
        got = r;
        isDone = true;
    });
    // Nothing is delivered inside Send: completions only come from DeliverCompletions.
    EXPECT_FALSE(isDone);
    ASSERT_TRUE(PumpUntil(client, [&] { return isDone; }));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, R"({"a":"1"})");
    EXPECT_EQ(got.headers["etag"], "\"v1\"");
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST(HttpClient, PlainHttpToAnotherHostIsRefusedWithoutARequest) {
    LocalTestServer server;
    HttpClient client;
    Testing::LogCapture log;
    HttpResponse got;
    bool isDone = false;
    // The server's own port, reached by a non-loopback name: must never be contacted.
    EXPECT_FALSE(client.Send(Get("http://example.invalid:" + std::to_string(server.Port()) +
                                 "/x?auth=SECRET"),
                             [&](const HttpResponse& r) {
                                 got = r;
                                 isDone = true;
                             }));
    ASSERT_TRUE(PumpUntil(client, [&] { return isDone; }));
    EXPECT_FALSE(got.IsAnswered());
    EXPECT_NE(got.error.find("refused"), std::string::npos);
    EXPECT_EQ(got.error.find("SECRET"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(HttpClient, FailuresComeBackAsErrorsWithoutTheQuery) {
    struct Case {
        const char* name;
        LocalTestServer::Fault fault;
        int status;
    };
    const Case cases[] = {
        {"down", LocalTestServer::Fault::Down, 0},
        {"slow past the total timeout", LocalTestServer::Fault::Slow, 0},
        {"dropped stream", LocalTestServer::Fault::DropStream, 0},
        {"server error", LocalTestServer::Fault::ServerError, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalTestServer server;
        std::string url = server.Url(LocalTestServer::kRemoteConfigPath) + "?auth=SECRET";
        server.SetFault(c.fault);
        HttpClient client;
        HttpResponse got;
        bool isDone = false;
        client.Send(Get(url, 300), [&](const HttpResponse& r) {
            got = r;
            isDone = true;
        });
        ASSERT_TRUE(PumpUntil(client, [&] { return isDone; }));
        EXPECT_EQ(got.status, c.status);
        if (c.status == 0) {
            EXPECT_FALSE(got.error.empty());
            EXPECT_EQ(got.error.find("SECRET"), std::string::npos) << got.error;
            EXPECT_EQ(got.error.find("auth="), std::string::npos) << got.error;
        }
    }
}

TEST(HttpClient, ShutsDownWithRequestsInFlight) {
    LocalTestServer server;
    server.SetFault(LocalTestServer::Fault::Slow);
    server.SetSlowSeconds(30);
    int delivered = 0;
    {
        HttpClient client;
        for (int i = 0; i < 10; ++i) {
            client.Send(Get(server.Url("/remote-config.json"), 30000),
                        [&](const HttpResponse&) { ++delivered; });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        client.DeliverCompletions();
        EXPECT_EQ(client.PendingCount(), 10);
    }
    // Dropped, not delivered after the client is gone.
    EXPECT_EQ(delivered, 0);
}

TEST(HttpClient, FramesDoNotWaitWhileRequestsHang) {
    LocalTestServer server;
    server.SetFault(LocalTestServer::Fault::Slow);
    server.SetSlowSeconds(30);
    HttpClient client;
    int delivered = 0;
    const int kRequests = 20;
    for (int i = 0; i < kRequests; ++i) {
        client.Send(Get(server.Url("/remote-config.json"), 400),
                    [&](const HttpResponse&) { ++delivered; });
    }
    Clock::duration longest{};
    int framesBeforeFirst = 0;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (delivered < kRequests && Clock::now() < deadline) {
        auto start = Clock::now();
        client.DeliverCompletions();
        longest = std::max(longest, Clock::now() - start);
        if (delivered == 0) ++framesBeforeFirst;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(delivered, kRequests);
    // The timeouts land frames later, never inside the frame that sent them.
    EXPECT_GT(framesBeforeFirst, 1);
    std::printf("longest frame while %d requests hung: %.3f ms\n", kRequests,
                std::chrono::duration<double, std::milli>(longest).count());
}

}  // namespace
