#include "game/core/boss_entry.h"

#include "platform/core/game_object.h"

namespace Brolt {
namespace {

// Real time: the banner must go even if the game is paused while it shows.
constexpr float kShowRealSeconds = 2.0f;

}  // namespace

void BossEntry::Start() {
    StartCoroutine(DestroyAfterRealDelay());
}

Platform::Routine BossEntry::DestroyAfterRealDelay() {
    co_await Platform::WaitForSecondsRealtime(kShowRealSeconds);
    Platform::Destroy(gameObject());
}

}  // namespace Brolt
