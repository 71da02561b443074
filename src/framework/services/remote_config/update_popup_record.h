#pragma once

#include "framework/base/record.h"

namespace Ondel {

/// The remote update record ("update_popup"): versions compared with the running app's version
/// read as a number. The framework's update prompt and the game's main menu read this one.
struct UpdatePopup {
    float updateVersion = 1.0f;
    float forceUpdateVersion = 1.0f;
};
BROLT_RECORD(UpdatePopup, updateVersion, forceUpdateVersion)

}  // namespace Ondel
