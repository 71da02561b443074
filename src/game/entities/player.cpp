#include "game/entities/player.h"

#include "game/entities/i_movable.h"
#include "game/entities/weapon.h"
#include "platform/core/run_state.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace Brolt {
namespace {

constexpr const char* kHandIdle = "HAND_IDLE";
constexpr const char* kHandDead = "HAND_DEAD";

}  // namespace

Platform::Event<bool> Player::OnScreenTouched;
const Platform::RunState::Entry playerRunState("Player", [] { Player::OnScreenTouched.Clear(); });

Player::~Player() = default;

void Player::SetPlayerSprite(const Platform::Sprite& sprite) {
    if (playerSpriteRenderer != nullptr) playerSpriteRenderer->sprite = sprite;
}

void Player::PlayDead() {
    if (animator != nullptr) animator->SetTrigger(kHandDead);
}

void Player::PlayIdle() {
    if (animator == nullptr) return;
    animator->ResetTrigger(kHandDead);
    animator->SetTrigger(kHandIdle);
}

}  // namespace Brolt
