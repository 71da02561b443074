#pragma once

#include <functional>
#include <string>

#include "framework/base/singleton_mono.h"
#include "framework/services/remote_config/iap_products.h"

namespace Ondel {

/// Grants what a bought product gives and tells the player; listens to the purchase manager
/// while enabled.
class OndelIAPListener : public SingletonMono<OndelIAPListener> {
public:
    /// Adds a pack's gems and hearts to the game's stored balances.
    using GameRewards = std::function<void(int gems, int hearts)>;

    /// The game installs its stored balances at start-up; without it a pack grants nothing.
    /// Null uninstalls.
    static void InstallGameRewards(GameRewards rewards);

    void OnPurchaseSuccessful(const ProductInfo& product);
    void OnPurchaseFailed(const std::string& reason);
    void OnRestoreCompleted(bool result);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Ondel
