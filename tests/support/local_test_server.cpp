#include "support/local_test_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {

struct LocalTestServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool isStopping = false;
    Fault fault = Fault::None;
    double slowSeconds = 10.0;
    int requestCount = 0;
    std::string remoteConfig = "{}";
    std::string remoteConfigETag;

    void Listen() {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("the test server cannot bind 127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is a no-op until the accept loop runs, so a quick Down would hang the join.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void StopListening() {
        server.stop();
        if (thread.joinable()) thread.join();
    }

    // Applies the current fault; true when it answered for the route.
    bool ApplyFault(httplib::Response& out) {
        std::unique_lock lock(mutex);
        ++requestCount;
        switch (fault) {
            case Fault::ServerError:
                out.status = 500;
                out.set_content("internal error", "text/plain");
                return true;
            case Fault::Slow: {
                auto until = std::chrono::steady_clock::now() +
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(slowSeconds));
                wake.wait_until(lock, until, [this] { return isStopping; });
                return false;
            }
            case Fault::Garbage:
                out.status = 200;
                out.set_content("<html>not json", "application/json");
                return true;
            case Fault::DropStream:
                out.status = 200;
                out.set_content_provider(
                    1000, "application/json",
                    [](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset > 0) return false;  // closes mid-body
                        sink.write("{\"partial\":", 11);
                        return true;
                    });
                return true;
            case Fault::None:
            case Fault::Down:
                return false;
        }
        return false;
    }
};

std::string LocalTestServer::Request::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    }
    return {};
}

LocalTestServer::LocalTestServer() : state(std::make_unique<State>()) {
    // Short keep-alive so a stopped server does not linger on idle connections.
    state->server.set_keep_alive_timeout(1);
    state->server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    AddRoute("GET", kRemoteConfigPath, [this](const Request& request) {
        std::lock_guard lock(state->mutex);
        Response response;
        if (!state->remoteConfigETag.empty() &&
            request.Header("If-None-Match") == state->remoteConfigETag) {
            response.status = 304;
            response.contentType.clear();
        } else {
            response.body = state->remoteConfig;
        }
        if (!state->remoteConfigETag.empty()) response.headers["ETag"] = state->remoteConfigETag;
        return response;
    });
    state->Listen();
}

LocalTestServer::~LocalTestServer() {
    {
        std::lock_guard lock(state->mutex);
        state->isStopping = true;
    }
    state->wake.notify_all();
    state->StopListening();
}

int LocalTestServer::Port() const {
    return state->port;
}

std::string LocalTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state->port) + path;
}

void LocalTestServer::AddRoute(const std::string& method, const std::string& pattern,
                               Handler handler) {
    auto adapter = [this, handler](const httplib::Request& in, httplib::Response& out) {
        if (state->ApplyFault(out)) return;
        Request request;
        request.method = in.method;
        request.path = in.path;
        for (const auto& [key, value] : in.params) request.query[key] = value;
        for (const auto& [key, value] : in.headers) request.headers[key] = value;
        request.body = in.body;
        for (size_t i = 1; i < in.matches.size(); ++i) request.captures.push_back(in.matches[i]);
        Response response = handler(request);
        out.status = response.status;
        for (const auto& [key, value] : response.headers) out.set_header(key.c_str(), value);
        if (!response.contentType.empty() || !response.body.empty())
            out.set_content(response.body, response.contentType.c_str());
    };
    if (method == "GET") state->server.Get(pattern, adapter);
    else if (method == "POST") state->server.Post(pattern, adapter);
    else if (method == "PATCH") state->server.Patch(pattern, adapter);
    else if (method == "PUT") state->server.Put(pattern, adapter);
    else if (method == "DELETE") state->server.Delete(pattern, adapter);
    else throw std::invalid_argument("the test server has no method " + method);
}

void LocalTestServer::SetFault(Fault fault) {
    Fault previous;
    {
        std::lock_guard lock(state->mutex);
        previous = state->fault;
        state->fault = fault;
    }
    // Down stops listening (the port then refuses); leaving Down listens again on a new port.
    if (fault == Fault::Down && previous != Fault::Down) state->StopListening();
    if (fault != Fault::Down && previous == Fault::Down) {
        state->thread = {};
        state->Listen();
    }
}

void LocalTestServer::SetSlowSeconds(double seconds) {
    std::lock_guard lock(state->mutex);
    state->slowSeconds = seconds;
}

int LocalTestServer::RequestCount() const {
    std::lock_guard lock(state->mutex);
    return state->requestCount;
}

void LocalTestServer::SetRemoteConfig(const std::string& document, const std::string& etag) {
    std::lock_guard lock(state->mutex);
    state->remoteConfig = document;
    state->remoteConfigETag = etag;
}

}  // namespace Testing
