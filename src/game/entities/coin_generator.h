#pragma once

#include <vector>

namespace Brolt {

/// The running account of coins owed and paid out, cup drops and the gem interval. A plain
/// object created by the Locator; the debt is never stored, so it is forgotten on restart.
class CoinGenerator {
public:
    float additionalCoinSpeedPerUpgrade = 0.1f;
    double _totalCoinsNeeded = 0.0;
    double _totalCoinsCreated = 0.0;
    float coinSpeed = 1.0f;
    float _coinMultiplier = 1.0f;
    float _updatedCoinMultiplier = 0.0f;
    int coinUpgradesBought = 1;
    int cupsDropped = 0;
    int gemDropInterval = 0;
    std::vector<int> coinValueArr = {1, 2, 5, 10, 15, 25, 50, 100};
    float initialCoinSpeed = 0.0f;
    float _adnCoinMultiplier = 0.0f;
    int gemDropBaseKills = 0;
    float firerateMultiplier = 0.0f;
    float damageMultiplier = 0.0f;
    int cupDropLimit = 0;

    /// At each fresh level start: copies the drop records of the game configuration.
    void SetData();
    /// At each fresh level start, after SetData.
    void SetGemDropInterval();
    /// The coin values one S kill pays out, largest affordable tier first, at most three.
    std::vector<int> GetCoinValues();
    /// Whether this kill drops a cup (counted in cupsDropped), by the level controller's
    /// progress; 0 progress without one. Cups past the third use the third's threshold.
    bool CanCupDrop();
};

}  // namespace Brolt
