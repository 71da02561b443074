#pragma once

#include <string>
#include <vector>

#include "framework/base/record.h"

namespace Brolt {

struct RateUs {
    int rateUsGameplayCompletionInterval = 3;
    int rateUsSessionLimit = 3;
};
BROLT_RECORD(RateUs, rateUsGameplayCompletionInterval, rateUsSessionLimit)

struct SocialPromo {
    std::vector<std::string> socialMediaLinks = {"https://social.example.com/brolt",
                                                 "https://video.example.com/brolt"};
};
BROLT_RECORD(SocialPromo, socialMediaLinks)

/// Versions compared with the running app's version read as a number.
struct UpdatePopup {
    float updateVersion = 1.0f;
    float forceUpdateVersion = 1.0f;
};
BROLT_RECORD(UpdatePopup, updateVersion, forceUpdateVersion)

struct NoInternetData {
    int noInternetUnlockLevel = 2;
    bool gameplayNotAllowedWithoutInternet = true;
};
BROLT_RECORD(NoInternetData, noInternetUnlockLevel, gameplayNotAllowedWithoutInternet)

struct LoadingVideoData {
    /// Seconds.
    float loadingVideoWaitTime = 15.0f;
};
BROLT_RECORD(LoadingVideoData, loadingVideoWaitTime)

}  // namespace Brolt
