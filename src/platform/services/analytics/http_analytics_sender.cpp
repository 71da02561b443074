/*
 * Turns a batch body into an HTTP POST with a JSON content type and passes the response status
 * back to the uploader. It logs failures but does not retry them; the uploader decides that from
 * the status.
 */
#include "platform/services/analytics/http_analytics_sender.h"

#include "platform/core/log.h"
#include "platform/services/net/http_client.h"

namespace Platform {

// The client is held by reference and must outlive this sender.
HttpAnalyticsSender::HttpAnalyticsSender(HttpClient& httpClient, std::string collectorUrl)
    : client(httpClient), url(std::move(collectorUrl)) {}

void HttpAnalyticsSender::SetTimeouts(std::chrono::milliseconds connect,
                                      std::chrono::milliseconds total) {
    connectTimeout = connect;
    totalTimeout = total;
}

void HttpAnalyticsSender::Send(const std::string& body, std::function<void(int status)> done) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}};
    // The request gets its own copy, since the caller's body may be a temporary that is gone once
    // Send returns.
    request.body = body;
    request.connectTimeout = connectTimeout;
    request.totalTimeout = totalTimeout;
    // Only the redacted form is kept: the address may carry a key in its query.
    std::string shownUrl = RedactUrl(url);
    client.Send(std::move(request),
                [done = std::move(done), shownUrl](const HttpResponse& response) {
                    if (!response.IsAnswered()) {
                        LOG_WARNING("analytics", "batch upload to " + shownUrl + " failed (" +
                                                     response.error + ")");
                    } else if (response.status < 200 || response.status >= 300) {
                        LOG_WARNING("analytics", "batch upload to " + shownUrl + " answered " +
                                                     std::to_string(response.status));
                    }
                    // Runs after failures as well as successes. The uploader sends nothing more
                    // until this call clears its in-flight mark.
                    if (done) done(response.status);
                });
}

}  // namespace Platform
