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
    /// Ignored by streams, which may stay open for ever.
    std::chrono::milliseconds totalTimeout{15000};
    /// Streams only: the stream ends when nothing arrives for this long (rounded up to whole
    /// seconds). Longer than a server's keep-alive interval, so a quiet, healthy stream stays.
    std::chrono::milliseconds idleTimeout{45000};
};

/// Runs requests on one worker thread (curl's multi interface) and hands the completions back
/// on the thread that calls DeliverCompletions, once per frame. Nothing here waits for the
/// network except the destructor, which aborts whatever is in flight.
class HttpClient final : public EngineSystem {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    /// Part of a streamed 2xx body, in arrival order.
    using ChunkHandler = std::function<void(std::string_view chunk)>;
    using StreamId = int;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues `request`. A refused address (not https://, and not http:// to a loopback
    /// host) completes with an error at the next delivery without any request being made.
    /// Returns false when refused.
    bool Send(HttpRequest request, Completion completion);
    /// Opens a streamed request (an event stream): each piece of a 2xx body goes to `onChunk`
    /// as it arrives, then `onEnd` gets the status, headers and error (with the whole body of
    /// an answer that is not 2xx). Both run from DeliverCompletions. A refused address ends at
    /// the next delivery without any request. Never returns 0.
    StreamId OpenStream(HttpRequest request, ChunkHandler onChunk, Completion onEnd);
    /// Aborts the stream; nothing more of it is delivered, including what has arrived but not
    /// been delivered yet. Safe from inside the stream's own handlers and for ended streams.
    void CloseStream(StreamId id);
    /// Runs `callback` from the first DeliverCompletions at least `delay` from now (a retry
    /// timer on the same clock as the completions).
    void DeliverAfter(std::chrono::milliseconds delay, std::function<void()> callback);

    /// Runs the completions, stream pieces and due timers that have arrived since the last
    /// call; returns how many.
    int DeliverCompletions();
    /// Requests and streams queued or in flight, not yet delivered, ended or closed.
    int PendingCount() const;

    /// Completions are handed over before the frame's first fixed step.
    void OnFrameStart() override { DeliverCompletions(); }

private:
    struct Job;
    struct Delivery {
        /// 0 for a plain request.
        StreamId streamId = 0;
        bool isEnd = true;
        std::string chunk;
        Completion completion;
        HttpResponse response;
    };
    struct StreamHandlers {
        ChunkHandler onChunk;
        Completion onEnd;
    };
    struct Timer {
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };
    void Run();
    void StartJob(std::unique_ptr<Job> job, std::map<void*, std::unique_ptr<Job>>& running);
    static size_t OnStreamData(char* data, size_t size, size_t count, void* target);

    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Job>> queued;
    std::deque<Delivery> finished;
    std::vector<StreamId> closing;
    int pending = 0;
    // Main thread only.
    std::map<StreamId, StreamHandlers> streams;
    std::vector<Timer> timers;
    StreamId lastStreamId = 0;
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
