/*
 * Drives the local cloud dev server over real HTTP on loopback and checks its sign-in, database,
 * remote config and analytics paths. The fixture loads a LocalCloudBackend from a data file, puts
 * a CloudDevServer on top of it and sends requests through one HttpClient that must be pumped for
 * answers to arrive. A player id and secret buy a one-time code, the code buys a user id and
 * token, and the token opens that user's database node. The remaining tests load bad files and run
 * the command, in process and as a forked child.
 */
#include "app/cloud/cloud_dev_server.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/local/local_cloud_backend.h"
#include "platform/services/net/http_client.h"
#include "platform/services/net/rest_cloud_database_service.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;
using Platform::LocalCloudBackend;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// The dev server in-process on a free port, over a data file of its own.
class CloudDevServerTest : public ::testing::Test {
protected:
    // Loads the data file before the server gets the backend, and asks for port 0, so the system
    // picks a free one. A restart may land on another port, so URLs have to be built after this
    // call.
    void StartServer() {
        backend = std::make_unique<LocalCloudBackend>(dataFile);
        loaded = backend->Load();
        ASSERT_TRUE(loaded.isLoaded) << loaded.error;
        server = std::make_unique<App::CloudDevServer>(*backend, requestLog);
        port = server->Start(0);
        ASSERT_GT(port, 0);
    }
    // The server goes first because it works on the backend. A test may stop the server itself;
    // the second call from TearDown then resets empty pointers, which does nothing.
    void StopServer() {
        server.reset();
        backend.reset();
    }
    void SetUp() override { StartServer(); }
    void TearDown() override { StopServer(); }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Makes a blocking call out of the asynchronous client: the callback fills answer while the
    // loop pumps completions. A null body sends neither a body nor a Content-Type. With no answer
    // in time the test is marked failed and gets a default response, so it runs on.
    HttpResponse Call(const std::string& method, const std::string& path, const Json& body = nullptr,
                      std::vector<std::pair<std::string, std::string>> headers = {}) {
        HttpRequest request;
        request.method = method;
        request.url = Url(path);
        request.headers = std::move(headers);
        if (!body.is_null()) {
            request.body = body.dump();
            request.headers.emplace_back("Content-Type", "application/json");
        }
        request.connectTimeout = 500ms;
        request.totalTimeout = 3s;
        std::optional<HttpResponse> answer;
        client.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        // Longer than the 3 s total timeout, so a request that times out can still report back
        // before the loop gives up.
        auto deadline = Clock::now() + 5s;
        while (!answer && Clock::now() < deadline) {
            client.DeliverCompletions();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(answer.has_value()) << method << " " << path;
        return answer.value_or(HttpResponse{});
    }
    static Json BodyOf(const HttpResponse& response) {
        // With exceptions off, text that is not JSON gives a discarded value instead of a throw.
        return Json::parse(response.body, nullptr, false);
    }
    std::string SignIn(const std::string& playerId, const std::string& secret) {
        HttpResponse answer = Call("POST", "/games/signin", {{"playerId", playerId}, {"playerSecret", secret}});
        return answer.status == 200 ? BodyOf(answer).value("serverAuthCode", "") : "";
    }
    // (userId, idToken) of the example player.
    std::pair<std::string, std::string> SignInExample() {
        std::string code = SignIn(LocalCloudBackend::kExamplePlayerId, LocalCloudBackend::kExamplePlayerSecret);
        Json user = BodyOf(Call("POST", "/cloud/exchange", {{"serverAuthCode", code}}));
        return {user.value("userId", ""), user.value("idToken", "")};
    }

    Testing::TempDir dir;
    // Built from dir, so dir has to stay declared above it. Members are destroyed in reverse
    // order, which also takes the server down before the backend and the log it uses.
    std::string dataFile = dir.File("cloud.json");
    std::ostringstream requestLog;
    std::unique_ptr<LocalCloudBackend> backend;
    LocalCloudBackend::LoadResult loaded;
    std::unique_ptr<App::CloudDevServer> server;
    int port = 0;
    HttpClient client;
};

TEST_F(CloudDevServerTest, AMissingFileStartsWithTheExamplePlayerAndIsWritten) {
    EXPECT_TRUE(loaded.isNew);
    Json saved = Json::parse(Testing::ReadFile(dataFile), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved["players"].contains(LocalCloudBackend::kExamplePlayerId));
}

TEST_F(CloudDevServerTest, SignInChecksEachPlayersSecret) {
    // A second player makes it possible to try one player's valid secret with the other's id, as
    // the third row does.
    backend->AddPlayer("p2", "other-secret");
    struct Case {
        const char* playerId;
        const char* secret;
        int status;
    };
    const Case cases[] = {
        {LocalCloudBackend::kExamplePlayerId, LocalCloudBackend::kExamplePlayerSecret, 200},
        {"p2", "other-secret", 200},
        {"p2", LocalCloudBackend::kExamplePlayerSecret, 401},
        {LocalCloudBackend::kExamplePlayerId, "", 401},
        {"nobody", "other-secret", 401},
        {"", "", 401},
    };
    for (const Case& c : cases) {
        HttpResponse answer = Call("POST", "/games/signin", {{"playerId", c.playerId}, {"playerSecret", c.secret}});
        EXPECT_EQ(answer.status, c.status) << c.playerId << " / " << c.secret;
        if (c.status == 401) {
            EXPECT_TRUE(BodyOf(answer).contains("error"));
        }
    }
    // A body that is valid JSON but no object counts as a failed sign-in, not as a server error.
    EXPECT_EQ(Call("POST", "/games/signin", Json("not an object")).status, 401);
}

TEST_F(CloudDevServerTest, ACodeWorksOnceAndTokensAreFreshRandomValues) {
    std::string code = SignIn(LocalCloudBackend::kExamplePlayerId, LocalCloudBackend::kExamplePlayerSecret);
    ASSERT_FALSE(code.empty());
    HttpResponse first = Call("POST", "/cloud/exchange", {{"serverAuthCode", code}});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(Call("POST", "/cloud/exchange", {{"serverAuthCode", code}}).status, 401);
    EXPECT_EQ(Call("POST", "/cloud/exchange", {{"serverAuthCode", ""}}).status, 401);
    EXPECT_EQ(Call("POST", "/cloud/exchange", {{"serverAuthCode", "made-up"}}).status, 401);

    auto [userId, token] = SignInExample();
    EXPECT_EQ(userId, BodyOf(first)["userId"]) << "the same player is the same user";
    EXPECT_NE(token, BodyOf(first)["idToken"]);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(CloudDevServerTest, ATokenReachesOnlyItsOwnUsersNode) {
    backend->AddPlayer("p2", "s2");
    auto [userId, token] = SignInExample();
    std::string otherCode = SignIn("p2", "s2");
    std::string otherUser = BodyOf(Call("POST", "/cloud/exchange", {{"serverAuthCode", otherCode}}))["userId"];
    std::string auth = "?auth=" + token;
    struct Case {
        std::string method;
        std::string path;
        int status;
    };
    // The token opens its own node and what lies below it. The parent /db/u and the root are
    // refused too, since reading them would hand out other users' nodes.
    const Case cases[] = {
        {"PATCH", "/db/u/" + userId + ".json" + auth, 200},
        {"GET", "/db/u/" + userId + "/e/c.json" + auth, 200},
        {"GET", "/db/u/" + otherUser + ".json" + auth, 401},
        {"PATCH", "/db/u/" + otherUser + ".json" + auth, 401},
        {"DELETE", "/db/u/" + otherUser + ".json" + auth, 401},
        {"GET", "/db/u.json" + auth, 401},
        {"GET", "/db/.json" + auth, 401},
        {"GET", "/db/other/" + userId + ".json" + auth, 401},
        {"GET", "/db/u/" + userId + ".json", 401},
        {"GET", "/db/u/" + userId + ".json?auth=wrong", 401},
    };
    for (const Case& c : cases) {
        // The key e/c is a path, so this PATCH sets c inside e and leaves {"e": {"c": 3}}, as
        // checked at the end. Other methods get a null body, so Call sends none.
        Json body = c.method == "PATCH" ? Json{{"e/c", 3}} : Json();
        HttpResponse answer = Call(c.method, c.path, body);
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
        if (c.status == 401) {
            EXPECT_EQ(BodyOf(answer), (Json{{"error", "Permission denied"}}));
        }
    }
    EXPECT_EQ(backend->ValueAt("u/" + userId), (Json{{"e", {{"c", 3}}}}));
    EXPECT_TRUE(backend->ValueAt("u/" + otherUser).is_null());
}

TEST_F(CloudDevServerTest, DeletionEndsTheUserAndItsToken) {
    auto [userId, token] = SignInExample();
    EXPECT_EQ(Call("POST", "/cloud/delete", {{"idToken", token}}).status, 200);
    EXPECT_EQ(Call("GET", "/db/u/" + userId + ".json?auth=" + token).status, 401);
    EXPECT_EQ(Call("POST", "/cloud/delete", {{"idToken", token}}).status, 401);
    // Only the user is gone: the player's secret still works and leads to a new user id.
    auto [newUserId, newToken] = SignInExample();
    EXPECT_NE(newUserId, userId) << "a deleted user does not come back";
}

TEST_F(CloudDevServerTest, RemoteConfigurationAnswersWithAnETagAnd304ForTheSame) {
    backend->SetRemoteConfig({{"rck_a", "1"}});
    HttpResponse first = Call("GET", "/remote-config.json");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(BodyOf(first), (Json{{"rck_a", "1"}}));
    std::string etag = first.headers["etag"];
    ASSERT_FALSE(etag.empty());
    // A tag that still matches saves the body; after the change below the same tag is out of date
    // and brings a full 200.
    EXPECT_EQ(Call("GET", "/remote-config.json", nullptr, {{"If-None-Match", etag}}).status, 304);
    backend->SetRemoteConfig({{"rck_a", "2"}});
    HttpResponse changed = Call("GET", "/remote-config.json", nullptr, {{"If-None-Match", etag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.headers["etag"], etag);
}

TEST_F(CloudDevServerTest, AnalyticsBatchesAreKeptInOrder) {
    Json first = {{"dropped", 0}, {"events", {{{"name", "a"}, {"params", Json::array()}}}}};
    Json second = {{"dropped", 2}, {"events", {{{"name", "b"}, {"params", {"k", "v"}}}}}};
    EXPECT_EQ(Call("POST", "/analytics", first).status, 200);
    EXPECT_EQ(Call("POST", "/analytics", second).status, 200);
    // Events of the wrong type are refused whole, and the check below shows that this batch was
    // not stored.
    EXPECT_EQ(Call("POST", "/analytics", Json{{"events", "no"}}).status, 400);
    EXPECT_EQ(backend->AnalyticsBatches(), Json::array({first, second}));
}

TEST_F(CloudDevServerTest, ListensOnLoopbackOnly) {
    // /proc/net/tcp: local address as hex ip:port; 0100007F is 127.0.0.1.
    std::ifstream table("/proc/net/tcp");
    if (!table) GTEST_SKIP() << "no /proc/net/tcp here";
    char portHex[8];
    // Port 8787, for example, gives ":2253". Colon, four digits and the closing zero take 6 of the
    // 8 bytes, and a port never needs more than four hex digits.
    std::snprintf(portHex, sizeof portHex, ":%04X", port);
    std::string line;
    int listening = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, stateHex;
        fields >> slot >> local >> remote >> stateHex;
        // The last five characters are the colon and the port; 0A is the kernel's code for a
        // listening socket. This passes over the header line and the connections the server has
        // accepted, which share its port.
        if (local.size() < 5 || local.substr(local.size() - 5) != portHex || stateHex != "0A") continue;
        ++listening;
        EXPECT_EQ(local.substr(0, 8), "0100007F") << line;
    }
    EXPECT_EQ(listening, 1);
}

TEST_F(CloudDevServerTest, KeepsEverythingAcrossARestart) {
    auto [userId, token] = SignInExample();
    ASSERT_EQ(Call("PATCH", "/db/u/" + userId + ".json?auth=" + token, {{"e/c", 42}}).status, 200);
    ASSERT_EQ(Call("POST", "/analytics", {{"dropped", 0}, {"events", Json::array()}}).status, 200);
    // This code is left unspent, so it can show below that codes outlive the restart as well as
    // tokens and data.
    std::string code = SignIn(LocalCloudBackend::kExamplePlayerId, LocalCloudBackend::kExamplePlayerSecret);
    StopServer();
    StartServer();
    EXPECT_FALSE(loaded.isNew);
    HttpResponse read = Call("GET", "/db/u/" + userId + "/e/c.json?auth=" + token);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, "42");
    EXPECT_EQ(backend->AnalyticsBatches().size(), 1u);
    EXPECT_EQ(Call("POST", "/cloud/exchange", {{"serverAuthCode", code}}).status, 200);
    EXPECT_FALSE(std::filesystem::exists(dataFile + ".tmp"));
}

TEST_F(CloudDevServerTest, TheRequestLogHasNoTokenOrSecret) {
    auto [userId, token] = SignInExample();
    Call("GET", "/db/u/" + userId + ".json?auth=" + token);
    StopServer();  // a line is written after its answer has gone out
    std::string lines = requestLog.str();
    EXPECT_NE(lines.find("POST /games/signin 200"), std::string::npos) << lines;
    // The logged path ends before the query, which is where the token travels.
    EXPECT_NE(lines.find("GET /db/u/" + userId + ".json 200"), std::string::npos) << lines;
    EXPECT_EQ(lines.find(token), std::string::npos);
    EXPECT_EQ(lines.find(LocalCloudBackend::kExamplePlayerSecret), std::string::npos);
}

TEST_F(CloudDevServerTest, TheDatabaseClientListensThroughIt) {
    auto [userId, token] = SignInExample();
    Platform::RestCloudDatabaseService database(client, Url("/db"));
    database.SetAuthToken(token);
    std::vector<std::string> values;
    // A missing value arrives as the text null, so the optional holds something even then and can
    // be dereferenced.
    database.AddValueListener("u/" + userId + "/e/c",
                              [&](const std::optional<std::string>& value) { values.push_back(*value); });
    // Waits for a total number of values, not for new ones, because Call pumps the same client and
    // may already have delivered the next value.
    auto pumpUntil = [&](size_t count) {
        auto deadline = Clock::now() + 5s;
        while (values.size() < count && Clock::now() < deadline) {
            client.DeliverCompletions();
            std::this_thread::sleep_for(2ms);
        }
        return values.size() >= count;
    };
    // The first snapshot has to be in before the write, or it could already carry the 5 and null
    // would never be seen.
    ASSERT_TRUE(pumpUntil(1));
    ASSERT_EQ(Call("PATCH", "/db/u/" + userId + ".json?auth=" + token, {{"e/c", 5}}).status, 200);
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(values, (std::vector<std::string>{"null", "5"}));
    StopServer();
    EXPECT_NE(requestLog.str().find("GET /db/u/" + userId + "/e/c.json event stream opened"), std::string::npos)
        << requestLog.str();
}

TEST(CloudDevServerFile, ABadFileIsAnErrorNotACrash) {
    Testing::TempDir dir;
    const char* const bodies[] = {
        "{not json",
        "[1, 2]",
        R"({"players": {"p": {"secret": 5}}})",
        R"({"tokens": {"t": 1}})",
        R"({"analytics": {}})",
    };
    for (const char* body : bodies) {
        std::string path = dir.File("bad.json");
        Testing::WriteFile(path, body);
        LocalCloudBackend backend(path);
        LocalCloudBackend::LoadResult result = backend.Load();
        EXPECT_FALSE(result.isLoaded) << body;
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        EXPECT_EQ(Testing::ReadFile(path), body) << "a bad file is left as it was";
    }
}

TEST(CloudDevServerCommand, BadArgumentsSayWhatIsNeeded) {
    // Both options are needed, and 70000 is beyond the largest TCP port, 65535. The last row has
    // both and fails only for --host, which the command does not take, so no other address can be
    // asked for.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port"},
        {"--port", "8787"},
        {"--data", "cloud.json"},
        {"--port", "x", "--data", "cloud.json"},
        {"--port", "70000", "--data", "cloud.json"},
        {"--port", "-1", "--data", "cloud.json"},
        {"--host", "0.0.0.0", "--port", "1", "--data", "cloud.json"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(App::RunCloudDevServer(args, out, err), 2) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("brolt cloud-dev-server: "), std::string::npos);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(CloudDevServerCommand, ABadDataFileExitsWithItsReason) {
    Testing::TempDir dir;
    std::string path = dir.File("bad.json");
    Testing::WriteFile(path, "{oops");
    std::ostringstream out, err;
    // 1 and not 2: the arguments are fine and the file is at fault.
    EXPECT_EQ(App::RunCloudDevServer({"--port", "0", "--data", path}, out, err), 1);
    EXPECT_NE(err.str().find(path + " is not a JSON object"), std::string::npos) << err.str();
}

// Ctrl-C on the real command: a clean stop with the data saved.
TEST(CloudDevServerCommand, StopsCleanlyOnSigint) {
    Testing::TempDir dir;
    std::string output = dir.File("out.txt");
    std::string data = dir.File("cloud.json");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Both streams share one file; the second open appends so that it does not cut off what
        // the first wrote. _exit leaves without running the exit handlers or flushing the buffers
        // copied from the test process.
        if (!freopen(output.c_str(), "w", stdout) || !freopen(output.c_str(), "a", stderr)) _exit(126);
        execl(BROLT_BINARY, BROLT_BINARY, "cloud-dev-server", "--port", "0", "--data", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The signal may go out only once the server says it is listening. One deadline of 10 s covers
    // both that wait and the stop.
    auto deadline = Clock::now() + 10s;
    while (Testing::ReadFile(output).find("listening on") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    std::string started = Testing::ReadFile(output);
    EXPECT_NE(started.find("starting empty with the example player"), std::string::npos) << started;
    kill(pid, SIGINT);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    if (Clock::now() >= deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the server did not stop on SIGINT";
    }
    // A process ended by the signal itself would fail this: the command has to catch SIGINT and
    // return 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Testing::ReadFile(output);
    EXPECT_NE(Testing::ReadFile(output).find("stopped"), std::string::npos);
    EXPECT_TRUE(Json::parse(Testing::ReadFile(data), nullptr, false).is_object());
}

}  // namespace
