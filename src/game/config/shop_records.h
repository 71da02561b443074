#pragma once

#include "framework/base/record.h"

namespace Brolt {

/// Shooter collection: the level each shooter becomes available at and its gem price.
struct EmojiShop {
    int buttonUnlockLevel = 5;
    int shooter2_unlockValue = 5;
    int shooter2_gemPrice = 500;
    int shooter3_unlockValue = 20;
    int shooter3_gemPrice = 1000;
    int shooter4_unlockValue = 35;
    int shooter4_gemPrice = 2000;
    int shooter5_unlockValue = 50;
    int shooter5_gemPrice = 3000;
};
BROLT_RECORD(EmojiShop, buttonUnlockLevel, shooter2_unlockValue, shooter2_gemPrice,
             shooter3_unlockValue, shooter3_gemPrice, shooter4_unlockValue, shooter4_gemPrice,
             shooter5_unlockValue, shooter5_gemPrice)

struct GameShop {
    int claimGemsWithRVQuantity = 50;
    int claimGemsRVWatchLimit = 2;
    /// Seconds.
    float claimGemsRVRefillTimer = 7200.0f;
    int purchaseHeartsWithGemsQuantity = 1;
    int purchaseHeartsWithGemsPrice = 50;
    int claimHeartsWithRVQuantity = 1;
};
BROLT_RECORD(GameShop, claimGemsWithRVQuantity, claimGemsRVWatchLimit, claimGemsRVRefillTimer,
             purchaseHeartsWithGemsQuantity, purchaseHeartsWithGemsPrice, claimHeartsWithRVQuantity)

}  // namespace Brolt
