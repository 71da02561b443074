/*
 * Trades a one-time code for a user id and token, and deletes that user on request. Sign-in goes
 * through the caller's HttpClient; its completion stores the id and token and passes the token to
 * the cloud database. Deletion runs a blocking curl request on deleteWorker, which works on copies
 * and two shared atomic flags instead of the service's other members. One flag tells the thread to
 * stop, the other tells the getters that the user is gone. The stored id and token themselves
 * change only on a successful sign-in or on SignOut.
 */
#include "platform/services/net/http_cloud_auth_service.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/cloud_database_service.h"
#include "platform/services/net/desktop_game_services_service.h"
#include "platform/services/net/http_client.h"

namespace Platform {
namespace {

constexpr int kHttpOk = 200;

// curl takes any return value other than the byte count it passed in as a write error and ends the
// transfer, so the full size * count is returned.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// curl calls this repeatedly during a transfer, and a non-zero result aborts it. That is how the
// destructor ends a deletion without waiting for the full timeout.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

/// One POST that blocks its thread until it is answered, times out or `stopping` is set. The
/// same address rule and certificate checks as HttpClient.
HttpResponse BlockingPost(const std::string& url, const std::string& body,
                          std::chrono::milliseconds connectTimeout,
                          std::chrono::milliseconds totalTimeout, std::atomic<bool>& stopping) {
    HttpResponse response;
    if (!IsAllowedUrl(url)) {
        response.error =
            "refused " + RedactUrl(url) + ": only https, or http to a loopback address, is allowed";
        return response;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl keeps this pointer and makes no copy, so `body` has to stay alive and unchanged until
    // curl_easy_perform returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // IsAllowedUrl has checked only the first address. Following a redirect would send the body,
    // which holds the token, to an address that was not checked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would disturb the other threads of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
    // The progress callback is called only while NOPROGRESS is 0; without this line `stopping`
    // would go unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &stopping);
    const CURLcode result = curl_easy_perform(easy);
    // CURLE_OK means only that an answer came, so a 404 or 500 also lands here with its status. On
    // any other result the status stays 0, which IsAnswered reads as no answer.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else {
        response.error = std::string(curl_easy_strerror(result)) + " at " + RedactUrl(url);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return response;
}

std::string WhyNot(const HttpResponse& response) {
    if (!response.IsAnswered()) return response.error;
    return "the server answered " + std::to_string(response.status);
}

// Gives "" for a missing member, a member that is not a string, and a body that is not an object.
// With {"userId": 7}, asking for "userId" gives "".
std::string TextMember(const nlohmann::json& body, const char* name) {
    auto member = body.is_object() ? body.find(name) : body.end();
    if (body.is_object() && member != body.end() && member->is_string()) {
        return member->get<std::string>();
    }
    return "";
}

}  // namespace

// An empty `authUrl` leaves both addresses empty: sign-in then faults at once and
// DeleteCurrentUser returns false.
HttpCloudAuthService::HttpCloudAuthService(HttpClient& httpClient, std::string authUrl)
    : client(httpClient),
      exchangeUrl(authUrl.empty() ? std::string() : JoinUrl(authUrl, "/cloud/exchange")),
      deleteUrl(authUrl.empty() ? std::string() : JoinUrl(authUrl, "/cloud/delete")) {}

HttpCloudAuthService::~HttpCloudAuthService() {
    // The flag has to be set before the join, or the join would last until the server answers or
    // the request times out.
    isStopping->store(true);
    if (deleteWorker.joinable()) deleteWorker.join();
}

void HttpCloudAuthService::SignInWithServerAuthCode(const std::string& serverAuthCode,
                                                    SignInDone done) {
    if (exchangeUrl.empty()) {
        if (done) done(CloudAuthStatus::Faulted, "no sign-in address is configured");
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = exchangeUrl;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = nlohmann::json{{"serverAuthCode", serverAuthCode}}.dump();
    std::weak_ptr<int> alive = lifetime;
    client.Send(
        std::move(request), [this, alive, done = std::move(done)](const HttpResponse& response) {
            if (alive.expired()) return;
            std::string why;
            std::string newUserId;
            std::string newToken;
            if (response.status == kHttpOk) {
                // With exceptions off, malformed text gives a discarded value. That is not an
                // object, so both members read as "" and the sign-in fails below.
                const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
                newUserId = TextMember(body, "userId");
                newToken = TextMember(body, "idToken");
                if (newUserId.empty() || newToken.empty())
                    why = "the answer holds no user and token";
            } else {
                why = WhyNot(response);
            }
            if (!why.empty()) {
                if (done)
                    done(CloudAuthStatus::Faulted,
                         "cloud sign-in at " + RedactUrl(exchangeUrl) + " failed: " + why);
                return;
            }
            userId = std::move(newUserId);
            idToken = std::move(newToken);
            // A fresh flag, not a reset of the old one: a deletion still running for the previous
            // user holds the old flag and so cannot mark the new user as deleted.
            isUserDeleted = std::make_shared<std::atomic<bool>>(false);
            // Done before `done` runs, so a caller that uses the database from there already has
            // the new token in force.
            CloudDatabaseService::Current().SetAuthToken(idToken);
            if (done) done(CloudAuthStatus::Completed, "");
        });
}

// After a deletion the id is still stored and only the flag says the user is gone, so the getters
// below go through this check.
bool HttpCloudAuthService::HasCurrentUser() const {
    return !userId.empty() && !isUserDeleted->load();
}

std::string HttpCloudAuthService::CurrentUserId() const {
    return HasCurrentUser() ? userId : std::string();
}

std::string HttpCloudAuthService::CurrentUserToken() const {
    return HasCurrentUser() ? idToken : std::string();
}

void HttpCloudAuthService::SignOut() {
    // Tests the raw fields, not HasCurrentUser, so signing out after a deletion still clears the
    // token held by the database.
    if (userId.empty() && idToken.empty()) return;
    userId.clear();
    idToken.clear();
    CloudDatabaseService::Current().SetAuthToken("");
}

bool HttpCloudAuthService::DeleteCurrentUser(DeleteDone done) {
    if (!HasCurrentUser() || deleteUrl.empty()) return false;
    // Assigning to a thread that is still joinable ends the program, so even a finished deletion
    // has to be joined first. This blocks the caller while one is still running.
    if (deleteWorker.joinable()) deleteWorker.join();
    const std::string body = nlohmann::json{{"idToken", idToken}}.dump();
    deleteWorker = std::thread([url = deleteUrl, body, connect = deleteConnectTimeout,
                                total = deleteTotalTimeout, stopping = isStopping,
                                deleted = isUserDeleted, done = std::move(done)] {
        const HttpResponse response = BlockingPost(url, body, connect, total, *stopping);
        const bool isDeleted = !stopping->load() && response.status == kHttpOk;
        if (isDeleted) deleted->store(true);
        if (!done) return;
        if (stopping->load()) {
            done(CloudAuthStatus::Cancelled, "");
        } else if (isDeleted) {
            done(CloudAuthStatus::Completed, "");
        } else {
            done(CloudAuthStatus::Faulted, "deleting the cloud user failed: " + WhyNot(response));
        }
    });
    return true;
}

void HttpCloudAuthService::SetDeleteTimeouts(std::chrono::milliseconds connect,
                                             std::chrono::milliseconds total) {
    // Copied into the thread when a deletion starts, so a change applies from the next one.
    deleteConnectTimeout = connect;
    deleteTotalTimeout = total;
}

}  // namespace Platform
