#include "game/screens/boss_rewards.h"

#include "platform/core/game_object.h"

namespace Brolt {

namespace {

// Real time: the game may stand still behind the overlay.
constexpr float kShownSeconds = 1.5f;

}  // namespace

void BossRewards::OnEnable() {
    bossRewardsInProgress = true;
    StartCoroutine(ShowRoutine());
}

Platform::Routine BossRewards::ShowRoutine() {
    co_await Platform::WaitForSecondsRealtime(kShownSeconds);
    bossRewardsInProgress = false;
    Platform::Destroy(gameObject());
}

}  // namespace Brolt
