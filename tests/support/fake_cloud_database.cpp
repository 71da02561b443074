#include "support/fake_cloud_database.h"

#include <sstream>

namespace Testing {
namespace {

using Json = nlohmann::json;
using Platform::CloudDatabaseResult;

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::stringstream stream(path);
    std::string segment;
    while (std::getline(stream, segment, '/')) {
        if (!segment.empty()) segments.push_back(segment);
    }
    return segments;
}

}  // namespace

FakeCloudDatabase::FakeCloudDatabase() {
    Platform::CloudDatabaseService::Install(this);
}

FakeCloudDatabase::~FakeCloudDatabase() {
    Platform::CloudDatabaseService::Install(nullptr);
}

Json& FakeCloudDatabase::Make(const std::string& path) {
    Json* node = &root;
    for (const std::string& segment : Segments(path)) {
        if (!node->is_object()) *node = Json::object();
        node = &(*node)[segment];
    }
    return *node;
}

void FakeCloudDatabase::Erase(const std::string& path) {
    std::vector<std::string> segments = Segments(path);
    if (segments.empty()) {
        root = Json::object();
        return;
    }
    const std::string last = segments.back();
    segments.pop_back();
    Json* parent = &root;
    for (const std::string& segment : segments) {
        if (!parent->is_object() || !parent->contains(segment)) return;
        parent = &(*parent)[segment];
    }
    if (parent->is_object()) parent->erase(last);
}

Json FakeCloudDatabase::ValueAt(const std::string& path) const {
    const Json* node = &root;
    for (const std::string& segment : Segments(path)) {
        if (!node->is_object() || !node->contains(segment)) return Json();
        node = &node->at(segment);
    }
    return *node;
}

void FakeCloudDatabase::Queue(Done done, CloudDatabaseResult result) {
    answers.push_back([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

bool FakeCloudDatabase::Fails(CloudDatabaseResult& result) const {
    if (!failWith) return false;
    result.status = *failWith;
    result.error = "the fake database fails";
    return true;
}

void FakeCloudDatabase::Read(std::string_view path, Done done) {
    requests.push_back({"Read", std::string(path), ""});
    CloudDatabaseResult result;
    if (!Fails(result)) {
        result.status = CloudDatabaseResult::Status::Completed;
        result.json = ValueAt(std::string(path)).dump();
    }
    Queue(std::move(done), std::move(result));
}

void FakeCloudDatabase::Update(std::string_view path, std::string updatesJson, Done done) {
    requests.push_back({"Update", std::string(path), updatesJson});
    CloudDatabaseResult result;
    if (!Fails(result)) {
        result.status = CloudDatabaseResult::Status::Completed;
        const Json updates = Json::parse(updatesJson);
        for (const auto& [relative, value] : updates.items()) {
            const std::string full = std::string(path) + "/" + relative;
            if (value.is_null()) {
                Erase(full);
            } else {
                Make(full) = value;
            }
        }
        result.json = updatesJson;
    }
    Queue(std::move(done), std::move(result));
}

void FakeCloudDatabase::Remove(std::string_view path, Done done) {
    requests.push_back({"Remove", std::string(path), ""});
    CloudDatabaseResult result;
    if (!Fails(result)) {
        result.status = CloudDatabaseResult::Status::Completed;
        result.json = "null";
        Erase(std::string(path));
    }
    Queue(std::move(done), std::move(result));
}

void FakeCloudDatabase::SetOnServer(const std::string& path, const Json& value) {
    Make(path) = value;
}

Platform::CloudDatabaseService::ListenerId FakeCloudDatabase::AddValueListener(
    std::string_view path, ValueListener listener) {
    if (!IsValidPath(path)) return 0;
    const ListenerId id = nextListener++;
    listeners[id] = {std::string(path), std::move(listener)};
    return id;
}

void FakeCloudDatabase::RemoveValueListener(ListenerId id) {
    listeners.erase(id);
    lastHeard.erase(id);
}

std::vector<std::string> FakeCloudDatabase::ListenedPaths() const {
    std::vector<std::string> paths;
    for (const auto& [id, entry] : listeners) paths.push_back(entry.first);
    return paths;
}

void FakeCloudDatabase::NotifyListeners() {
    // The value now on the first delivery after adding, then after each change.
    const auto snapshot = listeners;
    for (const auto& [id, entry] : snapshot) {
        if (!listeners.contains(id)) continue;
        const std::string value = ValueAt(entry.first).dump();
        auto heard = lastHeard.find(id);
        if (heard != lastHeard.end() && heard->second == value) continue;
        lastHeard[id] = value;
        entry.second(value);
    }
}

int FakeCloudDatabase::Deliver(int most) {
    int delivered = 0;
    NotifyListeners();
    while (!answers.empty() && delivered < most) {
        std::function<void()> answer = std::move(answers.front());
        answers.pop_front();
        answer();
        ++delivered;
        NotifyListeners();
    }
    return delivered;
}

}  // namespace Testing
