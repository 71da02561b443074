#include "platform/services/local/local_cloud_backend.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/cloud_database_service.h"
#include "platform/services/cloud_tree.h"

namespace Platform {
namespace {

using CloudTree::Normalized;
using CloudTree::SetAt;
using CloudTree::Split;

using Json = nlohmann::json;

constexpr size_t kCodeBytes = 16;
constexpr size_t kTokenBytes = 32;
constexpr size_t kUserIdBytes = 10;
// Far deeper bodies are hostile: writing one back out recurses once per level.
constexpr int kMaxNestingDepth = 64;

// getrandom(2): the kernel's generator, never a seeded one, since these are credentials.
bool RandomHex(size_t bytes, std::string& out) {
    std::vector<unsigned char> buffer(bytes);
    size_t filled = 0;
    while (filled < bytes) {
        ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    out.clear();
    for (unsigned char byte : buffer) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0xf]);
    }
    return true;
}

// Compares every byte, so the time taken does not tell how much of a secret was right.
bool SameSecret(const std::string& a, const std::string& b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ (i < b.size() ? b[i] : 0);
    return difference == 0;
}

Json ParseBody(const std::string& body) {
    bool isTooDeep = false;
    auto limitDepth = [&isTooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxNestingDepth) isTooDeep = true;
        return !isTooDeep;
    };
    Json parsed = Json::parse(body, limitDepth, false);
    return isTooDeep ? Json(Json::value_t::discarded) : parsed;
}

