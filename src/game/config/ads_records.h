#pragma once

#include "framework/base/record.h"

namespace Brolt {

struct BannerAds {
    int bannerAdUnlockLevel = 1;
};
BROLT_RECORD(BannerAds, bannerAdUnlockLevel)

struct InterstitialAds {
    int interstitalAdUnlockLevel = 3;
    /// Seconds of the cool-down between interstitials.
    float interstitalTriggerTimer = 60.0f;
};
BROLT_RECORD(InterstitialAds, interstitalAdUnlockLevel, interstitalTriggerTimer)

}  // namespace Brolt
