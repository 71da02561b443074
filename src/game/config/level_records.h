#pragma once

#include "framework/base/record.h"

namespace Brolt {

/// Ball tag ranges of generated levels.
struct LevelDesign {
    float tagMinMultiplier = 1.0f;
    /// Fire-rate level + damage level from which `tagMaxMultiplier2` applies.
    int tagMaxMultBoost = 80;
    float tagMaxMultiplier1 = 0.66f;
    float tagMaxMultiplier2 = 1.8f;
};
BROLT_RECORD(LevelDesign, tagMinMultiplier, tagMaxMultBoost, tagMaxMultiplier1, tagMaxMultiplier2)

/// Which levels are boss levels and how hard the boss is.
struct DangerLevel {
    int bossLevelFirstOccurence = 5;
    int bossLevelInterval = 5;
    int bossBaseTag = 50;
    float bossTagUpgradesMultiplier = 0.18f;
    float bossDropTagMaxMultiplier = 2.2f;
};
BROLT_RECORD(DangerLevel, bossLevelFirstOccurence, bossLevelInterval, bossBaseTag,
             bossTagUpgradesMultiplier, bossDropTagMaxMultiplier)

/// Ranges of the boss reward chest.
struct DangerLevelRewards {
    int coinMin = 80;
    int coinMax = 120;
    int coinIncrement = 5;
    int gemMin = 30;
    int gemMax = 50;
    int gemIncrement = 2;
    int heartMin = 1;
    int heartMax = 1;
    int heartIncrement = 0;
};
BROLT_RECORD(DangerLevelRewards, coinMin, coinMax, coinIncrement, gemMin, gemMax, gemIncrement,
             heartMin, heartMax, heartIncrement)

}  // namespace Brolt
