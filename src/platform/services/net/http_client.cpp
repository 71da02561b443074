/*
 * Runs HTTP requests on one worker thread and hands the results back on whichever thread calls
 * DeliverCompletions. Send checks the address and queues a Job; Run moves queued jobs into curl's
 * multi handle, drives the transfers and puts each outcome in `finished`, from where
 * DeliverCompletions takes it. `mutex` guards the queue, the finished list, the pending count and
 * the stop flag, while the map of running transfers belongs to the worker alone.
 */
#include "platform/services/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace Platform {
namespace {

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
    // User info ends at the last "@", so "localhost@other" yields "other" and does not count as
    // loopback.
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 host contains colons, so it is cut at the bracket and not at the port: "[::1]:80"
    // gives "::1". Without a closing bracket the host is empty, which IsAllowedUrl refuses.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// curl calls this once per chunk and aborts the transfer if the returned count differs from the
// bytes offered.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Receives one header line per call: "Content-Type: text/html" is stored as "content-type" with
// the value "text/html". A repeated name overwrites the earlier value, and the blank line that
// closes a block matches neither branch.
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

// Owns everything curl points into during a transfer: the request body, the header list and the
// response buffers. It stays at one heap address while its unique_ptr moves from the queue to the
// running map, so those pointers remain valid.
struct HttpClient::Job {
    HttpRequest request;
    Completion completion;
    HttpResponse response;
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
    // The whole host must match, so a longer name that merely starts with "localhost" is refused.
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
    // Ends a poll the worker may be waiting in, so the join need not sit out its timeout. The
    // multi handle can go only after the join, since the worker uses it until it exits.
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
}

bool HttpClient::Send(HttpRequest request, Completion completion) {
    std::lock_guard lock(mutex);
    // Counted before the address check because a refused request also produces a completion. False
    // therefore does not mean that the callback stays silent: it still arrives through
    // DeliverCompletions.
    ++pending;
    if (!IsAllowedUrl(request.url)) {
        HttpResponse refused;
        refused.error = "refused " + RedactUrl(request.url) +
                        ": only https, or http to a loopback address, is allowed";
        finished.emplace_back(std::move(completion), std::move(refused));
        return false;
    }
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->completion = std::move(completion);
    queued.push_back(std::move(job));
    curl_multi_wakeup(multi);
    return true;
}

int HttpClient::DeliverCompletions() {
    std::deque<std::pair<Completion, HttpResponse>> ready;
    {
        // The lock covers only the swap, so a completion may call Send without deadlocking. A
        // request refused during such a call lands in the new `finished` list and waits for the
        // next delivery. The whole batch leaves the pending count before its first completion
        // runs.
        std::lock_guard lock(mutex);
        ready.swap(finished);
        pending -= static_cast<int>(ready.size());
    }
    for (auto& [completion, response] : ready) {
        if (completion) completion(response);
    }
    return static_cast<int>(ready.size());
}

int HttpClient::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending;
}

void HttpClient::Run() {
    std::map<CURL*, std::unique_ptr<Job>> running;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (isStopping) break;
            while (!queued.empty()) {
                std::unique_ptr<Job> job = std::move(queued.front());
                queued.pop_front();
                CURL* easy = curl_easy_init();
                job->easy = easy;
                const HttpRequest& request = job->request;
                curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
                // Setting the method name alone would leave curl waiting for a body that a HEAD
                // answer never has.
                if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                if (!request.body.empty() || request.method == "POST" || request.method == "PATCH" ||
                    request.method == "PUT") {
                    // curl keeps this pointer without copying the data, so the body must outlive
                    // the transfer. The explicit size lets it contain zero bytes, and an empty
                    // POST, PUT or PATCH still goes out with a length of 0.
                    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
                    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                     static_cast<curl_off_t>(request.body.size()));
                }
                for (const auto& [name, value] : request.headers) {
                    job->headerList = curl_slist_append(job->headerList, (name + ": " + value).c_str());
                }
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);
                curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                 static_cast<long>(request.connectTimeout.count()));
                curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
                curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
                curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
                // A redirect could lead to plain http elsewhere; the allowed-address check
                // covers the first address only, so redirects are not followed.
                curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
                curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
                // Keeps curl from using signals for timeouts, which is unsuitable when transfers
                // run off the main thread.
                curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job->response.body);
                curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, AppendHeader);
                curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job->response.headers);
                curl_multi_add_handle(multi, easy);
                running.emplace(easy, std::move(job));
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            std::unique_ptr<Job> job = std::move(found->second);
            running.erase(found);
            curl_multi_remove_handle(multi, job->easy);
            // This means only that the exchange completed: a 404 also comes here and is reported
            // by its status, with no error text.
            if (message->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
                job->response.status = static_cast<int>(status);
            } else {
                // A failed transfer has status 0 and no body, so a partly received body is not
                // mistaken for an answer.
                job->response.status = 0;
                job->response.body.clear();
                // curl's own texts never carry the address; ours names it without its query.
                job->response.error = job->request.method + " " + RedactUrl(job->request.url) +
                                      " failed: " + curl_easy_strerror(message->data.result);
            }
            std::lock_guard lock(mutex);
            finished.emplace_back(std::move(job->completion), std::move(job->response));
        }
        // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
        // before this call makes it return at once, so a request queued since the drain above is
        // not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: in-flight requests are dropped undelivered.
    for (auto& [easy, job] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace Platform
