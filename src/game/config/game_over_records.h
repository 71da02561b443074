#pragma once

#include "framework/base/record.h"

namespace Brolt {

struct Revive {
    int reviveScreenMaxCount = 1;
    int reviveRVUnlockLevel = 2;
    /// Seconds.
    float reviveRVDisappearTime = 5.0f;
    int reviveHeartCount = 1;
};
BROLT_RECORD(Revive, reviveScreenMaxCount, reviveRVUnlockLevel, reviveRVDisappearTime,
             reviveHeartCount)

/// Progress thresholds are fractions of the level cleared.
struct BonusClaimCoins {
    int claimBonusUnlockLevel = 2;
    float claimBonusProgressLow = 0.2f;
    float claimBonusMultiplierLow = 2.0f;
    float claimBonusProgressMid = 0.5f;
    float claimBonusMultiplierMid = 3.0f;
    float claimBonusProgressHigh = 0.8f;
    float claimBonusMultiplierHigh = 5.0f;
};
BROLT_RECORD(BonusClaimCoins, claimBonusUnlockLevel, claimBonusProgressLow, claimBonusMultiplierLow,
             claimBonusProgressMid, claimBonusMultiplierMid, claimBonusProgressHigh,
             claimBonusMultiplierHigh)

}  // namespace Brolt
