#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/services/net/desktop_game_services_service.h"
#include "platform/services/net/http_client.h"
#include "platform/services/net/http_cloud_auth_service.h"
#include "support/case_name.h"
#include "support/fake_cloud_database.h"
#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Json = nlohmann::json;
using Platform::CloudAuthStatus;
using Platform::DesktopGameServicesService;
using Platform::HttpClient;
using Platform::HttpCloudAuthService;
using Testing::LocalTestServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayerId = "player-1";
constexpr const char* kSecret = "s3cret-Hunter2";

// The sign-in server's three routes: one player, codes that work once, tokens until deleted.
class AuthRoutes {
public:
    void AddTo(LocalTestServer& server) {
        server.AddRoute("POST", "/games/signin", [this](const LocalTestServer::Request& request) {
            const Json body = Json::parse(request.body, nullptr, false);
            std::lock_guard lock(mutex);
            if (!body.is_object() || body.value("playerId", "") != kPlayerId ||
                body.value("playerSecret", "") != kSecret) {
                return Answer(401, R"({"error": "unknown player or wrong secret"})");
            }
            const std::string code = "code-" + std::to_string(++issued);
            codes.insert(code);
            return Answer(200, Json{{"serverAuthCode", code}}.dump());
        });
        server.AddRoute("POST", "/cloud/exchange", [this](const LocalTestServer::Request& request) {
            const Json body = Json::parse(request.body, nullptr, false);
            std::lock_guard lock(mutex);
            const std::string code = body.is_object() ? body.value("serverAuthCode", "") : "";
            if (codes.erase(code) == 0) return Answer(401, R"({"error": "unknown code"})");
            const std::string token = "token-" + std::to_string(++issued);
            tokens.insert(token);
            return Answer(200, Json{{"userId", "user-7"}, {"idToken", token}}.dump());
        });
        server.AddRoute("POST", "/cloud/delete", [this](const LocalTestServer::Request& request) {
            const Json body = Json::parse(request.body, nullptr, false);
            std::lock_guard lock(mutex);
            const std::string token = body.is_object() ? body.value("idToken", "") : "";
            if (tokens.erase(token) == 0) return Answer(401, R"({"error": "unknown token"})");
            return Answer(200, "{}");
        });
    }

    static LocalTestServer::Response Answer(int status, std::string body) {
        LocalTestServer::Response response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }

    std::mutex mutex;
    std::set<std::string> codes;
    std::set<std::string> tokens;
    int issued = 0;
};

class SignInProvidersTest : public testing::Test {
protected:
    /// Delivers completions as frames would until `isDone` holds or 20 s pass.
    template <class Predicate>
    void DeliverUntil(Predicate isDone) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!isDone() && Clock::now() < deadline) {
            client.DeliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    struct SignInResult {
        bool isSuccess = false;
        std::string code;
    };
    SignInResult Authenticate(DesktopGameServicesService& games) {
        std::optional<SignInResult> result;
        games.Authenticate([&](bool isSuccess, const std::string& code) {
            result = SignInResult{isSuccess, code};
        });
        DeliverUntil([&] { return result.has_value(); });
        EXPECT_TRUE(result.has_value()) << "the sign-in never answered";
        return result.value_or(SignInResult{});
    }
    CloudAuthStatus Exchange(HttpCloudAuthService& auth, const std::string& code) {
        std::optional<CloudAuthStatus> result;
        auth.SignInWithServerAuthCode(
            code, [&](CloudAuthStatus status, const std::string&) { result = status; });
        DeliverUntil([&] { return result.has_value(); });
        EXPECT_TRUE(result.has_value()) << "the exchange never answered";
        return result.value_or(CloudAuthStatus::Cancelled);
    }
    DesktopGameServicesService Games(const std::string& secret = kSecret) {
        return DesktopGameServicesService(client, server.Url(""), kPlayerId, secret);
    }
    void ExpectNoSecretLogged() const {
        for (const std::string& line : log.Messages()) {
            EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        }
    }

    SignInProvidersTest() { routes.AddTo(server); }

    Testing::LogCapture log;
    // Before the server, which may still be answering a slow request as it stops.
    AuthRoutes routes;
    LocalTestServer server;
    HttpClient client;
    Testing::FakeCloudDatabase database;
};