std::string StringMember(const Json& object, const char* name) {
    if (!object.is_object()) return {};
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

LocalCloudResponse JsonAnswer(int status, const Json& body) {
    LocalCloudResponse response;
    response.status = status;
    response.body = body.dump();
    return response;
}

LocalCloudResponse Error(int status, const std::string& message) {
    return JsonAnswer(status, Json{{"error", message}});
}

bool StartsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

std::string EventPath(const std::vector<std::string>& path, size_t from) {
    std::string joined;
    for (size_t i = from; i < path.size(); ++i) joined += "/" + path[i];
    return joined.empty() ? "/" : joined;
}

const Json* FindIn(const Json& root, const std::vector<std::string>& segments) {
    const Json* node = &root;
    for (const std::string& segment : segments) {
        if (!node->is_object()) return nullptr;
        auto found = node->find(segment);
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return node;
}

std::string Fnv1aHex(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

bool IsStringMap(const Json& value) {
    if (!value.is_object()) return false;
    return std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

}  // namespace

struct LocalCloudBackend::Subscription {
    std::vector<std::string> path;
    std::string token;
    std::deque<std::string> events;
    bool isEnded = false;
};

LocalCloudBackend::LocalCloudBackend(std::string file) : dataFile(std::move(file)) {}

LocalCloudBackend::~LocalCloudBackend() {
    Shutdown();
}

void LocalCloudBackend::Clear() {
    players = Json::object();
    users = Json::object();
    tokens = Json::object();
    codes = Json::object();
    database = Json();
    remoteConfig = Json::object();
    analytics = Json::array();
}

LocalCloudBackend::LoadResult LocalCloudBackend::Load() {
    std::lock_guard lock(mutex);
    LoadResult result;
    Clear();
    std::error_code ignored;
    if (dataFile.empty() || !std::filesystem::exists(dataFile, ignored)) {
        players[kExamplePlayerId] = Json{{"secret", kExamplePlayerSecret}};
        result.isNew = true;
        result.isLoaded = Save(result.error);
        return result;
    }
    std::ifstream in(dataFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        result.error = "cannot read " + dataFile + ": " + std::strerror(errno);
        return result;
    }
    Json root = ParseBody(text.str());
    if (!root.is_object()) {
        result.error = dataFile + " is not a JSON object";
        return result;
    }
    auto member = [&root](const char* name, Json fallback) {
        auto found = root.find(name);
        return found != root.end() ? *found : fallback;
    };
    Json readPlayers = member("players", Json::object());
    bool arePlayersGood = readPlayers.is_object() &&
                          std::all_of(readPlayers.begin(), readPlayers.end(), [](const Json& p) {
                              return !StringMember(p, "secret").empty();
                          });
    if (!arePlayersGood) {
        result.error = dataFile + ": \"players\" must map each player id to {\"secret\": \"...\"}";
        return result;
    }
    const char* const maps[] = {"users", "tokens", "codes"};
    for (const char* name : maps) {
        if (!IsStringMap(member(name, Json::object()))) {
            result.error = dataFile + ": \"" + name + "\" must be an object of strings";
            return result;
        }
    }
    if (!member("remoteConfig", Json::object()).is_object() ||
        !member("analytics", Json::array()).is_array()) {
        result.error = dataFile + ": \"remoteConfig\" must be an object and \"analytics\" an array";
        return result;
    }
    players = readPlayers;
    users = member("users", Json::object());
    tokens = member("tokens", Json::object());
    codes = member("codes", Json::object());
    database = Normalized(member("database", Json()));
    remoteConfig = member("remoteConfig", Json::object());
    analytics = member("analytics", Json::array());
    result.isLoaded = true;
    return result;
}

bool LocalCloudBackend::Save(std::string& error) {
    if (dataFile.empty()) return true;
    Json root = {{"players", players},    {"users", users},       {"tokens", tokens},
                 {"codes", codes},        {"database", database}, {"remoteConfig", remoteConfig},
                 {"analytics", analytics}};
    std::string text = root.dump(2) + "\n";
    // A killed server leaves either the old file or the new one, never half of one.
    std::string temporary = dataFile + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<size_t>(count);
    }
    bool isWritten = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!isWritten || std::rename(temporary.c_str(), dataFile.c_str()) != 0) {
        error = "cannot save " + dataFile + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void LocalCloudBackend::Shutdown() {
    std::lock_guard lock(mutex);
    isShutDown = true;
    wake.notify_all();
}

void LocalCloudBackend::AddPlayer(const std::string& playerId, const std::string& secret) {
    std::lock_guard lock(mutex);
    players[playerId] = Json{{"secret", secret}};
    std::string ignored;
    Save(ignored);
}

void LocalCloudBackend::SetRemoteConfig(Json document) {
    std::lock_guard lock(mutex);
    remoteConfig = std::move(document);
    std::string ignored;
    Save(ignored);
}

void LocalCloudBackend::SetKeepAliveInterval(std::chrono::milliseconds interval) {
    std::lock_guard lock(mutex);
    keepAlive = interval;
}

Json LocalCloudBackend::ValueAt(const std::string& path) const {
    std::lock_guard lock(mutex);
    const Json* node = FindIn(database, Split(path));
    return node ? *node : Json();
}

Json LocalCloudBackend::AnalyticsBatches() const {
    std::lock_guard lock(mutex);
    return analytics;
}

std::string LocalCloudBackend::RequestLine(const LocalCloudRequest& request) {
    return request.method + " " + request.path;
}

LocalCloudBackend::Answer LocalCloudBackend::Handle(const LocalCloudRequest& request) {
    const std::string& path = request.path;
    std::string databasePrefix = std::string(kDatabasePath) + "/";
    if (path.rfind(databasePrefix, 0) == 0) return Database(request);
    struct Route {
        const char* method;
        const char* path;
        LocalCloudResponse (LocalCloudBackend::*handler)(const LocalCloudRequest&);
    };
    static constexpr Route kRoutes[] = {
        {"POST", "/games/signin", &LocalCloudBackend::SignIn},
        {"POST", "/cloud/exchange", &LocalCloudBackend::Exchange},
        {"POST", "/cloud/delete", &LocalCloudBackend::DeleteUser},
        {"GET", kRemoteConfigPath, &LocalCloudBackend::RemoteConfig},
        {"POST", kAnalyticsPath, &LocalCloudBackend::Analytics},
    };
    for (const Route& route : kRoutes) {
        if (path != route.path) continue;
        if (request.method != route.method) return {Error(405, "method not allowed"), nullptr};
        return {(this->*route.handler)(request), nullptr};
    }
    return {Error(404, "not found"), nullptr};
}

LocalCloudResponse LocalCloudBackend::SignIn(const LocalCloudRequest& request) {
    Json body = ParseBody(request.body);
    std::string playerId = StringMember(body, "playerId");
    std::string secret = StringMember(body, "playerSecret");
    std::lock_guard lock(mutex);
    auto player = players.find(playerId);
    if (playerId.empty() || player == players.end() ||
        !SameSecret(StringMember(*player, "secret"), secret)) {
        return Error(401, "unknown player or wrong secret");
    }
    std::string code;
    if (!RandomHex(kCodeBytes, code)) return Error(500, "no random source");
    codes[code] = playerId;
    std::string error;
    if (!Save(error)) return Error(500, error);
    return JsonAnswer(200, Json{{"serverAuthCode", code}});
}

LocalCloudResponse LocalCloudBackend::Exchange(const LocalCloudRequest& request) {
    std::string code = StringMember(ParseBody(request.body), "serverAuthCode");
    std::lock_guard lock(mutex);
    auto found = code.empty() ? codes.end() : codes.find(code);
    if (found == codes.end()) return Error(401, "unknown or used code");
    std::string playerId = found->get<std::string>();
    codes.erase(found);
    std::string userId = StringMember(users, playerId.c_str());
    std::string token;
    if ((userId.empty() && !RandomHex(kUserIdBytes, userId)) || !RandomHex(kTokenBytes, token))
        return Error(500, "no random source");
    users[playerId] = userId;
    tokens[token] = userId;
    std::string error;
    if (!Save(error)) return Error(500, error);
    return JsonAnswer(200, Json{{"userId", userId}, {"idToken", token}});
}

LocalCloudResponse LocalCloudBackend::DeleteUser(const LocalCloudRequest& request) {
    std::string token = StringMember(ParseBody(request.body), "idToken");
    std::lock_guard lock(mutex);
    std::string userId = UserOfToken(token);
    if (userId.empty()) return Error(401, "unknown token");
    std::vector<std::string> revoked;
    for (auto it = tokens.begin(); it != tokens.end();) {
        if (it->get<std::string>() == userId) {
            revoked.push_back(it.key());
            it = tokens.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = users.begin(); it != users.end();) {
        it = it->get<std::string>() == userId ? users.erase(it) : std::next(it);
    }
    for (auto& weak : subscriptions) {
        auto subscription = weak.lock();
        if (!subscription ||
            std::find(revoked.begin(), revoked.end(), subscription->token) == revoked.end())
            continue;
        Push(*subscription, "auth_revoked", Json());
        subscription->isEnded = true;
    }
    std::string error;
    if (!Save(error)) return Error(500, error);
    return JsonAnswer(200, Json::object());
}

LocalCloudResponse LocalCloudBackend::RemoteConfig(const LocalCloudRequest& request) {
    std::lock_guard lock(mutex);
    std::string document = remoteConfig.dump();
    std::string etag(1, '"');
    etag += Fnv1aHex(document);
    etag += '"';
    LocalCloudResponse response;
    response.headers["ETag"] = etag;
    auto sent = request.headers.find("if-none-match");
    if (sent != request.headers.end() && sent->second == etag) {
        response.status = 304;
        response.contentType.clear();
        return response;
    }
    response.body = document;
    return response;
}

LocalCloudResponse LocalCloudBackend::Analytics(const LocalCloudRequest& request) {
    Json body = ParseBody(request.body);
    if (!body.is_object() || !body.contains("events") || !body["events"].is_array())
        return Error(400, "expected {\"dropped\": N, \"events\": [...]}");
    Json dropped = body.value("dropped", Json(0));
    if (!dropped.is_number_integer()) return Error(400, "\"dropped\" must be a whole number");
    std::lock_guard lock(mutex);
    analytics.push_back(Json{{"dropped", dropped}, {"events", body["events"]}});
    std::string error;
    if (!Save(error)) return Error(500, error);
    return JsonAnswer(200, Json::object());
}

LocalCloudBackend::Answer LocalCloudBackend::Database(const LocalCloudRequest& request) {
    std::string rest = request.path.substr(std::strlen(kDatabasePath) + 1);
    constexpr std::string_view kSuffix = ".json";
    if (rest.size() < kSuffix.size() ||
        rest.compare(rest.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return {Error(404, "database paths end in .json"), nullptr};
    std::string nodePath = rest.substr(0, rest.size() - kSuffix.size());
    if (!nodePath.empty() && nodePath.back() == '/') nodePath.pop_back();
    if (!nodePath.empty() && !CloudDatabaseService::IsValidPath(nodePath))
        return {Error(400, "invalid path"), nullptr};
    std::vector<std::string> segments = Split(nodePath);
    auto tokenFound = request.query.find("auth");
    std::string token = tokenFound != request.query.end() ? tokenFound->second : std::string();

    std::lock_guard lock(mutex);
    std::string userId = UserOfToken(token);
    bool isOwnNode =
        !userId.empty() && segments.size() >= 2 && segments[0] == "u" && segments[1] == userId;
    if (!isOwnNode) return {Error(401, "Permission denied"), nullptr};

    if (request.method == "GET") {
        const Json* node = FindIn(database, segments);
        Json value = node ? *node : Json();
        auto accept = request.headers.find("accept");
        bool isStream = accept != request.headers.end() &&
                        accept->second.find("text/event-stream") != std::string::npos;
        if (!isStream) return {JsonAnswer(200, value), nullptr};
        if (isShutDown) return {Error(503, "shutting down"), nullptr};
        auto subscription = std::make_shared<Subscription>();
        subscription->path = segments;
        subscription->token = token;
        Push(*subscription, "put", Json{{"path", "/"}, {"data", value}});
        std::erase_if(subscriptions,
                      [](const std::weak_ptr<Subscription>& s) { return s.expired(); });
        subscriptions.push_back(subscription);
        Answer answer;
        answer.response.contentType = "text/event-stream";
        answer.response.headers["Cache-Control"] = "no-cache";
        answer.stream =
            std::shared_ptr<LocalCloudStream>(new LocalCloudStream(*this, subscription));
        return answer;
    }
    std::string error;
    if (request.method == "PATCH") {
        Json updates = ParseBody(request.body);
        if (!updates.is_object())
            return {Error(400, "a PATCH body is an object of path -> value"), nullptr};
        for (const auto& [key, value] : updates.items()) {
            if (!CloudDatabaseService::IsValidPath(key))
                return {Error(400, "invalid path " + key), nullptr};
        }
        for (const auto& [key, value] : updates.items()) {
            std::vector<std::string> target = segments;
            for (std::string& segment : Split(key)) target.push_back(std::move(segment));
            SetAt(database, target, value);
        }
        if (!Save(error)) return {Error(500, error), nullptr};
        NotifyPatch(segments, updates);
        return {JsonAnswer(200, updates), nullptr};
    }
    if (request.method == "DELETE") {
        SetAt(database, segments, Json());
        if (!Save(error)) return {Error(500, error), nullptr};
        NotifyPut(segments);
        return {JsonAnswer(200, Json()), nullptr};
    }
    return {Error(405, "method not allowed"), nullptr};
}

std::string LocalCloudBackend::UserOfToken(const std::string& token) const {
    if (token.empty()) return {};
    return StringMember(tokens, token.c_str());
}

void LocalCloudBackend::Push(Subscription& subscription, const std::string& event,
                             const Json& data) {
    if (subscription.isEnded) return;
    subscription.events.push_back("event: " + event + "\ndata: " + data.dump() + "\n\n");
    wake.notify_all();
}

void LocalCloudBackend::NotifyPut(const std::vector<std::string>& changed) {
    for (auto& weak : subscriptions) {
        auto subscription = weak.lock();
        if (!subscription) continue;
        PutChange(*subscription, changed);
    }
}

void LocalCloudBackend::PutChange(Subscription& subscription,
                                  const std::vector<std::string>& changed) {
    const std::vector<std::string>& listened = subscription.path;
    if (StartsWith(changed, listened)) {
        const Json* node = FindIn(database, changed);
        Push(subscription, "put",
             Json{{"path", EventPath(changed, listened.size())}, {"data", node ? *node : Json()}});
    } else if (StartsWith(listened, changed)) {
        // The listened node lies below the changed one: it is sent whole.
        const Json* node = FindIn(database, listened);
        Push(subscription, "put", Json{{"path", "/"}, {"data", node ? *node : Json()}});
    }
}

void LocalCloudBackend::NotifyPatch(const std::vector<std::string>& at, const Json& updates) {
    for (auto& weak : subscriptions) {
        auto subscription = weak.lock();
        if (!subscription) continue;
        const std::vector<std::string>& listened = subscription->path;
        if (StartsWith(at, listened)) {
            Push(*subscription, "patch",
                 Json{{"path", EventPath(at, listened.size())}, {"data", updates}});
            continue;
        }
        if (!StartsWith(listened, at)) continue;
        // The listened node lies below the patched one: only the members that reach it count.
        for (const auto& [key, value] : updates.items()) {
            std::vector<std::string> changed = at;
            for (std::string& segment : Split(key)) changed.push_back(std::move(segment));
            PutChange(*subscription, changed);
        }
    }
}

LocalCloudStream::LocalCloudStream(LocalCloudBackend& owner,
                                   std::shared_ptr<LocalCloudBackend::Subscription> listened)
    : backend(owner), subscription(std::move(listened)) {}

LocalCloudStream::~LocalCloudStream() {
    Cancel();
}

std::optional<std::string> LocalCloudStream::Next() {
    std::unique_lock lock(backend.mutex);
    auto& events = subscription->events;
    bool hasWork = backend.wake.wait_for(lock, backend.keepAlive, [this, &events] {
        return !events.empty() || subscription->isEnded || backend.isShutDown;
    });
    if (!events.empty() && !backend.isShutDown) {
        std::string text = std::move(events.front());
        events.pop_front();
        return text;
    }
    if (hasWork) return std::nullopt;
    return std::string("event: keep-alive\ndata: null\n\n");
}

void LocalCloudStream::Cancel() {
    std::lock_guard lock(backend.mutex);
    subscription->isEnded = true;
    backend.wake.notify_all();
}

}  // namespace Platform
