#include "game/core/destroy_self.h"

#include "platform/core/game_object.h"

namespace Brolt {

void DestroySelf::Start() {
    StartCoroutine(DestroyAfterDelay());
}

Platform::Routine DestroySelf::DestroyAfterDelay() {
    co_await Platform::WaitForSeconds(time);
    Platform::Destroy(gameObject());
}

}  // namespace Brolt
