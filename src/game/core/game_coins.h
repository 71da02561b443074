#pragma once

namespace Brolt {

/// Every write of the game's coin count. Each copies the new total into the profile's balance,
/// so the wallet and the game show one number.
class GameCoins {
public:
    static int Balance();
    /// Adds a signed amount, saturating at int's limits; returns the new total.
    static int Add(int amount);
    /// Stores `total` and copies it into the profile.
    static void Store(int total);
    /// Hands the wallet this count's change, so its grants and spends move the game's coins,
    /// and copies the stored count into the profile once, which joins a balance written before.
    static void InstallInWallet();
};

}  // namespace Brolt
