#pragma once

#include <string>
#include <vector>

#include "framework/base/record.h"
#include "framework/services/remote_config/update_popup_record.h"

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

// The framework's update prompt reads it too, so the record is the framework's.
using UpdatePopup = Ondel::UpdatePopup;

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
