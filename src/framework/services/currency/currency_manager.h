#pragma once

#include <functional>

#include "framework/base/singleton_mono.h"
#include "platform/core/event.h"

namespace Ondel {

/// The coin wallet over the profile's balance. Listeners hear the signed change just applied.
///
/// The game keeps its own coin count and copies it into the profile whenever it changes. So
/// that a grant or spend made here is not undone by the game's next copy, the game installs
/// its balance change at start-up: the wallet then moves the game's count by the same amount
/// and the game copies the new total into the profile, keeping the two one balance. Without
/// one installed the wallet changes the profile alone.
class CurrencyManager : public SingletonMono<CurrencyManager> {
public:
    /// Applies a signed change to the game's count and copies its total into the profile.
    using GameBalanceChange = std::function<void(int change)>;

    /// The profile's balance.
    static int GetCurrentGemsBalance();
    /// Adds a positive amount to the balance; whatever the amount, then tells the listeners
    /// and asks for the add-coins sound. A listener that throws never loses the grant.
    static void AddCoins(int amount);
    /// False, changing nothing, when the balance is below `amount`; otherwise spends it (the
    /// invested total grows by it) and tells the listeners of -amount.
    static bool DeductGems(int amount);

    /// Null uninstalls.
    static void InstallGameBalance(GameBalanceChange change);

    static Platform::Event<int> OnCurrencyUpdated;

private:
    static void ApplyChange(int change);
};

}  // namespace Ondel
