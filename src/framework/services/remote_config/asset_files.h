#pragma once

#include <string_view>

namespace Ondel {

/// The remote-configuration manager's text resources. They are the files of assets/ built into
/// the binary (CMakeLists.txt), so no file path is needed to find them.
struct AssetFiles {
    /// The built-in product catalogue, assets/iap_android.json, used on every platform.
    static std::string_view iap_android();
    /// Its iOS twin, assets/iap_ios.json: shipped with the app, read by nothing in the
    /// framework.
    static std::string_view iap_ios();
};

}  // namespace Ondel