TEST_F(SignInProvidersTest, TheRightSecretSignsInAndItsCodeGivesTheCloudUserOnce) {
    DesktopGameServicesService games = Games();
    const SignInResult signIn = Authenticate(games);
    ASSERT_TRUE(signIn.isSuccess);
    EXPECT_TRUE(games.IsAuthenticated());
    EXPECT_FALSE(signIn.code.empty());

    HttpCloudAuthService auth(client, server.Url(""));
    EXPECT_EQ(Exchange(auth, signIn.code), CloudAuthStatus::Completed);
    EXPECT_TRUE(auth.HasCurrentUser());
    EXPECT_EQ(auth.CurrentUserId(), "user-7");
    EXPECT_FALSE(auth.CurrentUserToken().empty());
    EXPECT_EQ(database.authToken, auth.CurrentUserToken()) << "the database sends the token";

    HttpCloudAuthService replay(client, server.Url(""));
    EXPECT_EQ(Exchange(replay, signIn.code), CloudAuthStatus::Faulted) << "a code works once";
    EXPECT_FALSE(replay.HasCurrentUser());

    auth.SignOut();
    EXPECT_FALSE(auth.HasCurrentUser());
    EXPECT_EQ(database.authToken, "");
    ExpectNoSecretLogged();
}

TEST_F(SignInProvidersTest, AWrongSecretStaysSignedOutAndIsNeverLogged) {
    DesktopGameServicesService games = Games("not-the-secret");
    const SignInResult signIn = Authenticate(games);
    EXPECT_FALSE(signIn.isSuccess);
    EXPECT_EQ(signIn.code, "");
    EXPECT_FALSE(games.IsAuthenticated());
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "answered 401"));
    for (const std::string& line : log.Messages()) {
        EXPECT_EQ(line.find("not-the-secret"), std::string::npos) << line;
    }
}

TEST_F(SignInProvidersTest, ARejectedCodeKeepsWhoeverWasSignedIn) {
    DesktopGameServicesService games = Games();
    HttpCloudAuthService auth(client, server.Url(""));
    ASSERT_EQ(Exchange(auth, Authenticate(games).code), CloudAuthStatus::Completed);
    const std::string token = auth.CurrentUserToken();

    EXPECT_EQ(Exchange(auth, ""), CloudAuthStatus::Faulted) << "an empty code is refused";
    EXPECT_EQ(auth.CurrentUserId(), "user-7");
    EXPECT_EQ(database.authToken, token);
}

struct UnconfiguredCase {
    const char* name;
    bool hasAddress;
    std::string playerId;
};

class UnconfiguredSignInTest : public SignInProvidersTest,
                               public testing::WithParamInterface<UnconfiguredCase> {};

TEST_P(UnconfiguredSignInTest, StaysSignedOutQuietly) {
    DesktopGameServicesService games(client, GetParam().hasAddress ? server.Url("") : "",
                                     GetParam().playerId, kSecret);
    std::optional<bool> result;
    games.Authenticate([&](bool isSuccess, const std::string&) { result = isSuccess; });
    EXPECT_EQ(result, false) << "answered at once";
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, UnconfiguredSignInTest,
                         testing::Values(UnconfiguredCase{"NoAddress", false, kPlayerId},
                                         UnconfiguredCase{"NoPlayer", true, ""}),
                         Testing::CaseName());

struct FaultCase {
    const char* name;
    LocalTestServer::Fault fault;
    const char* why;
};

class SignInServerFaultTest : public SignInProvidersTest,
                              public testing::WithParamInterface<FaultCase> {};

TEST_P(SignInServerFaultTest, LeavesAGuestWithAClearLine) {
    server.SetFault(GetParam().fault);
    DesktopGameServicesService games = Games();
    EXPECT_FALSE(Authenticate(games).isSuccess);
    EXPECT_FALSE(games.IsAuthenticated());
    ASSERT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "playing as a guest"));
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, GetParam().why));

    HttpCloudAuthService auth(client, server.Url(""));
    EXPECT_EQ(Exchange(auth, "code-1"), CloudAuthStatus::Faulted);
    EXPECT_FALSE(auth.HasCurrentUser());
    ExpectNoSecretLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SignInServerFaultTest,
    testing::Values(FaultCase{"Down", LocalTestServer::Fault::Down, "game-services sign-in"},
                    FaultCase{"ServerError", LocalTestServer::Fault::ServerError, "answered 500"},
                    FaultCase{"Garbage", LocalTestServer::Fault::Garbage, "no server code"}),
    Testing::CaseName());

