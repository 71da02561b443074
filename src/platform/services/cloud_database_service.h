#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// How one database request ended.
struct CloudDatabaseResult {
    enum class Status { Completed, Faulted, Cancelled };
    Status status = Status::Faulted;
    /// The node's value as JSON on a completed read ("null" for an empty node).
    std::string json;
    /// Why it faulted, with no token or query string in it.
    std::string error;

    bool IsCompleted() const { return status == Status::Completed; }
};

/// The cloud realtime database at one root. Paths are "/"-separated segments below the root
/// ("u/ID", "u/ID/e/c"); a path with an empty segment or one holding ".", "#", "$", "[" or "]"
/// is refused without any request (the completion then reports a fault). Completions and
/// listener calls arrive on the main thread at the start of a frame, never inside the call
/// that asked. Main thread only. The installed provider is not owned; until one is installed
/// the database is closed and every request faults at once.
class CloudDatabaseService {
public:
    using Done = std::function<void(const CloudDatabaseResult&)>;
    /// The node's new value as JSON; nullopt for an event that carries no value.
    using ValueListener = std::function<void(const std::optional<std::string>& valueJson)>;
    using ListenerId = int;

    virtual ~CloudDatabaseService() = default;

    /// Whether a root is configured.
    virtual bool IsOpen() const = 0;
    /// The signed-in user's token, sent with every request; "" sends none. Never logged.
    virtual void SetAuthToken(std::string token) = 0;

    virtual void Read(std::string_view path, Done done) = 0;
    /// One multi-path update below `path`: `updatesJson` is a JSON object whose member names
    /// are paths relative to it ("e/c") and whose values replace those nodes.
    virtual void Update(std::string_view path, std::string updatesJson, Done done) = 0;
    virtual void Remove(std::string_view path, Done done) = 0;
    /// Calls `listener` with the node's value now and after every change, until removed. The
    /// listener stays attached across dropped connections (reconnecting with a growing delay).
    /// Returns 0 when the path is refused.
    virtual ListenerId AddValueListener(std::string_view path, ValueListener listener) = 0;
    virtual void RemoveValueListener(ListenerId id) = 0;

    /// True when `segment` can be one path segment: not empty, none of "/", ".", "#", "$",
    /// "[", "]" and no control character.
    static bool IsValidPathSegment(std::string_view segment);
    /// True when every "/"-separated segment of `path` is valid.
    static bool IsValidPath(std::string_view path);

    static CloudDatabaseService& Current();
    /// Installs `service` (not owned) or, with null, the closed fallback again.
    static void Install(CloudDatabaseService* service);
};

}  // namespace Platform
