#pragma once

namespace Brolt {

/// Where a store pack's gems and hearts land: the game's stored balances.
class StoreRewards {
public:
    /// Adds to the stored gems and hearts, saturating at int's limits, written at once.
    static void Grant(int gems, int hearts);
    /// Hands the purchase listener these balances, and has every purchase reported.
    static void InstallInListener();
};

}  // namespace Brolt
