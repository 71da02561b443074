#include "platform/services/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace Platform {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLongestPoll = 1000ms;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// scheme://[userinfo@]host[:port]/...; the host without brackets.
std::string HostOf(std::string_view url) {
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return {};
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
    std::string_view line(data, size * count);
    auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        (*static_cast<std::map<std::string, std::string>*>(target))[Lower(line.substr(0, colon))] =
            std::string(value);
    } else if (line.rfind("HTTP/", 0) == 0) {
        // A redirect or 100-continue starts a new header block.
        static_cast<std::map<std::string, std::string>*>(target)->clear();
    }
    return size * count;
}

}  // namespace

struct HttpClient::Job {
    HttpRequest request;
    Completion completion;
    HttpResponse response;
    StreamId streamId = 0;
    HttpClient* owner = nullptr;
    // Worker thread only: when a stream last received anything.
    std::chrono::steady_clock::time_point lastActivity;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;

    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

std::string RedactUrl(std::string_view url) {
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    auto schemeEnd = kept.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(kept);
    std::string_view authorityAndPath = kept.substr(schemeEnd + 3);
    auto authorityEnd = authorityAndPath.find('/');
    std::string_view authority = authorityAndPath.substr(0, authorityEnd);
    auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(kept);
    return std::string(kept.substr(0, schemeEnd + 3)) + std::string(authorityAndPath.substr(at + 1));
}

bool IsAllowedUrl(std::string_view url) {
    std::string lower = Lower(url.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) return !HostOf(url).empty();
    if (lower.rfind("http://", 0) != 0) return false;
    std::string host = HostOf(url);
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

HttpClient::HttpClient() {
    // Not run state: curl's process-wide setup, done once and never undone.
    static CurlGlobal global;
    multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex);
        isStopping = true;
    }
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
}

bool HttpClient::Send(HttpRequest request, Completion completion) {
    std::lock_guard lock(mutex);
    ++pending;
    if (!IsAllowedUrl(request.url)) {
        Delivery refused;
        refused.completion = std::move(completion);
        refused.response.error = "refused " + RedactUrl(request.url) +
                                 ": only https, or http to a loopback address, is allowed";
        finished.push_back(std::move(refused));
        return false;
    }
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->completion = std::move(completion);
    queued.push_back(std::move(job));
    curl_multi_wakeup(multi);
    return true;
}

HttpClient::StreamId HttpClient::OpenStream(HttpRequest request, ChunkHandler onChunk,
                                            Completion onEnd) {
    StreamId id = ++lastStreamId;
    streams[id] = StreamHandlers{std::move(onChunk), std::move(onEnd)};
    std::lock_guard lock(mutex);
    ++pending;
    if (!IsAllowedUrl(request.url)) {
        Delivery refused;
        refused.streamId = id;
        refused.response.error = "refused " + RedactUrl(request.url) +
                                 ": only https, or http to a loopback address, is allowed";
        finished.push_back(std::move(refused));
        return id;
    }
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->streamId = id;
    job->owner = this;
    queued.push_back(std::move(job));
    curl_multi_wakeup(multi);
    return id;
}

void HttpClient::CloseStream(StreamId id) {
    if (streams.erase(id) == 0) return;
    std::lock_guard lock(mutex);
    --pending;
    closing.push_back(id);
    curl_multi_wakeup(multi);
}

void HttpClient::DeliverAfter(std::chrono::milliseconds delay, std::function<void()> callback) {
    timers.push_back(Timer{std::chrono::steady_clock::now() + delay, std::move(callback)});
}

int HttpClient::DeliverCompletions() {
    std::deque<Delivery> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(finished);
    }
    int delivered = 0;
    for (Delivery& delivery : ready) {
        if (delivery.streamId == 0) {
            {
                std::lock_guard lock(mutex);
                --pending;
            }
            ++delivered;
            if (delivery.completion) delivery.completion(delivery.response);
            continue;
        }
        // Looked up each time: a handler may close its own stream or another one.
        auto found = streams.find(delivery.streamId);
        if (found == streams.end()) continue;
        ++delivered;
        if (!delivery.isEnd) {
            ChunkHandler onChunk = found->second.onChunk;
            if (onChunk) onChunk(delivery.chunk);
            continue;
        }
        Completion onEnd = std::move(found->second.onEnd);
        streams.erase(found);
        {
            std::lock_guard lock(mutex);
            --pending;
        }
        if (onEnd) onEnd(delivery.response);
    }
    auto now = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> due;
    std::erase_if(timers, [&due, now](Timer& timer) {
        if (timer.due > now) return false;
        due.push_back(std::move(timer.callback));
        return true;
    });
    for (auto& callback : due) {
        ++delivered;
        if (callback) callback();
    }
    return delivered;
}

