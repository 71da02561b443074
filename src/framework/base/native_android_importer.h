#pragma once

namespace Ondel {

/// Platform queries that the phone build answers natively.
class NativeAndroidImporter {
public:
    /// The platform's API level, or 0 when the query fails (always 0 on the desktop).
    static int GetSdkInt();
    /// The package's version code, or -1 when the query fails.
    static int GetAppVersionCode();
};

}  // namespace Ondel
