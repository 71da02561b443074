#include "platform/services/cloud_database_service.h"

namespace Platform {
namespace {

// With no root configured every request faults at once.
class ClosedCloudDatabaseService final : public CloudDatabaseService {
public:
    bool IsOpen() const override { return false; }
    void SetAuthToken(std::string) override {}
    void Read(std::string_view, Done done) override { Fault(std::move(done)); }
    void Update(std::string_view, std::string, Done done) override { Fault(std::move(done)); }
    void Remove(std::string_view, Done done) override { Fault(std::move(done)); }
    // No listener is registered, so the id 0 refers to nothing and removing it has no effect.
    ListenerId AddValueListener(std::string_view, ValueListener) override { return 0; }
    void RemoveValueListener(ListenerId) override {}

private:
    // The completion runs inside the caller's Read, Update or Remove, before that call returns.
    static void Fault(Done done) {
        if (!done) return;
        CloudDatabaseResult result;
        result.error = "the cloud database is not configured";
        done(result);
    }
};

// Not run state: the boot that installs one removes it at shutdown.
CloudDatabaseService* installedService = nullptr;

}  // namespace

bool CloudDatabaseService::IsValidPathSegment(std::string_view segment) {
    if (segment.empty()) return false;
    for (char c : segment) {
        if (c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool CloudDatabaseService::IsValidPath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty segments fail too, so "a//b", "/a" and "a/" are all invalid. For "a/" the last
        // search starts at the end of the path and yields an empty segment.
        if (!IsValidPathSegment(segment)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

CloudDatabaseService& CloudDatabaseService::Current() {
    // Not run state: it keeps nothing between calls.
    static ClosedCloudDatabaseService closedService;
    if (installedService != nullptr) return *installedService;
    return closedService;
}

void CloudDatabaseService::Install(CloudDatabaseService* service) {
    installedService = service;
}

}  // namespace Platform
