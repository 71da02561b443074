/*
 * Reads, updates and removes nodes of a JSON tree over HTTP, and keeps listeners informed of
 * changes through event streams. One-off calls meet in Request, which checks, sends and reports
 * through `done`. A listener goes through Connect, then OnStreamText cuts the incoming text into
 * events and OnStreamEvent applies them to a local copy of the node. When a stream ends, Reconnect
 * waits and calls Connect again, with growing delays. Callbacks hold a weak `lifetime` pointer,
 * and those for listeners look theirs up by id, so late ones find nothing and stop.
 */
#include "platform/services/net/rest_cloud_database_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/services/cloud_tree.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kCategory = "cloud-db";
// A server's error text is outside input: only so much of it reaches a log line.
constexpr size_t kMaxServerMessage = 200;
// Far deeper answers are hostile: writing one back out recurses once per level.
constexpr int kMaxNestingDepth = 64;

// Gives nullopt for malformed and for too deeply nested text alike. The valid document `null` is a
// value, so callers can tell an empty node from a bad answer.
std::optional<Json> ParseJson(std::string_view text) {
    bool isTooDeep = false;
    auto limitDepth = [&isTooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxNestingDepth) isTooDeep = true;
        return !isTooDeep;
    };
    Json parsed = Json::parse(text.begin(), text.end(), limitDepth, false);
    // A callback that returns false drops parts without making the parse fail, so the depth flag
    // has to be tested besides the discarded state.
    if (isTooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Everything but the unreserved characters, so no segment or token can add a query, a
// fragment or another path to the address.
std::string PercentEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes have to be unsigned: a negative char is not a valid argument for isalnum and would
    // give a negative index into kDigits below.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            // The high four bits come first, then the low four: '/' is 0x2F, so it becomes "%2F".
            encoded.push_back(kDigits[c >> 4]);
            encoded.push_back(kDigits[c & 0xf]);
        }
    }
    return encoded;
}

// The "error" member of an answer's JSON body, cut short; "" when there is none.
std::string ServerMessage(const std::string& body) {
    std::optional<Json> parsed = ParseJson(body);
    if (!parsed || !parsed->is_object()) return {};
    auto found = parsed->find("error");
    if (found == parsed->end() || !found->is_string()) return {};
    return found->get<std::string>().substr(0, kMaxServerMessage);
}

void ReplaceAll(std::string& text, const std::string& secret, std::string_view with) {
    // An empty text is found at every position, so without this test the loop would insert `with`
    // over and over.
    if (secret.empty()) return;
    // The search goes on behind the inserted text. If it started inside, a secret of "*" replaced
    // by "***" would never come to an end.
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + with.size()))
        text.replace(at, secret.size(), with);
}

}  // namespace

// Everything kept for one watched node: its open stream, the event being assembled, the node's
// value and the state of the reconnections. The value and lastDelivered outlive a single stream;
// Connect resets the parts that belong to one.
struct RestCloudDatabaseService::Listener {
    std::string path;
    ValueListener callback;
    // 0 while no stream is open, as between a lost stream and the next attempt.
    HttpClient::StreamId stream = 0;
    // The event being read off the stream.
    std::string unread;
    std::string event;
    std::string data;
    // Tells an event with an empty data line from one with no data line at all.
    bool hasData = false;
    // Set once the current stream has brought a usable value event; Reconnect then starts again
    // from the shortest delay.
    bool hasDeliveredOnStream = false;
    // The node's value as the events have built it.
    Json value;
    bool hasValue = false;
    std::string lastDelivered;
    // The wait before the next reconnection; Reconnect doubles it up to the longest delay.
    std::chrono::milliseconds nextDelay{0};
    // A reconnection timer that fires for an older attempt does nothing.
    int attempt = 0;
};

RestCloudDatabaseService::RestCloudDatabaseService(HttpClient& httpClient, std::string rootUrl)
    : client(httpClient), root(std::move(rootUrl)) {
    while (!root.empty() && root.back() == '/') root.pop_back();
}

RestCloudDatabaseService::~RestCloudDatabaseService() {
    for (auto& [id, listener] : listeners) {
        if (listener->stream != 0) client.CloseStream(listener->stream);
    }
}

void RestCloudDatabaseService::SetAuthToken(std::string token) {
    // Setting the same token again leaves the streams running.
    if (token == authToken) return;
    authToken = std::move(token);
    // A stream opened with the old token would keep its rights or keep failing.
    for (auto& [id, listener] : listeners) {
        if (listener->stream != 0) client.CloseStream(listener->stream);
        listener->stream = 0;
        // Voids a reconnection timer that may still be waiting. It would otherwise call Connect a
        // second time and overwrite the id of the stream opened here, which could then no longer
        // be closed.
        ++listener->attempt;
        Connect(id);
    }
}