class CloudUserDeletionTest : public SignInProvidersTest {
protected:
    struct Deletion {
        std::atomic<bool> isDone{false};
        CloudAuthStatus status = CloudAuthStatus::Cancelled;
        std::thread::id thread;
    };
    /// Waits (20 s at most) for the answer, which comes on another thread.
    static void Await(const Deletion& deletion) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!deletion.isDone.load() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(deletion.isDone.load()) << "the deletion never answered";
    }
    static Platform::CloudAuthService::DeleteDone Into(Deletion& deletion) {
        return [&deletion](CloudAuthStatus status, const std::string&) {
            deletion.status = status;
            deletion.thread = std::this_thread::get_id();
            deletion.isDone.store(true);
        };
    }
};

TEST_F(CloudUserDeletionTest, DeletesTheUserAndAnswersOnItsOwnThread) {
    DesktopGameServicesService games = Games();
    HttpCloudAuthService auth(client, server.Url(""));
    ASSERT_EQ(Exchange(auth, Authenticate(games).code), CloudAuthStatus::Completed);

    Deletion first;
    ASSERT_TRUE(auth.DeleteCurrentUser(Into(first)));
    Await(first);
    EXPECT_EQ(first.status, CloudAuthStatus::Completed);
    EXPECT_NE(first.thread, std::this_thread::get_id());
    EXPECT_TRUE(routes.tokens.empty()) << "the server forgot the token";
    EXPECT_FALSE(auth.HasCurrentUser()) << "the deleted user is signed in no more";
    EXPECT_EQ(auth.CurrentUserId(), "");
}

TEST_F(CloudUserDeletionTest, AnUnknownTokenFaultsAndKeepsTheUser) {
    DesktopGameServicesService games = Games();
    HttpCloudAuthService auth(client, server.Url(""));
    ASSERT_EQ(Exchange(auth, Authenticate(games).code), CloudAuthStatus::Completed);
    {
        std::lock_guard lock(routes.mutex);
        routes.tokens.clear();
    }

    Deletion deletion;
    ASSERT_TRUE(auth.DeleteCurrentUser(Into(deletion)));
    Await(deletion);
    EXPECT_EQ(deletion.status, CloudAuthStatus::Faulted) << "401 on an unknown token";
    EXPECT_EQ(auth.CurrentUserId(), "user-7");
}

TEST_F(CloudUserDeletionTest, WithNobodySignedInNothingIsAsked) {
    HttpCloudAuthService auth(client, server.Url(""));
    Deletion deletion;
    EXPECT_FALSE(auth.DeleteCurrentUser(Into(deletion)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deletion.isDone.load());
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(CloudUserDeletionTest, AServerThatIsDownFaults) {
    DesktopGameServicesService games = Games();
    HttpCloudAuthService auth(client, server.Url(""));
    ASSERT_EQ(Exchange(auth, Authenticate(games).code), CloudAuthStatus::Completed);
    server.SetFault(LocalTestServer::Fault::Down);

    Deletion deletion;
    ASSERT_TRUE(auth.DeleteCurrentUser(Into(deletion)));
    Await(deletion);
    EXPECT_EQ(deletion.status, CloudAuthStatus::Faulted);
}

TEST_F(CloudUserDeletionTest, AnOpenDeletionIsCutShortWhenTheServiceGoes) {
    DesktopGameServicesService games = Games();
    Deletion deletion;
    {
        HttpCloudAuthService auth(client, server.Url(""));
        ASSERT_EQ(Exchange(auth, Authenticate(games).code), CloudAuthStatus::Completed);
        server.SetSlowSeconds(10);
        server.SetFault(LocalTestServer::Fault::Slow);
        ASSERT_TRUE(auth.DeleteCurrentUser(Into(deletion)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(deletion.isDone.load()) << "the thread has ended with the service";
    // An answer waited for would have come as completed, after the server's 10 s.
    EXPECT_EQ(deletion.status, CloudAuthStatus::Cancelled);
}

}  // namespace
