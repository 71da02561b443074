#include "framework/base/native_android_importer.h"

#include <exception>
#include <string>

#include "framework/base/common_utils.h"
#include "platform/core/log.h"
#include "platform/services/device_services.h"

namespace Ondel {

int NativeAndroidImporter::GetSdkInt() {
    try {
        return Platform::DeviceServices::Current().PlatformApiLevel();
    } catch (const std::exception& exception) {
        LOG_WARNING("ondel", std::string("API level query failed: ") + exception.what());
        return 0;
    }
}

int NativeAndroidImporter::GetAppVersionCode() {
    return CommonUtils::GetAppVersionCode();
}

}  // namespace Ondel