void RestCloudDatabaseService::SetTimeouts(std::chrono::milliseconds connect,
                                           std::chrono::milliseconds total) {
    connectTimeout = connect;
    totalTimeout = total;
}

void RestCloudDatabaseService::SetReconnectDelays(std::chrono::milliseconds first,
                                                  std::chrono::milliseconds longest) {
    firstDelay = first;
    // Keeps the cap from falling below the first delay: 5000 and 1000 give a cap of 5000. A
    // listener that already exists takes up the new first delay once a stream of its has
    // delivered.
    longestDelay = std::max(first, longest);
}

void RestCloudDatabaseService::SetStreamIdleTimeout(std::chrono::milliseconds timeout) {
    idleTimeout = timeout;
}

// The segments "a b" and "c" give the root followed by "/a%20b/c.json". The token goes into the
// query, so the result must pass through RedactUrl or Shown before it is logged.
std::string RestCloudDatabaseService::AddressOf(std::string_view path) const {
    std::string address = root;
    for (const std::string& segment : CloudTree::Split(path)) {
        address += '/';
        address += PercentEncode(segment);
    }
    address += ".json";
    if (!authToken.empty()) {
        address += "?auth=";
        address += PercentEncode(authToken);
    }
    return address;
}

std::string RestCloudDatabaseService::Shown(std::string text) const {
    ReplaceAll(text, authToken, "***");
    // Addresses carry the token percent-encoded, so that form is masked besides the plain one.
    // With no token set, both calls do nothing.
    ReplaceAll(text, PercentEncode(authToken), "***");
    return text;
}

void RestCloudDatabaseService::FaultLater(std::string error, Done done) {
    LOG_WARNING(kCategory, error);
    CloudDatabaseResult result;
    result.error = std::move(error);
    std::weak_ptr<int> alive = lifetime;
    // Never inside the call that asked: callers may rely on the call returning first.
    client.DeliverAfter(std::chrono::milliseconds(0), [alive, done = std::move(done), result] {
        if (!alive.expired() && done) done(result);
    });
}

void RestCloudDatabaseService::Read(std::string_view path, Done done) {
    Request("GET", path, "", std::move(done));
}

// The whole update is checked before anything is sent, so one bad member refuses all of it. `path`
// itself is checked in Request.
void RestCloudDatabaseService::Update(std::string_view path, std::string updatesJson, Done done) {
    std::optional<Json> updates = ParseJson(updatesJson);
    if (!updates || !updates->is_object()) {
        FaultLater("refused an update at '" + std::string(path) + "': not a JSON object",
                   std::move(done));
        return;
    }
    // The member names are checked as paths, just like `path`, since a name may lead to a deeper
    // node.
    for (const auto& [key, value] : updates->items()) {
        if (!IsValidPath(key)) {
            FaultLater(
                "refused an update at '" + std::string(path) + "': bad member path '" + key + "'",
                std::move(done));
            return;
        }
    }
    Request("PATCH", path, updates->dump(), std::move(done));
}

void RestCloudDatabaseService::Remove(std::string_view path, Done done) {
    Request("DELETE", path, "", std::move(done));
}

