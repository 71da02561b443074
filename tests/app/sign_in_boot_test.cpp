#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/social/social_handler.h"
#include "support/case_name.h"
#include "support/game_app_fixture.h"
#include "support/local_test_server.h"

namespace {

using Json = nlohmann::json;
using Testing::LocalTestServer;

constexpr const char* kSecret = "boot-s3cret";

class SignInBootTest : public Testing::GameAppTest {
protected:
    SignInBootTest() {
        isBootedInSetUp = false;
        server.AddRoute("POST", "/games/signin", [](const LocalTestServer::Request& request) {
            const Json body = Json::parse(request.body, nullptr, false);
            LocalTestServer::Response response;
            if (body.is_object() && body.value("playerSecret", "") == kSecret) {
                response.body = R"({"serverAuthCode": "code-1"})";
            } else {
                response.status = 401;
                response.body = R"({"error": "wrong secret"})";
            }
            return response;
        });
        server.AddRoute("POST", "/cloud/exchange", [](const LocalTestServer::Request& request) {
            LocalTestServer::Response response;
            if (Json::parse(request.body, nullptr, false).value("serverAuthCode", "") == "code-1") {
                response.body = R"({"userId": "user-7", "idToken": "token-1"})";
            } else {
                response.status = 401;
            }
            return response;
        });
    }

    void BootSigningInWith(const std::string& secret) {
        setup.configJson =
            Json{{"AuthUrl", server.Url("")}, {"PlayerId", "player-1"}, {"PlayerSecret", secret}}
                .dump();
        BootApp();
    }
    void ExpectNoSecretLogged(const std::string& secret) const {
        for (const std::string& line : log.Messages()) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

    LocalTestServer server;
};

TEST_F(SignInBootTest, TheConfiguredPlayerIsSignedInToBothLayersWithoutTheGameWaiting) {
    BootSigningInWith(kSecret);
    EXPECT_FALSE(Ondel::CloudAuthHelper::IsLoggedIn()) << "the first frame waits for nothing";

    ASSERT_TRUE(RunRealTimeUntil([] { return Ondel::CloudAuthHelper::IsLoggedIn(); }));
    EXPECT_EQ(Ondel::CloudAuthHelper::UserId(), "user-7");
    EXPECT_TRUE(Ondel::SocialHandler::IsAuthenticated());
    EXPECT_TRUE(Ondel::GameUserProfile::IsLoggedIn());
    ExpectNoSecretLogged(kSecret);
}

struct GuestCase {
    const char* name;
    LocalTestServer::Fault fault;
    std::string secret;
};

class SignInBootFailureTest : public SignInBootTest,
                              public testing::WithParamInterface<GuestCase> {};

TEST_P(SignInBootFailureTest, LeavesAGuestWithAClearLineAndTheGamePlaying) {
    server.SetFault(GetParam().fault);
    BootSigningInWith(GetParam().secret);
    ASSERT_TRUE(RunRealTimeUntil([this] { return log.Contains("playing as a guest"); }));

    RunGameSeconds(1.0);
    EXPECT_FALSE(Ondel::SocialHandler::IsAuthenticated());
    EXPECT_FALSE(Ondel::CloudAuthHelper::IsLoggedIn());
    EXPECT_TRUE(Ondel::GameUserProfile::isGuest);
    EXPECT_FALSE(StateChanges().empty()) << "the game went on to its menu";
    ExpectNoSecretLogged(GetParam().secret);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SignInBootFailureTest,
    testing::Values(GuestCase{"WrongSecret", LocalTestServer::Fault::None, "not-it-at-all"},
                    GuestCase{"Down", LocalTestServer::Fault::Down, kSecret},
                    GuestCase{"ServerError", LocalTestServer::Fault::ServerError, kSecret},
                    GuestCase{"Garbage", LocalTestServer::Fault::Garbage, kSecret}),
    Testing::CaseName());

}  // namespace
