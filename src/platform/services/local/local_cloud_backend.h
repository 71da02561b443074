#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// One HTTP request as the local cloud sees it, whatever server carries it.
struct LocalCloudRequest {
    std::string method;
    /// Decoded, without the query.
    std::string path;
    std::map<std::string, std::string> query;
    /// Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct LocalCloudResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
};

class LocalCloudStream;

/// The cloud services of one machine, for playing and testing without an account: the
/// game-services sign-in, the code exchange and user deletion, the realtime database with its
/// event streams, the remote-configuration document and the analytics collector, all at one
/// address (AuthUrl and AnalyticsUrl are the root, DatabaseUrl is root + kDatabasePath,
/// RemoteConfigUrl root + kRemoteConfigPath). Transport-free: a server hands it requests from
/// any thread. With a data file, every change is saved to it before the answer goes out.
class LocalCloudBackend {
public:
    static constexpr const char* kDatabasePath = "/db";
    static constexpr const char* kRemoteConfigPath = "/remote-config.json";
    static constexpr const char* kAnalyticsPath = "/analytics";
    static constexpr const char* kExamplePlayerId = "player-1";
    static constexpr const char* kExamplePlayerSecret = "change-me";

    struct Answer {
        LocalCloudResponse response;
        /// Set for an accepted event stream: `response` is its head, the events come from it.
        std::shared_ptr<LocalCloudStream> stream;
    };
    struct LoadResult {
        bool isLoaded = false;
        /// The file did not exist: the state is empty apart from the example player.
        bool isNew = false;
        std::string error;
    };

    /// `dataFile` "" keeps everything in memory.
    explicit LocalCloudBackend(std::string dataFile = "");
    ~LocalCloudBackend();
    LocalCloudBackend(const LocalCloudBackend&) = delete;
    LocalCloudBackend& operator=(const LocalCloudBackend&) = delete;

    /// Reads the data file. A missing file starts with the example player (and is written);
    /// a file that is not the expected JSON is an error and leaves the state empty.
    LoadResult Load();

    Answer Handle(const LocalCloudRequest& request);
    /// Ends every open stream (their `Next` returns nullopt); later streams are refused.
    void Shutdown();

    /// Adds or replaces a player of the game-services sign-in.
    void AddPlayer(const std::string& playerId, const std::string& secret);
    void SetRemoteConfig(nlohmann::json document);
    /// A stream with nothing to send for this long sends a keep-alive event. 30 s unless set.
    void SetKeepAliveInterval(std::chrono::milliseconds interval);

    /// The database node at `path` ("" for the root), null when empty.
    nlohmann::json ValueAt(const std::string& path) const;
    /// The analytics batches received, oldest first.
    nlohmann::json AnalyticsBatches() const;
    /// "METHOD /path": the request's line with no query, so no token reaches a log.
    static std::string RequestLine(const LocalCloudRequest& request);

private:
    friend class LocalCloudStream;
    struct Subscription;

    LocalCloudResponse SignIn(const LocalCloudRequest& request);
    LocalCloudResponse Exchange(const LocalCloudRequest& request);
    LocalCloudResponse DeleteUser(const LocalCloudRequest& request);
    LocalCloudResponse RemoteConfig(const LocalCloudRequest& request);
    LocalCloudResponse Analytics(const LocalCloudRequest& request);
    Answer Database(const LocalCloudRequest& request);

    // Callers hold `mutex`.
    std::string UserOfToken(const std::string& token) const;
    void NotifyPut(const std::vector<std::string>& changed);
    void NotifyPatch(const std::vector<std::string>& at, const nlohmann::json& updates);
    /// Tells `subscription` about a change at `changed`, when it concerns the listened node.
    void PutChange(Subscription& subscription, const std::vector<std::string>& changed);
    void Push(Subscription& subscription, const std::string& event, const nlohmann::json& data);
    bool Save(std::string& error);
    void Clear();

    std::string dataFile;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool isShutDown = false;
    std::chrono::milliseconds keepAlive{30000};
    nlohmann::json players = nlohmann::json::object();
    nlohmann::json users = nlohmann::json::object();
    nlohmann::json tokens = nlohmann::json::object();
    nlohmann::json codes = nlohmann::json::object();
    nlohmann::json database;
    nlohmann::json remoteConfig = nlohmann::json::object();
    nlohmann::json analytics = nlohmann::json::array();
    std::vector<std::weak_ptr<Subscription>> subscriptions;
};

/// One open event stream of the local cloud's database.
class LocalCloudStream {
public:
    ~LocalCloudStream();
    /// Waits for the next event's text; a keep-alive event after a quiet interval; nullopt
    /// once the stream has ended (cancelled, revoked, cut or the backend shut down).
    std::optional<std::string> Next();
    /// Ends the stream; a waiting Next returns.
    void Cancel();

private:
    friend class LocalCloudBackend;
    LocalCloudStream(LocalCloudBackend& backend,
                     std::shared_ptr<LocalCloudBackend::Subscription> subscription);

    LocalCloudBackend& backend;
    std::shared_ptr<LocalCloudBackend::Subscription> subscription;
};

}  // namespace Platform