// Checks that the database is configured and the path valid, then sends. Refusals go through
// FaultLater, so `done` never runs inside this call because of them.
void RestCloudDatabaseService::Request(std::string method, std::string_view path, std::string body,
                                       Done done) {
    if (!IsOpen()) {
        FaultLater("the cloud database is not configured", std::move(done));
        return;
    }
    if (!IsValidPath(path)) {
        FaultLater("refused the database path '" + std::string(path) + "'", std::move(done));
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = AddressOf(path);
    request.connectTimeout = connectTimeout;
    request.totalTimeout = totalTimeout;
    request.headers.emplace_back("Accept", "application/json");
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    // RedactUrl removes the query and with it the token, so this text can go into log lines and
    // errors.
    std::string shown = method + " " + RedactUrl(request.url);
    std::weak_ptr<int> alive = lifetime;
    client.Send(std::move(request), [this, alive, shown, done](const HttpResponse& response) {
        if (alive.expired()) return;
        CloudDatabaseResult result;
        std::optional<Json> answer;
        if (!response.IsAnswered()) {
            result.error = Shown(response.error);
        } else if (response.status != 200) {
            result.error = shown + " answered " + std::to_string(response.status);
            std::string message = ServerMessage(response.body);
            if (!message.empty()) result.error += ": " + message;
            // The server's message may repeat the token, so the finished text is masked as a
            // whole.
            result.error = Shown(result.error);
        } else if (!(answer = ParseJson(response.body))) {
            result.error = shown + " answered with a body that is not JSON";
        } else {
            result.status = CloudDatabaseResult::Status::Completed;
            result.json = answer->dump();
        }
        if (result.IsCompleted()) {
            LOG_DEBUG(kCategory, shown + " completed");
        } else {
            LOG_WARNING(kCategory, "database request faulted: " + result.error);
        }
        if (done) done(result);
    });
}

CloudDatabaseService::ListenerId RestCloudDatabaseService::AddValueListener(
    std::string_view path, ValueListener callback) {
    if (!IsOpen()) {
        LOG_WARNING(kCategory, "no listener on '" + std::string(path) +
                                   "': the cloud database is not configured");
        return 0;
    }
    if (!IsValidPath(path)) {
        LOG_WARNING(kCategory,
                    "refused a listener on the database path '" + std::string(path) + "'");
        return 0;
    }
    // Ids count upwards and are not handed out again, so a late callback for a removed listener
    // cannot reach a newer one. 0 stays free to mean refused.
    ListenerId id = ++lastListenerId;
    auto listener = std::make_unique<Listener>();
    listener->path = std::string(path);
    listener->callback = std::move(callback);
    listener->nextDelay = firstDelay;
    // Has to come before Connect, which finds the listener by its id.
    listeners.emplace(id, std::move(listener));
    Connect(id);
    return id;
}

// Does nothing for an unknown id, so removing twice is harmless. A reconnection still waiting
// finds no listener when it fires and stops.
void RestCloudDatabaseService::RemoveValueListener(ListenerId id) {
    auto found = listeners.find(id);
    if (found == listeners.end()) return;
    if (found->second->stream != 0) client.CloseStream(found->second->stream);
    listeners.erase(found);
}

void RestCloudDatabaseService::Connect(ListenerId id) {
    auto found = listeners.find(id);
    if (found == listeners.end()) return;
    Listener& listener = *found->second;
    // Half an event left from the previous stream must not be joined to the start of the new one.
    // The value and lastDelivered are kept, so unchanged content is not reported again.
    listener.unread.clear();
    listener.event.clear();
    listener.data.clear();
    listener.hasData = false;
    listener.hasDeliveredOnStream = false;
    HttpRequest request;
    request.url = AddressOf(listener.path);
    request.connectTimeout = connectTimeout;
    request.idleTimeout = idleTimeout;
    // Asks the server for a lasting stream of events in place of a single JSON answer to the same
    // address.
    request.headers.emplace_back("Accept", "text/event-stream");
    std::weak_ptr<int> alive = lifetime;
    listener.stream = client.OpenStream(
        std::move(request),
        [this, alive, id](std::string_view chunk) {
            if (!alive.expired()) OnStreamText(id, chunk);
        },
        [this, alive, id](const HttpResponse& response) {
            if (!alive.expired()) OnStreamEnd(id, response);
        });
}

void RestCloudDatabaseService::OnStreamText(ListenerId id, std::string_view chunk) {
    auto found = listeners.find(id);
    if (found == listeners.end()) return;
    HttpClient::StreamId stream = found->second->stream;
    // A chunk may end anywhere, so text is collected until a line is complete: "event: pu" waits
    // here until "t\n" arrives.
    found->second->unread.append(chunk);
    for (;;) {
        // A listener removed, or its stream replaced, by the last event's handler stops here.
        found = listeners.find(id);
        if (found == listeners.end() || found->second->stream != stream) return;
        Listener& listener = *found->second;
        size_t end = listener.unread.find('\n');
        if (end == std::string::npos) return;
        std::string line = listener.unread.substr(0, end);
        listener.unread.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            // Moved into locals before the handler runs, since a callback may remove the listener
            // and with it these strings.
            std::string event = std::move(listener.event);
            std::string data = std::move(listener.data);
            bool hasEvent = !event.empty() || listener.hasData;
            listener.event.clear();
            listener.data.clear();
            listener.hasData = false;
            if (hasEvent) OnStreamEvent(id, listener, event, data);
            continue;
        }
        // In the event stream format a line that starts with a colon is a comment.
        if (line.front() == ':') continue;
        // "data: {}" gives the field "data" and the value "{}"; only one leading space is dropped.
        // A line without a colon is a field name with an empty value.
        size_t colon = line.find(':');
        std::string field = line.substr(0, colon);
        std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (field == "event") {
            listener.event = value;
        } else if (field == "data") {
            // Several data lines of one event belong together, joined by line breaks.
            if (listener.hasData) listener.data += "\n";
            listener.data += value;
            listener.hasData = true;
        }
    }
}

