#include "game/core/store_rewards.h"

#include "framework/base/saturating_math.h"
#include "framework/monetization/ondel_iap_listener.h"
#include "game/core/game_events.h"
#include "game/core/player_pref_manager.h"

namespace Brolt {
namespace {

void AddTo(const std::string& key, int amount) {
    if (amount == 0) return;
    PlayerPrefManager::SetInt(key,
                              Ondel::SaturatingMath::Add(PlayerPrefManager::GetInt(key), amount));
}

}  // namespace

void StoreRewards::Grant(int gems, int hearts) {
    AddTo(PlayerPrefManager::PLAYER_GEMS, gems);
    AddTo(PlayerPrefManager::PLAYER_HEARTS, hearts);
}

void StoreRewards::InstallInListener() {
    Ondel::OndelIAPListener::InstallGameRewards(&StoreRewards::Grant);
    GameEvents::GameShop::InstallPurchaseReports();
}

}  // namespace Brolt
