#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/remote_config_service.h"

namespace Platform {

/// Serves the members of one local JSON object as if they had been fetched and activated in an
/// earlier run: a string member as its text, any other member (object, array, number, bool) as
/// its JSON text; a null member as absent. The values are read once, when it is built, and a
/// fetch finds nothing newer.
class FileRemoteConfigService final : public RemoteConfigService {
public:
    /// Reads the file at `path`. A missing or unreadable file, or one that is not a JSON
    /// object, logs a warning (category "config") and serves nothing.
    static FileRemoteConfigService FromFile(const std::string& path);
    /// The same from JSON text in memory; `sourceName` names it in the warning.
    static FileRemoteConfigService FromText(std::string_view jsonText,
                                            std::string_view sourceName = "text");
    /// No file: the registered defaults only.
    static FileRemoteConfigService Empty() { return {}; }

    void RegisterDefaults(Values defaults) override;
    /// Succeeds at once with nothing to activate.
    void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) override;
    bool Activate() override { return false; }
    std::string GetValue(std::string_view key) const override;
    Values All() const override;
    /// How many keys are served.
    int KeyCount() const;

private:
    FileRemoteConfigService() = default;
    void Load(std::string_view jsonText, std::string_view sourceName);

    Values values;
    Values defaults;
};

}  // namespace Platform
