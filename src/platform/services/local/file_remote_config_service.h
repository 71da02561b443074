#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/remote_config_service.h"

namespace Platform {

/// Serves the members of one local JSON object as if they had been fetched and activated:
/// a string member as its text, any other member (object, array, number, bool) as its JSON
/// text; a null member as absent. The values are read once, when it is built.
class FileRemoteConfigService final : public RemoteConfigService {
public:
    /// Reads the file at `path`. A missing or unreadable file, or one that is not a JSON
    /// object, logs a warning (category "config") and serves nothing.
    static FileRemoteConfigService FromFile(const std::string& path);
    /// The same from JSON text in memory; `sourceName` names it in the warning.
    static FileRemoteConfigService FromText(std::string_view jsonText,
                                            std::string_view sourceName = "text");

    std::string GetValue(std::string_view key) const override;
    /// How many keys are served.
    int KeyCount() const;

private:
    FileRemoteConfigService() = default;
    void Load(std::string_view jsonText, std::string_view sourceName);

    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace Platform
