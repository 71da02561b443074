#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// An HTTP server on 127.0.0.1 at a free port, for the online services' tests. Routes live in
/// a small table so each service adds its own; faults apply to every route.
class LocalTestServer {
public:
    struct Request {
        std::string method;
        /// Path without the query.
        std::string path;
        std::map<std::string, std::string> query;
        /// Header names as sent.
        std::map<std::string, std::string> headers;
        std::string body;
        /// Regex captures of the route's pattern.
        std::vector<std::string> captures;

        std::string Header(const std::string& name) const;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::map<std::string, std::string> headers;
    };
    using Handler = std::function<Response(const Request&)>;

    enum class Fault {
        None,
        /// Not listening: connections are refused.
        Down,
        /// Every route answers 500.
        ServerError,
        /// Every answer waits SetSlowSeconds first (cut short when the server stops).
        Slow,
        /// 200 with a body that is not JSON.
        Garbage,
        /// Headers and part of the body, then the connection closes.
        DropStream,
    };

    /// Starts listening; the remote-configuration route serves "{}" until SetRemoteConfig.
    LocalTestServer();
    ~LocalTestServer();
    LocalTestServer(const LocalTestServer&) = delete;
    LocalTestServer& operator=(const LocalTestServer&) = delete;

    int Port() const;
    /// http://127.0.0.1:PORT followed by `path`.
    std::string Url(const std::string& path) const;

    /// `pattern` is a regex over the path (cpp-httplib's routing); methods GET, POST, PATCH,
    /// PUT, DELETE.
    void AddRoute(const std::string& method, const std::string& pattern, Handler handler);

    void SetFault(Fault fault);
    void SetSlowSeconds(double seconds);
    /// Requests that reached a handler (or a fault) so far.
    int RequestCount() const;

    /// GET /remote-config.json serves `document` with `etag`; a matching If-None-Match gets 304.
    void SetRemoteConfig(const std::string& document, const std::string& etag);
    static constexpr const char* kRemoteConfigPath = "/remote-config.json";

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Testing
