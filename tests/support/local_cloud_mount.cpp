#include "support/local_cloud_mount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace Testing {

void MountLocalCloud(LocalTestServer& server, Platform::LocalCloudBackend& backend) {
    auto handler = [&backend](const LocalTestServer::Request& in) {
        Platform::LocalCloudRequest request;
        request.method = in.method;
        request.path = in.path;
        request.query = in.query;
        request.body = in.body;
        for (const auto& [name, value] : in.headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            request.headers[lower] = value;
        }
        Platform::LocalCloudBackend::Answer answer = backend.Handle(request);
        LocalTestServer::Stream stream;
        stream.head.status = answer.response.status;
        stream.head.body = answer.response.body;
        stream.head.contentType = answer.response.contentType;
        stream.head.headers = answer.response.headers;
        if (answer.stream) {
            std::shared_ptr<Platform::LocalCloudStream> events = answer.stream;
            stream.next = [events] { return events->Next(); };
            stream.cancel = [events] { events->Cancel(); };
        }
        return stream;
    };
    for (const char* method : {"GET", "POST", "PATCH", "DELETE"})
        server.AddStreamRoute(method, ".*", handler);
}

LocalCloudUser SignInLocalCloudUser(Platform::LocalCloudBackend& backend,
                                    const std::string& playerId, const std::string& secret) {
    Platform::LocalCloudRequest signIn;
    signIn.method = "POST";
    signIn.path = "/games/signin";
    signIn.body = nlohmann::json{{"playerId", playerId}, {"playerSecret", secret}}.dump();
    auto code = nlohmann::json::parse(backend.Handle(signIn).response.body, nullptr, false);
    Platform::LocalCloudRequest exchange;
    exchange.method = "POST";
    exchange.path = "/cloud/exchange";
    exchange.body = nlohmann::json{{"serverAuthCode", code.value("serverAuthCode", "")}}.dump();
    auto user = nlohmann::json::parse(backend.Handle(exchange).response.body, nullptr, false);
    LocalCloudUser signedIn{user.value("userId", ""), user.value("idToken", "")};
    EXPECT_FALSE(signedIn.idToken.empty()) << "the local cloud did not sign in " << playerId;
    return signedIn;
}

int RequestUserNode(Platform::LocalCloudBackend& backend, const LocalCloudUser& user,
                    const std::string& method, const std::string& body) {
    Platform::LocalCloudRequest request;
    request.method = method;
    request.path =
        std::string(Platform::LocalCloudBackend::kDatabasePath) + "/u/" + user.userId + ".json";
    request.query["auth"] = user.idToken;
    request.body = body;
    return backend.Handle(request).response.status;
}

std::string SignedInCloudConfig(const LocalTestServer& server, const std::string& playerId,
                                const std::string& secret) {
    return nlohmann::json{{"AuthUrl", server.Url("")},
                          {"DatabaseUrl", server.Url(Platform::LocalCloudBackend::kDatabasePath)},
                          {"PlayerId", playerId},
                          {"PlayerSecret", secret}}
        .dump();
}

}  // namespace Testing
