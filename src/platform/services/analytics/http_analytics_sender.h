#pragma once

#include <chrono>
#include <string>

#include "platform/services/analytics/analytics_uploader.h"

namespace Platform {

class HttpClient;

/// Posts each batch as JSON to one address through the HttpClient; the completion comes at a
/// frame start, never inside Send. Failures are logged with the address redacted.
class HttpAnalyticsSender final : public AnalyticsBatchSender {
public:
    HttpAnalyticsSender(HttpClient& httpClient, std::string collectorUrl);

    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    void Send(const std::string& body, std::function<void(int status)> done) override;

private:
    HttpClient& client;
    std::string url;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
};

}  // namespace Platform