void RestCloudDatabaseService::OnStreamEvent(ListenerId id, Listener& listener,
                                             const std::string& event, const std::string& data) {
    if (event == "keep-alive") return;
    if (event == "cancel" || event == "auth_revoked") {
        // Reconnect closes the stream and sets its id to 0, so the loop in OnStreamText stops
        // instead of reading on in the old text.
        Reconnect(id, event == "cancel" ? "the server cancelled it" : "the token was revoked");
        return;
    }
    if (event != "put" && event != "patch") return;
    std::optional<Json> message = ParseJson(data);
    // Looking up a missing "path" adds a null member, which then fails the string test. For "data"
    // only presence counts, because null is a legitimate value there.
    if (!message || !message->is_object() || !(*message)["path"].is_string() ||
        !message->contains("data")) {
        LOG_WARNING(kCategory, "a " + event + " event on '" + listener.path +
                                   "' is not {path, data}; ignored");
        return;
    }
    std::vector<std::string> at = CloudTree::Split((*message)["path"].get<std::string>());
    const Json& value = (*message)["data"];
    if (event == "put") {
        CloudTree::SetAt(listener.value, at, value);
    } else if (!value.is_object()) {
        LOG_WARNING(kCategory,
                    "a patch event on '" + listener.path + "' carries no object; ignored");
        return;
    } else {
        // A patch sets each member on its own and leaves the others alone. At the path "/a",
        // {"b/c": 1, "d": 2} sets a/b/c to 1 and a/d to 2.
        for (const auto& [key, member] : value.items()) {
            std::vector<std::string> target = at;
            for (std::string& segment : CloudTree::Split(key)) target.push_back(std::move(segment));
            CloudTree::SetAt(listener.value, target, member);
        }
    }
    // Set before the comparison below, so a stream that only repeats the known value still counts
    // as working and resets the delay.
    listener.hasDeliveredOnStream = true;
    // As the real client does, a value event means a change: a reconnection that finds the
    // same value says nothing.
    std::string text = listener.value.dump();
    // Comparing texts is enough because Json keeps its object keys sorted: equal values give equal
    // texts whatever order the server used.
    if (listener.hasValue && text == listener.lastDelivered) return;
    listener.hasValue = true;
    listener.lastDelivered = text;
    // A copy, because the callback may remove this listener and would otherwise destroy the
    // function object while it runs. `listener` must not be used after the call.
    ValueListener callback = listener.callback;
    if (callback) callback(text);
}

void RestCloudDatabaseService::OnStreamEnd(ListenerId id, const HttpResponse& response) {
    auto found = listeners.find(id);
    if (found == listeners.end()) return;
    // The stream is already over; with the id at 0, Reconnect does not try to close it again.
    found->second->stream = 0;
    std::string reason;
    if (!response.IsAnswered()) {
        reason = response.error;
    } else if (response.status >= 200 && response.status < 300) {
        reason = "the server closed the stream";
    } else {
        reason = "it answered " + std::to_string(response.status);
        std::string message = ServerMessage(response.body);
        if (!message.empty()) reason += ": " + message;
    }
    Reconnect(id, reason);
}

void RestCloudDatabaseService::Reconnect(ListenerId id, const std::string& reason) {
    auto found = listeners.find(id);
    if (found == listeners.end()) return;
    Listener& listener = *found->second;
    if (listener.stream != 0) client.CloseStream(listener.stream);
    listener.stream = 0;
    if (listener.hasDeliveredOnStream) listener.nextDelay = firstDelay;
    listener.hasDeliveredOnStream = false;
    // The wait is taken before the doubling. With a first delay of 1000 ms and a longest of 5000
    // ms, failures in a row wait 1000, 2000, 4000, 5000 and 5000 ms.
    std::chrono::milliseconds wait = listener.nextDelay;
    listener.nextDelay = std::min(listener.nextDelay * 2, longestDelay);
    // The timer remembers this number. If SetAuthToken or another Reconnect raises the count
    // meanwhile, the timer no longer matches and leaves the newer attempt alone.
    int attempt = ++listener.attempt;
    LOG_WARNING(kCategory,
                Shown("the listener on '" + listener.path + "' lost its stream (" + reason +
                      "); reconnecting in " + std::to_string(wait.count()) + " ms"));
    std::weak_ptr<int> alive = lifetime;
    client.DeliverAfter(wait, [this, alive, id, attempt] {
        if (alive.expired()) return;
        auto waiting = listeners.find(id);
        if (waiting == listeners.end() || waiting->second->attempt != attempt) return;
        Connect(id);
    });
}

}  // namespace Platform
