#include "game/core/game_coins.h"

#include "framework/base/saturating_math.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/player_pref_manager.h"

namespace Brolt {

int GameCoins::Balance() {
    return PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS);
}

int GameCoins::Add(int amount) {
    const int total = Ondel::SaturatingMath::Add(Balance(), amount);
    Store(total);
    return total;
}

void GameCoins::Store(int total) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, total);
    Ondel::GameUserProfile::SetCoins(total);
}

void GameCoins::InstallInWallet() {
    Ondel::CurrencyManager::InstallGameBalance([](int change) { Add(change); });
    if (Ondel::GameUserProfile::Coins() != Balance()) Store(Balance());
}

}  // namespace Brolt
