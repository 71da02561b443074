#include "framework/services/profile/db_schema.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/device_services.h"

namespace Ondel {
namespace {

struct SchemaRunFields {
    std::optional<int> versionCode;
    std::string defaultUrl;
};

SchemaRunFields& Run() {
    static SchemaRunFields fields;
    return fields;
}
const Platform::RunState::Entry dbSchemaRunState("DBSchema", &DBSchema::Reset);

}  // namespace

int DBSchema::Value::VersionCode() {
    std::optional<int>& versionCode = Run().versionCode;
    if (!versionCode.has_value()) {
        versionCode = Platform::DeviceServices::Current().AppVersionCode();
    }
    return *versionCode;
}

std::string DBSchema::DBUrls::DefaultUrl() {
    return Run().defaultUrl;
}

void DBSchema::DBUrls::SetDefaultUrl(std::string_view url) {
    Run().defaultUrl = url;
}

void DBSchema::Reset() {
    Run() = SchemaRunFields{};
}

}  // namespace Ondel
