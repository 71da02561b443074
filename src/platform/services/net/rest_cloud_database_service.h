#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/cloud_database_service.h"
#include "platform/services/net/http_client.h"

namespace Platform {

/// The realtime database over its REST protocol: GET, PATCH (a multi-path update) and DELETE
/// on {root}/{path}.json?auth=TOKEN, and value listeners on event streams of the same address.
/// Reads and writes are tried once; a listener reconnects after a drop or a failure, waiting
/// 1 s, doubling to 60 s, and back to 1 s once a stream has delivered. The token is never
/// logged and never part of an error text (category "cloud-db"). Main thread only.
class RestCloudDatabaseService final : public CloudDatabaseService {
public:
    /// `client` is not owned and must outlive this. An empty `rootUrl` keeps the database
    /// closed.
    RestCloudDatabaseService(HttpClient& client, std::string rootUrl);
    ~RestCloudDatabaseService() override;
    RestCloudDatabaseService(const RestCloudDatabaseService&) = delete;
    RestCloudDatabaseService& operator=(const RestCloudDatabaseService&) = delete;

    bool IsOpen() const override { return !root.empty(); }
    /// Open listeners reconnect at once with the new token.
    void SetAuthToken(std::string token) override;

    void Read(std::string_view path, Done done) override;
    void Update(std::string_view path, std::string updatesJson, Done done) override;
    void Remove(std::string_view path, Done done) override;
    ListenerId AddValueListener(std::string_view path, ValueListener listener) override;
    void RemoveValueListener(ListenerId id) override;

    /// How long a read or write may take to connect and in all; 5 s and 15 s unless set.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    /// A listener's first and longest wait before reconnecting; 1 s and 60 s unless set.
    void SetReconnectDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);
    /// A silent stream counts as dropped after this long; 45 s (the server says something
    /// every 30 s) unless set.
    void SetStreamIdleTimeout(std::chrono::milliseconds timeout);

    /// Listeners attached, connected or waiting to reconnect.
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

private:
    struct Listener;

    std::string AddressOf(std::string_view path) const;
    std::string Shown(std::string text) const;
    void Request(std::string method, std::string_view path, std::string body, Done done);
    void FaultLater(std::string error, Done done);
    void Connect(ListenerId id);
    void OnStreamText(ListenerId id, std::string_view chunk);
    void OnStreamEvent(ListenerId id, Listener& listener, const std::string& event,
                       const std::string& data);
    void OnStreamEnd(ListenerId id, const HttpResponse& response);
    void Reconnect(ListenerId id, const std::string& reason);

    HttpClient& client;
    std::string root;
    std::string authToken;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::chrono::milliseconds firstDelay{1000};
    std::chrono::milliseconds longestDelay{60000};
    std::chrono::milliseconds idleTimeout{45000};
    std::map<ListenerId, std::unique_ptr<Listener>> listeners;
    ListenerId lastListenerId = 0;
    // A completion delivered after this service is gone finds this expired.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
