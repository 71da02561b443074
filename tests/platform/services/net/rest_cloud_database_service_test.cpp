#include "platform/services/net/rest_cloud_database_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <thread>

#include "platform/services/local/local_cloud_backend.h"
#include "support/local_cloud_mount.h"
#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Platform::CloudDatabaseResult;
using Platform::HttpClient;
using Platform::LocalCloudBackend;
using Platform::RestCloudDatabaseService;
using Testing::LocalTestServer;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;
using namespace std::chrono_literals;

struct Outcome {
    bool isDone = false;
    CloudDatabaseResult result;
};

// A local cloud behind the tests' server, one signed-in user and a database client for it.
class RestCloudDatabase : public ::testing::Test {
protected:
    RestCloudDatabase() {
        Testing::MountLocalCloud(server, backend);
        backend.AddPlayer("p1", "secret-1");
        user = Testing::SignInLocalCloudUser(backend, "p1", "secret-1");
        database.SetTimeouts(500ms, 2s);
        database.SetReconnectDelays(50ms, 400ms);
        database.SetAuthToken(user.idToken);
    }

    std::string Node(const std::string& below = "") const {
        return "u/" + user.userId + (below.empty() ? "" : "/" + below);
    }

    template <typename Done>
    bool Pump(Done isDone, std::chrono::milliseconds limit = 5s) {
        auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            client.DeliverCompletions();
            if (isDone()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    void PumpFor(std::chrono::milliseconds span) {
        Pump([] { return false; }, span);
    }

    CloudDatabaseResult Await(Outcome& outcome) {
        EXPECT_TRUE(Pump([&] { return outcome.isDone; })) << "no completion";
        return outcome.result;
    }
    CloudDatabaseResult Read(const std::string& path) {
        Outcome outcome;
        database.Read(path, [&](const CloudDatabaseResult& r) { outcome = {true, r}; });
        return Await(outcome);
    }
    CloudDatabaseResult Update(const std::string& path, const Json& updates) {
        Outcome outcome;
        database.Update(path, updates.dump(), [&](const CloudDatabaseResult& r) { outcome = {true, r}; });
        return Await(outcome);
    }
    CloudDatabaseResult Remove(const std::string& path) {
        Outcome outcome;
        database.Remove(path, [&](const CloudDatabaseResult& r) { outcome = {true, r}; });
        return Await(outcome);
    }
    // Another device of the same user writes through its own client.
    void PatchFromElsewhere(const std::string& path, const Json& updates) {
        HttpClient otherClient;
        RestCloudDatabaseService other(otherClient, server.Url("/db"));
        other.SetAuthToken(user.idToken);
        bool isDone = false;
        other.Update(path, updates.dump(), [&](const CloudDatabaseResult& r) {
            EXPECT_TRUE(r.IsCompleted()) << r.error;
            isDone = true;
        });
        auto deadline = Clock::now() + 5s;
        while (!isDone && Clock::now() < deadline) {
            otherClient.DeliverCompletions();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(isDone);
    }

    // Declared first: streams of the server wait on the backend.
    LocalCloudBackend backend;
    LocalTestServer server;
    HttpClient client;
    RestCloudDatabaseService database{client, server.Url("/db")};
    Testing::LocalCloudUser user;
};

TEST_F(RestCloudDatabase, MultiPathUpdateLandsEachPathAndANullDeletes) {
    CloudDatabaseResult written = Update(Node(), {{"o", 1}, {"e/c", 25}, {"e/ra", 1}, {"dr", "3-100"}});
    ASSERT_TRUE(written.IsCompleted()) << written.error;
    EXPECT_EQ(Json::parse(written.json), (Json{{"o", 1}, {"e/c", 25}, {"e/ra", 1}, {"dr", "3-100"}}));
    EXPECT_EQ(backend.ValueAt(Node()),
              (Json{{"o", 1}, {"e", {{"c", 25}, {"ra", 1}}}, {"dr", "3-100"}}));

    ASSERT_TRUE(Update(Node(), {{"e/ra", nullptr}, {"e/c", 30}}).IsCompleted());
    EXPECT_EQ(backend.ValueAt(Node("e")), (Json{{"c", 30}}));
    ASSERT_TRUE(Update(Node("e"), {{"c", nullptr}}).IsCompleted());
    EXPECT_TRUE(backend.ValueAt(Node("e")).is_null()) << "an emptied node goes with its last child";
}

TEST_F(RestCloudDatabase, ReadGivesTheNodeOrNullAndRemoveEmptiesIt) {
    ASSERT_TRUE(Update(Node(), {{"o", 1}, {"e/c", 7}}).IsCompleted());
    CloudDatabaseResult node = Read(Node());
    ASSERT_TRUE(node.IsCompleted()) << node.error;
    EXPECT_EQ(Json::parse(node.json), (Json{{"o", 1}, {"e", {{"c", 7}}}}));
    EXPECT_EQ(Read(Node("e/c")).json, "7");
    CloudDatabaseResult missing = Read(Node("nothing/here"));
    EXPECT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.json, "null");

    CloudDatabaseResult removed = Remove(Node());
    ASSERT_TRUE(removed.IsCompleted()) << removed.error;
    EXPECT_EQ(removed.json, "null");
    EXPECT_EQ(Read(Node()).json, "null");
}

TEST_F(RestCloudDatabase, CompletionsNeverRunInsideTheCall) {
    bool isDone = false;
    database.Read(Node(), [&](const CloudDatabaseResult&) { isDone = true; });
    database.Read("bad..path", [&](const CloudDatabaseResult&) { isDone = true; });
    EXPECT_FALSE(isDone);
}

TEST_F(RestCloudDatabase, AWrongTokenFaultsAndNoTextCarriesIt) {
    const std::string wrongToken = "WRONG-TOKEN-abc123";
    Testing::LogCapture log;
    database.SetAuthToken(wrongToken);
    CloudDatabaseResult read = Read(Node());
    EXPECT_FALSE(read.IsCompleted());
    EXPECT_NE(read.error.find("401"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
    int id = database.AddValueListener(Node("e/c"), [](const auto&) {});
    PumpFor(300ms);
    database.RemoveValueListener(id);
    for (const std::string& text : log.Messages()) {
        EXPECT_EQ(text.find(wrongToken), std::string::npos) << text;
        EXPECT_EQ(text.find("auth="), std::string::npos) << text;
    }
    EXPECT_EQ(read.error.find(wrongToken), std::string::npos);
    EXPECT_TRUE(log.Contains("database request faulted"));
}

TEST_F(RestCloudDatabase, ARightTokenStaysOffItsLogLinesToo) {
    Testing::LogCapture log;
    server.SetFault(LocalTestServer::Fault::ServerError);
    EXPECT_FALSE(Read(Node()).IsCompleted());
    int id = database.AddValueListener(Node(), [](const auto&) {});
    PumpFor(300ms);
    database.RemoveValueListener(id);
    ASSERT_FALSE(log.Messages().empty());
    for (const std::string& text : log.Messages()) EXPECT_EQ(text.find(user.idToken), std::string::npos) << text;
}

TEST_F(RestCloudDatabase, ARefusedPathMakesNoRequest) {
    const char* const paths[] = {"", "u//x", "u/x/", "/u/x", "u/../x", "u/a.b", "u/a#b", "u/$x", "u/a[0]", "u/a\nb"};
    Testing::LogCapture log;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        CloudDatabaseResult read = Read(path);
        EXPECT_FALSE(read.IsCompleted());
        EXPECT_NE(read.error.find("refused"), std::string::npos) << read.error;
        EXPECT_FALSE(Update(path, {{"c", 1}}).IsCompleted());
        EXPECT_FALSE(Remove(path).IsCompleted());
        EXPECT_EQ(database.AddValueListener(path, [](const auto&) {}), 0);
    }
    // Member paths of an update are paths too, and the updates must be an object.
    EXPECT_FALSE(Update(Node(), {{"e/../c", 1}}).IsCompleted());
    EXPECT_FALSE(Update(Node(), {{"e//c", 1}}).IsCompleted());
    EXPECT_FALSE(Update(Node(), Json::array({1, 2})).IsCompleted());
    EXPECT_EQ(database.ListenerCount(), 0);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(RestCloudDatabase, SegmentsAreEncodedSoTheyCannotAddAQuery) {
    // "?" and "&" are allowed in a segment; sent raw they would start a query of their own.
    ASSERT_TRUE(Update(Node(), {{"a?auth=x&b", 1}}).IsCompleted());
    EXPECT_EQ(backend.ValueAt(Node()), (Json{{"a?auth=x&b", 1}}));
    EXPECT_EQ(Read(Node("a?auth=x&b")).json, "1");
}

TEST(RestCloudDatabaseClosed, AnEmptyRootIsClosedAndAsksNothing) {
    LocalTestServer server;
    HttpClient client;
    RestCloudDatabaseService database(client, "");
    EXPECT_FALSE(database.IsOpen());
    Outcome outcome;
    database.Read("u/x", [&](const CloudDatabaseResult& r) { outcome = {true, r}; });
    EXPECT_EQ(database.AddValueListener("u/x", [](const auto&) {}), 0);
    client.DeliverCompletions();
    ASSERT_TRUE(outcome.isDone);
    EXPECT_FALSE(outcome.result.IsCompleted());
    EXPECT_NE(outcome.result.error.find("not configured"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0);
}

struct FaultCase {
    const char* name;
    LocalTestServer::Fault fault;
    const char* reason;
};

class RestCloudDatabaseFaults : public RestCloudDatabase,
                                public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RestCloudDatabaseFaults, FaultWithTheReasonLoggedWhileFramesRun) {
    const FaultCase& c = GetParam();
    server.SetSlowSeconds(10);
    database.SetTimeouts(500ms, 800ms);
    Testing::LogCapture log;
    server.SetFault(c.fault);
    Outcome outcome;
    database.Read(Node(), [&](const CloudDatabaseResult& r) { outcome = {true, r}; });
    Clock::duration longestFrame{};
    int frames = 0;
    auto deadline = Clock::now() + 5s;
    while (!outcome.isDone && Clock::now() < deadline) {
        auto start = Clock::now();
        client.DeliverCompletions();
        longestFrame = std::max(longestFrame, Clock::now() - start);
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(outcome.isDone);
    EXPECT_EQ(outcome.result.status, CloudDatabaseResult::Status::Faulted);
    EXPECT_NE(outcome.result.error.find(c.reason), std::string::npos) << outcome.result.error;
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, c.reason));
    // A hanging server gets frames running all through its 0.8 s; the others fault at once.
    if (c.fault == LocalTestServer::Fault::Slow) {
        EXPECT_GT(frames, 50);
    }
    EXPECT_LT(longestFrame, 50ms);
    std::printf("%s: %d frames until the fault, the longest %.3f ms\n", c.name, frames,
                std::chrono::duration<double, std::milli>(longestFrame).count());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestCloudDatabaseFaults,
    ::testing::Values(FaultCase{"Down", LocalTestServer::Fault::Down, "failed"},
                      FaultCase{"ServerError", LocalTestServer::Fault::ServerError, "answered 500"},
                      FaultCase{"Slow", LocalTestServer::Fault::Slow, "Timeout"},
                      FaultCase{"Garbage", LocalTestServer::Fault::Garbage, "not JSON"},
                      FaultCase{"DropStream", LocalTestServer::Fault::DropStream, "failed"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Listeners.

class RestCloudDatabaseListener : public RestCloudDatabase {
protected:
    int Listen(const std::string& path) {
        return database.AddValueListener(path, [this](const std::optional<std::string>& value) {
            values.push_back(value.value_or("(none)"));
        });
    }
    bool AwaitValues(size_t count) {
        return Pump([&] { return values.size() >= count; });
    }
    std::vector<std::string> values;
};

TEST_F(RestCloudDatabaseListener, GetsTheValueAtOnceAndAgainAfterAnotherClientsPatch) {
    ASSERT_TRUE(Update(Node(), {{"e/c", 10}}).IsCompleted());
    int id = Listen(Node("e/c"));
    ASSERT_NE(id, 0);
    ASSERT_TRUE(AwaitValues(1));
    EXPECT_EQ(values[0], "10");
    PatchFromElsewhere(Node(), {{"e/c", 11}, {"o", 1}});
    ASSERT_TRUE(AwaitValues(2));
    EXPECT_EQ(values[1], "11");
    PatchFromElsewhere(Node(), {{"e/c", nullptr}});
    ASSERT_TRUE(AwaitValues(3));
    EXPECT_EQ(values[2], "null");
}

TEST_F(RestCloudDatabaseListener, AChangeBelowTheNodeGivesTheWholeNewNode) {
    ASSERT_TRUE(Update(Node(), {{"o", 1}}).IsCompleted());
    Listen(Node());
    ASSERT_TRUE(AwaitValues(1));
    EXPECT_EQ(Json::parse(values[0]), (Json{{"o", 1}}));
    PatchFromElsewhere(Node("e"), {{"c", 5}, {"ra", 1}});  // a put below the listened node
    ASSERT_TRUE(AwaitValues(2));
    EXPECT_EQ(Json::parse(values[1]), (Json{{"o", 1}, {"e", {{"c", 5}, {"ra", 1}}}}));
    PatchFromElsewhere(Node(), {{"e/c", 6}, {"e/ra", nullptr}});  // a patch at the node
    ASSERT_TRUE(AwaitValues(3));
    EXPECT_EQ(Json::parse(values[2]), (Json{{"o", 1}, {"e", {{"c", 6}}}}));
    ASSERT_TRUE(Remove(Node()).IsCompleted());
    ASSERT_TRUE(AwaitValues(4));
    EXPECT_EQ(values[3], "null");
}

TEST_F(RestCloudDatabaseListener, ReconnectsAfterADropAndGetsTheNextValue) {
    Testing::LogCapture log;
    ASSERT_TRUE(Update(Node(), {{"e/c", 1}}).IsCompleted());
    Listen(Node("e/c"));
    ASSERT_TRUE(AwaitValues(1));
    int requestsBefore = server.RequestCount();
    server.DropOpenStreams();
    ASSERT_TRUE(Pump([&] { return server.RequestCount() > requestsBefore && server.OpenStreamCount() == 1; }));
    PumpFor(100ms);
    EXPECT_EQ(values.size(), 1u) << "the same value after reconnecting is no change";
    PatchFromElsewhere(Node(), {{"e/c", 2}});
    ASSERT_TRUE(AwaitValues(2));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "reconnecting in 50 ms"));
}

TEST_F(RestCloudDatabaseListener, TheWaitDoublesToItsLongestAndResetsAfterADeliveringStream) {
    Testing::LogCapture log;
    server.SetFault(LocalTestServer::Fault::ServerError);
    Listen(Node("e/c"));
    ASSERT_TRUE(Pump([&] { return log.MessagesStartingWith("the listener").size() >= 6; }));
    std::vector<std::string> waits;
    for (const std::string& line : log.MessagesStartingWith("the listener")) {
        waits.push_back(line.substr(line.rfind("in ") + 3));
    }
    waits.resize(6);
    EXPECT_EQ(waits, (std::vector<std::string>{"50 ms", "100 ms", "200 ms", "400 ms", "400 ms", "400 ms"}));
    EXPECT_TRUE(values.empty());

    server.SetFault(LocalTestServer::Fault::None);
    ASSERT_TRUE(AwaitValues(1));
    EXPECT_EQ(values[0], "null");
    log.Clear();
    server.DropOpenStreams();
    ASSERT_TRUE(Pump([&] { return !log.MessagesStartingWith("the listener").empty(); }));
    EXPECT_TRUE(log.Contains("reconnecting in 50 ms"));
}

TEST_F(RestCloudDatabaseListener, ARemovedListenerGetsNothingMore) {
    int first = Listen(Node("e/c"));
    int second = Listen(Node("e/c"));
    ASSERT_TRUE(AwaitValues(2));
    database.RemoveValueListener(first);
    PatchFromElsewhere(Node(), {{"e/c", 3}});
    ASSERT_TRUE(AwaitValues(3));
    PumpFor(200ms);
    EXPECT_EQ(values, (std::vector<std::string>{"null", "null", "3"}));
    database.RemoveValueListener(second);
    EXPECT_EQ(database.ListenerCount(), 0);
    PatchFromElsewhere(Node(), {{"e/c", 4}});
    PumpFor(200ms);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(RestCloudDatabaseListener, AListenerMayRemoveItselfFromItsCall) {
    int calls = 0;
    int id = 0;
    id = database.AddValueListener(Node("e/c"), [&](const auto&) {
        ++calls;
        database.RemoveValueListener(id);
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    PatchFromElsewhere(Node(), {{"e/c", 8}});
    PumpFor(200ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(database.ListenerCount(), 0);
}

TEST_F(RestCloudDatabaseListener, ARevokedTokenEndsTheStreamAndTheListenerStays) {
    Testing::LogCapture log;
    Listen(Node("e/c"));
    ASSERT_TRUE(AwaitValues(1));
    Platform::LocalCloudRequest deletion;
    deletion.method = "POST";
    deletion.path = "/cloud/delete";
    deletion.body = Json{{"idToken", user.idToken}}.dump();
    ASSERT_EQ(backend.Handle(deletion).response.status, 200);
    ASSERT_TRUE(Pump([&] { return log.Contains("the token was revoked"); }));
    ASSERT_TRUE(Pump([&] { return log.Contains("answered 401"); }));
    EXPECT_EQ(database.ListenerCount(), 1);
}

TEST_F(RestCloudDatabaseListener, ANewTokenReconnectsAtOnce) {
    database.SetReconnectDelays(30s, 60s);
    database.SetAuthToken("not-a-token");
    Listen(Node("e/c"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount() == 1 && client.PendingCount() == 0; }));
    database.SetAuthToken(user.idToken);
    ASSERT_TRUE(AwaitValues(1));
    EXPECT_EQ(values[0], "null");
}

// A stream written by hand, to show how the listener reads each kind of event, whatever the
// pieces the text arrives in.
class ScriptedStream {
public:
    explicit ScriptedStream(std::vector<std::string> script) : texts(std::move(script)) {}
    LocalTestServer::Stream Open() {
        LocalTestServer::Stream stream;
        stream.head.contentType = "text/event-stream";
        stream.next = [this]() -> std::optional<std::string> {
            std::unique_lock lock(mutex);
            if (sent < texts.size()) {
                lock.unlock();
                std::this_thread::sleep_for(20ms);  // each text its own piece
                return texts[sent++];
            }
            wake.wait(lock, [this] { return isCancelled; });
            return std::nullopt;
        };
        stream.cancel = [this] {
            std::lock_guard lock(mutex);
            isCancelled = true;
            wake.notify_all();
        };
        return stream;
    }

private:
    std::vector<std::string> texts;
    size_t sent = 0;
    std::mutex mutex;
    std::condition_variable wake;
    bool isCancelled = false;
};

TEST(RestCloudDatabaseEvents, PutsAndPatchesBuildTheNodeAndCancelReconnects) {
    ScriptedStream script({
        "event: put\r\ndata: {\"path\": \"/\", \"da",  // cut mid-line, with CRLF endings
        "ta\": {\"a\": 1}}\r\n\r\n",
        ": a comment line\n\nevent: keep-alive\ndata: null\n\n",
        "event: patch\ndata: {\"path\": \"/b\", \"data\": {\"c\": 2, \"d/e\": 3}}\n\n",
        "event: put\ndata: {\"path\": \"/a\", \"data\": null}\n\n",
        "event: put\ndata: not json\n\n",
        "event: patch\ndata: {\"path\": \"/b\", \"data\": {\"c\": null, \"d\": null}}\n\n",
        "event: cancel\ndata: null\n\nevent: put\ndata: {\"path\": \"/\", \"data\": 9}\n\n",
    });
    LocalTestServer server;
    server.AddStreamRoute("GET", "/raw/u/x.json", [&](const LocalTestServer::Request&) { return script.Open(); });
    HttpClient client;
    RestCloudDatabaseService database(client, server.Url("/raw"));
    database.SetReconnectDelays(10s, 10s);
    Testing::LogCapture log;
    std::vector<std::string> values;
    database.AddValueListener("u/x", [&](const std::optional<std::string>& value) { values.push_back(*value); });
    auto deadline = Clock::now() + 5s;
    while (!log.Contains("the server cancelled it") && Clock::now() < deadline) {
        client.DeliverCompletions();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(log.Contains("the server cancelled it"));
    EXPECT_EQ(values, (std::vector<std::string>{R"({"a":1})", R"({"a":1,"b":{"c":2,"d":{"e":3}}})",
                                                R"({"b":{"c":2,"d":{"e":3}}})", "null"}));
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "is not {path, data}; ignored"));
    EXPECT_TRUE(log.Contains("reconnecting in 10000 ms"));
    database.RemoveValueListener(1);
}

TEST_F(RestCloudDatabaseListener, TheServiceGoesWithListenersOpen) {
    int calls = 0;
    {
        HttpClient ownClient;
        RestCloudDatabaseService own(ownClient, server.Url("/db"));
        own.SetAuthToken(user.idToken);
        own.AddValueListener(Node("e/c"), [&](const auto&) { ++calls; });
        auto deadline = Clock::now() + 5s;
        while (calls == 0 && Clock::now() < deadline) {
            ownClient.DeliverCompletions();
            std::this_thread::sleep_for(2ms);
        }
    }
    EXPECT_EQ(calls, 1);
}

}  // namespace
