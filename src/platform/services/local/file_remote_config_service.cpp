#include "platform/services/local/file_remote_config_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

// Records are a few levels deep; far deeper documents are hostile, and writing one back out
// (dump) recurses once per level and overflows the stack.
constexpr int kMaxNestingDepth = 64;

}  // namespace

FileRemoteConfigService FileRemoteConfigService::FromFile(const std::string& path) {
    FileRemoteConfigService service;
    FileText file = ReadFileText(path);
    if (!file.IsRead()) {
        LOG_WARNING("config", "remote config file \"" + path + "\" cannot be read (" + file.error +
                                  "); no values");
        return service;
    }
    service.Load(file.text, path);
    return service;
}

FileRemoteConfigService FileRemoteConfigService::FromText(std::string_view jsonText,
                                                          std::string_view sourceName) {
    FileRemoteConfigService service;
    service.Load(jsonText, sourceName);
    return service;
}

void FileRemoteConfigService::RegisterDefaults(Values registered) {
    defaults = std::move(registered);
}

void FileRemoteConfigService::Fetch(std::chrono::seconds, FetchDone done) {
    RemoteConfigFetchResult result;
    result.status = RemoteConfigFetchResult::Status::Success;
    result.reason = RemoteConfigFetchResult::Reason::None;
    if (done) done(result);
}

std::string FileRemoteConfigService::GetValue(std::string_view key) const {
    return ValueOf(key, values, defaults);
}

RemoteConfigService::Values FileRemoteConfigService::All() const {
    return Overlaid(defaults, values);
}

int FileRemoteConfigService::KeyCount() const {
    return static_cast<int>(values.size());
}

void FileRemoteConfigService::Load(std::string_view jsonText, std::string_view sourceName) {
    // ordered_json keeps the members' written order in the served texts.
    bool isTooDeep = false;
    auto limitDepth = [&isTooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                                   nlohmann::ordered_json&) {
        if (depth > kMaxNestingDepth) isTooDeep = true;
        // Dropping what lies below the limit keeps the parse itself small.
        return !isTooDeep;
    };
    nlohmann::ordered_json root =
        nlohmann::ordered_json::parse(jsonText.begin(), jsonText.end(), limitDepth, false);
    if (isTooDeep) {
        LOG_WARNING("config", "remote config \"" + std::string(sourceName) +
                                  "\" nests deeper than " + std::to_string(kMaxNestingDepth) +
                                  " levels; no values");
        return;
    }
    if (!root.is_object()) {
        LOG_WARNING("config", "remote config \"" + std::string(sourceName) +
                                  "\" is not a JSON object; no values");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        // A null member is what an editor leaves for "no value"; serving "null" would only
        // be read back as defaults anyway.
        if (value.is_null()) continue;
        values.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

}  // namespace Platform
