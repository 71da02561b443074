#include "platform/services/net/network_remote_config_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/services/net/http_client.h"
#include "platform/store/preference_store.h"
#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Platform::HttpClient;
using Platform::NetworkRemoteConfigService;
using Testing::LocalTestServer;
using Clock = std::chrono::steady_clock;

class RemoteConfigFetch : public ::testing::Test {
protected:
    LocalTestServer server;
    HttpClient client;
    std::unique_ptr<Platform::PreferenceStore> store = Platform::PreferenceStore::OpenInMemory();
    Platform::RemoteConfigFetchResult lastResult;

    NetworkRemoteConfigService Make() {
        NetworkRemoteConfigService service(client, server.Url(LocalTestServer::kRemoteConfigPath),
                                           store.get());
        service.RegisterDefaults({{"Speed", "1"}, {"Title", "Brolt"}});
        // The server's slow answers take 10 s; the fetch gives up long before.
        service.SetTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(400));
        return service;
    }

    // Whether the fetch left new values waiting for Activate, delivered as frames would.
    std::optional<bool> FetchNow(NetworkRemoteConfigService& service) {
        std::optional<bool> result;
        service.Fetch(std::chrono::seconds(0), [&](const Platform::RemoteConfigFetchResult& r) {
            lastResult = r;
            result = r.IsSuccess() && service.HasFetchedValues();
        });
        auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!result && Clock::now() < deadline) {
            client.DeliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }
};

TEST_F(RemoteConfigFetch, FetchedValuesAreActiveOnlyAfterActivate) {
    server.SetRemoteConfig(R"({"Speed":"3","Rows":[1,2]})", "\"v1\"");
    NetworkRemoteConfigService service = Make();
    EXPECT_EQ(service.GetValue("Speed"), "1");
    ASSERT_EQ(FetchNow(service), std::optional<bool>(true));
    // Reads before activation see the earlier values.
    EXPECT_EQ(service.GetValue("Speed"), "1");
    ASSERT_TRUE(service.Activate());
    EXPECT_EQ(service.GetValue("Speed"), "3");
    EXPECT_EQ(service.GetValue("Rows"), "[1,2]");
    EXPECT_EQ(service.GetValue("Title"), "Brolt");
    EXPECT_EQ(service.All().size(), 3u);
    EXPECT_FALSE(service.Activate());
}

TEST_F(RemoteConfigFetch, NotModifiedKeepsTheActiveValues) {
    server.SetRemoteConfig(R"({"Speed":"3"})", "\"v1\"");
    NetworkRemoteConfigService service = Make();
    ASSERT_EQ(FetchNow(service), std::optional<bool>(true));
    service.Activate();
    Testing::LogCapture log("config");
    ASSERT_EQ(FetchNow(service), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("304"));
    EXPECT_FALSE(service.Activate());
    EXPECT_EQ(service.GetValue("Speed"), "3");
}

TEST_F(RemoteConfigFetch, FailuresKeepTheLastGoodValuesAndSayWhat) {
    using Reason = Platform::RemoteConfigFetchResult::Reason;
    struct Case {
        const char* name;
        LocalTestServer::Fault fault;
        const char* logged;
        Reason reason;
    };
    const Case cases[] = {
        {"500", LocalTestServer::Fault::ServerError, "answered 500", Reason::Error},
        {"garbage", LocalTestServer::Fault::Garbage, "not a JSON object", Reason::Invalid},
        {"dropped stream", LocalTestServer::Fault::DropStream, "fetch failed", Reason::Error},
        {"down", LocalTestServer::Fault::Down, "fetch failed", Reason::Error},
        {"slow by 10 s", LocalTestServer::Fault::Slow, "Timeout", Reason::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetFault(LocalTestServer::Fault::None);
        server.SetRemoteConfig(R"({"Speed":"3"})", "");
        NetworkRemoteConfigService service = Make();
        ASSERT_EQ(FetchNow(service), std::optional<bool>(true));
        service.Activate();
        server.SetFault(c.fault);
        Testing::LogCapture log("config");
        ASSERT_EQ(FetchNow(service), std::optional<bool>(false));
        EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, c.logged));
        EXPECT_FALSE(lastResult.IsSuccess());
        EXPECT_EQ(lastResult.reason, c.reason);
        EXPECT_EQ(service.GetValue("Speed"), "3");
    }
}

TEST_F(RemoteConfigFetch, AnOfflineStartUsesTheLastActivatedDocument) {
    server.SetRemoteConfig(R"({"Speed":"4"})", "\"v2\"");
    {
        NetworkRemoteConfigService first = Make();
        ASSERT_EQ(FetchNow(first), std::optional<bool>(true));
        first.Activate();
    }
    server.SetFault(LocalTestServer::Fault::Down);
    NetworkRemoteConfigService second = Make();
    EXPECT_EQ(second.GetValue("Speed"), "4");
    EXPECT_EQ(FetchNow(second), std::optional<bool>(false));
    EXPECT_EQ(second.GetValue("Speed"), "4");
}

TEST_F(RemoteConfigFetch, TheStoredETagMakesTheFirstFetchConditional) {
    server.SetRemoteConfig(R"({"Speed":"4"})", "\"v2\"");
    {
        NetworkRemoteConfigService first = Make();
        ASSERT_EQ(FetchNow(first), std::optional<bool>(true));
        first.Activate();
    }
    NetworkRemoteConfigService second = Make();
    EXPECT_EQ(FetchNow(second), std::optional<bool>(false));
    EXPECT_EQ(second.GetValue("Speed"), "4");
}

TEST(RemoteConfigDocument, OnlyAJsonObjectIsUsable) {
    NetworkRemoteConfigService::Values values;
    EXPECT_TRUE(NetworkRemoteConfigService::ParseDocument(R"({"a":"x","b":2,"c":null})", values));
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values["b"], "2");
    for (const char* bad : {"[1]", "\"x\"", "", "{", "<html>"}) {
        EXPECT_FALSE(NetworkRemoteConfigService::ParseDocument(bad, values)) << bad;
    }
    std::string deep(200, '[');
    EXPECT_FALSE(NetworkRemoteConfigService::ParseDocument("{\"a\":" + deep + "}", values));
}

}  // namespace
