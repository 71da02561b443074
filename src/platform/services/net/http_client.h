#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/engine_system.h"

namespace Platform {

struct HttpResponse {
    /// 0 when no answer came (refused, timed out, unreachable); `error` then says why.
    int status = 0;
    std::string body;
    /// Header names in lower case.
    std::map<std::string, std::string> headers;
    /// Why the request failed, with any query string removed; "" on an answer.
    std::string error;

    bool IsAnswered() const { return status != 0; }
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
};

/// Runs requests on one worker thread (curl's multi interface) and hands the completions back
/// on the thread that calls DeliverCompletions, once per frame. Nothing here waits for the
/// network except the destructor, which aborts whatever is in flight.
class HttpClient final : public EngineSystem {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues `request`. A refused address (not https://, and not http:// to a loopback
    /// host) completes with an error at the next delivery without any request being made.
    /// Returns false when refused.
    bool Send(HttpRequest request, Completion completion);
    /// Runs the completions that have arrived since the last call; returns how many.
    int DeliverCompletions();
    /// Requests queued or in flight, not yet delivered.
    int PendingCount() const;

    /// Completions are handed over before the frame's first fixed step.
    void OnFrameStart() override { DeliverCompletions(); }

private:
    struct Job;
    void Run();

    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Job>> queued;
    std::deque<std::pair<Completion, HttpResponse>> finished;
    int pending = 0;
    bool isStopping = false;
    void* multi = nullptr;
    std::thread worker;
};

/// `url` with its query string and fragment removed, and any user:password@ dropped: the only
/// form of an address that may be logged.
std::string RedactUrl(std::string_view url);
/// True for https://, and for http:// whose host is 127.0.0.1, ::1 or localhost.
bool IsAllowedUrl(std::string_view url);

}  // namespace Platform