int HttpClient::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending;
}

size_t HttpClient::OnStreamData(char* data, size_t size, size_t count, void* target) {
    Job& job = *static_cast<Job*>(target);
    job.lastActivity = std::chrono::steady_clock::now();
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        job.response.body.append(data, size * count);
        return size * count;
    }
    Delivery delivery;
    delivery.streamId = job.streamId;
    delivery.isEnd = false;
    delivery.chunk.assign(data, size * count);
    std::lock_guard lock(job.owner->mutex);
    job.owner->finished.push_back(std::move(delivery));
    return size * count;
}

void HttpClient::StartJob(std::unique_ptr<Job> job, std::map<void*, std::unique_ptr<Job>>& running) {
    CURL* easy = curl_easy_init();
    job->easy = easy;
    const HttpRequest& request = job->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (!request.body.empty() || request.method == "POST" || request.method == "PATCH" ||
        request.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    for (const auto& [name, value] : request.headers) {
        job->headerList = curl_slist_append(job->headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    if (job->streamId != 0) {
        // A stream has no end to wait for; silence is what shows it is dead (see Run).
        job->lastActivity = std::chrono::steady_clock::now();
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnStreamData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job->response.body);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect could lead to plain http elsewhere; the allowed-address check covers the
    // first address only, so redirects are not followed.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job->response.headers);
    curl_multi_add_handle(multi, easy);
    running.emplace(easy, std::move(job));
}

void HttpClient::Run() {
    std::map<void*, std::unique_ptr<Job>> running;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (isStopping) break;
            for (StreamId id : closing) {
                std::erase_if(queued, [id](const std::unique_ptr<Job>& job) { return job->streamId == id; });
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if (it->second->streamId != id) continue;
                    curl_multi_remove_handle(multi, it->first);
                    running.erase(it);
                    break;
                }
            }
            closing.clear();
            while (!queued.empty()) {
                std::unique_ptr<Job> job = std::move(queued.front());
                queued.pop_front();
                StartJob(std::move(job), running);
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        std::vector<std::pair<std::unique_ptr<Job>, CURLcode>> done;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            done.emplace_back(std::move(found->second), message->data.result);
            running.erase(found);
        }
        // curl's low-speed limit averages over seconds of history; a stream's silence is
        // timed here instead, to the idle timeout it asked for.
        auto now = std::chrono::steady_clock::now();
        auto nextWake = now + kLongestPoll;
        for (auto it = running.begin(); it != running.end();) {
            Job& job = *it->second;
            if (job.streamId == 0) {
                ++it;
                continue;
            }
            auto idleEnd = job.lastActivity + job.request.idleTimeout;
            if (idleEnd > now) {
                nextWake = std::min(nextWake, idleEnd);
                ++it;
                continue;
            }
            done.emplace_back(std::move(it->second), CURLE_OPERATION_TIMEDOUT);
            it = running.erase(it);
        }
        for (auto& [job, result] : done) {
            curl_multi_remove_handle(multi, job->easy);
            if (result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
                job->response.status = static_cast<int>(status);
            } else {
                job->response.status = 0;
                job->response.body.clear();
                // curl's own texts never carry the address; ours names it without its query.
                job->response.error = job->request.method + " " + RedactUrl(job->request.url) +
                                      " failed: " + curl_easy_strerror(result);
            }
            Delivery delivery;
            delivery.streamId = job->streamId;
            delivery.completion = std::move(job->completion);
            delivery.response = std::move(job->response);
            std::lock_guard lock(mutex);
            finished.push_back(std::move(delivery));
        }
        auto untilWake = std::chrono::ceil<std::chrono::milliseconds>(nextWake - std::chrono::steady_clock::now());
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::clamp(untilWake, 1ms, kLongestPoll).count()), nullptr);
    }
    // Shutting down: in-flight requests are dropped undelivered.
    for (auto& [easy, job] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace Platform
