#pragma once

#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/cloud_database_service.h"

namespace Testing {

/// A realtime database in memory. Requests change the tree at once but answer only when the
/// test calls Deliver, as the real one answers at a later frame. Every request is recorded.
/// Installs itself for its lifetime and puts the closed database back when destroyed.
class FakeCloudDatabase final : public Platform::CloudDatabaseService {
public:
    struct Request {
        /// "Read", "Update" or "Remove".
        std::string method;
        std::string path;
        /// The update's JSON object; "" otherwise.
        std::string body;
    };

    FakeCloudDatabase();
    ~FakeCloudDatabase() override;
    FakeCloudDatabase(const FakeCloudDatabase&) = delete;
    FakeCloudDatabase& operator=(const FakeCloudDatabase&) = delete;

    bool IsOpen() const override { return isOpen; }
    void SetAuthToken(std::string token) override { authToken = std::move(token); }
    void Read(std::string_view path, Done done) override;
    void Update(std::string_view path, std::string updatesJson, Done done) override;
    void Remove(std::string_view path, Done done) override;
    ListenerId AddValueListener(std::string_view path, ValueListener listener) override;
    void RemoveValueListener(ListenerId id) override;

    /// Answers requests oldest first, also those made by the answers, up to `most` of them;
    /// listeners hear changes after each. Returns how many were answered.
    int Deliver(int most = 1'000'000);
    /// The value at `path` ("u/ID/e/c"), null when absent.
    nlohmann::json ValueAt(const std::string& path) const;
    /// Sets a value as the server would (another device, a server process): listeners hear it
    /// at the next Deliver.
    void SetOnServer(const std::string& path, const nlohmann::json& value);
    /// The paths with a listener attached.
    std::vector<std::string> ListenedPaths() const;

    bool isOpen = true;
    /// Requests answer Faulted (or Cancelled) without touching the tree.
    std::optional<Platform::CloudDatabaseResult::Status> failWith;
    std::string authToken;
    nlohmann::json root = nlohmann::json::object();
    std::vector<Request> requests;

private:
    void Queue(Done done, Platform::CloudDatabaseResult result);
    /// Fills `result` with the asked-for failure; false when none is asked for.
    bool Fails(Platform::CloudDatabaseResult& result) const;
    void NotifyListeners();
    nlohmann::json& Make(const std::string& path);
    void Erase(const std::string& path);

    std::deque<std::function<void()>> answers;
    std::map<ListenerId, std::pair<std::string, ValueListener>> listeners;
    std::map<ListenerId, std::string> lastHeard;
    ListenerId nextListener = 1;
};

}  // namespace Testing
