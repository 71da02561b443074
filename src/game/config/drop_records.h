#pragma once

#include <vector>

#include "framework/base/record.h"

namespace Brolt {

/// Coin denominations and coin drop pacing. Lifetimes are in seconds.
struct CoinDrop {
    /// Always eight ascending denominations; the coin generator indexes 0 to 7.
    std::vector<int> coinValueArr = {1, 2, 5, 10, 15, 25, 50, 100};
    float initialCoinSpeed = 1.2f;
    float adnCoinMultiplier = 0.01f;
    float coinLife = 10.0f;
};
BROLT_RECORD(CoinDrop, coinValueArr, initialCoinSpeed, adnCoinMultiplier, coinLife)

struct GemDrop {
    int gemUnlockLevel = 6;
    int gemDropBaseKills = 50;
    float firerateMultiplier = 0.62f;
    float damageMultiplier = 0.5f;
    float gemLife = 20.0f;
};
BROLT_RECORD(GemDrop, gemUnlockLevel, gemDropBaseKills, firerateMultiplier, damageMultiplier,
             gemLife)

/// Cups.
struct StarDrop {
    int starDropLimit = 3;
    int starLife = 120;
};
BROLT_RECORD(StarDrop, starDropLimit, starLife)

struct PowerupDrop {
    int powerupUnlockLevel = 3;
    int powerupDropLimit = 3;
    int powerSmileyBaseTag = 15;
    float powerSmileyTagMultiplier = 1.75f;
    int powerupLife = 10;
    float freezePowerDuration = 10.0f;
    float ghostPowerDuration = 20.0f;
};
BROLT_RECORD(PowerupDrop, powerupUnlockLevel, powerupDropLimit, powerSmileyBaseTag,
             powerSmileyTagMultiplier, powerupLife, freezePowerDuration, ghostPowerDuration)

struct CoinBlastPowerup {
    int coinBlastBaseValue = 150;
    int coinBlastIncrementValue = 15;
};
BROLT_RECORD(CoinBlastPowerup, coinBlastBaseValue, coinBlastIncrementValue)

}  // namespace Brolt
