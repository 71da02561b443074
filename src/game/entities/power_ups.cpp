#include "game/entities/power_ups.h"

#include "framework/base/saturating_math.h"
#include "game/config/remote_config_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace Brolt {
namespace {

constexpr float kGhostAlpha = 0.5f;
constexpr float kOpaqueAlpha = 1.0f;
/// Falling within about 37 degrees of straight down: -1 < normalised vy < -0.8.
constexpr float kSteepFallLimit = -0.8f;
constexpr float kFreezePushForce = 50.0f;
/// Below this speed a velocity has no direction (the engine's normalisation rule).
constexpr float kDirectionlessSpeed = 1e-5f;

Platform::Rigidbody* BodyOf(Enemy& ball) {
    return ball.gameObject().GetComponent<Platform::Rigidbody>();
}

}  // namespace

void PowerUps::Awake() {
    const PowerupDrop drops = RemoteConfigManager::PowerupDropValues();
    ghostPowerDuration = drops.ghostPowerDuration;
    freezePowerDuration = drops.freezePowerDuration;
    const CoinBlastPowerup coinBlast = RemoteConfigManager::CoinBlastPowerup();
    coinBlastValueBase = coinBlast.coinBlastBaseValue;
    coinBlastIncrementValue = coinBlast.coinBlastIncrementValue;
}

void PowerUps::ActivateGhostPowerUp() {
    if (IsRoutineRunning(ghostCor)) DeactivateGhostPowerUp();
    ghostCor = StartCoroutine(GhostRoutine());
}

void PowerUps::DeactivateGhostPowerUp() {
    if (IsRoutineRunning(ghostCor)) StopCoroutine(ghostCor);
    TintPlayer(kOpaqueAlpha);
    NormalPlayer::isPlayerInvincible = false;
}

Platform::Routine PowerUps::GhostRoutine() {
    TintPlayer(kGhostAlpha);
    NormalPlayer::isPlayerInvincible = true;
    co_await Platform::WaitForSeconds(ghostPowerDuration);
    TintPlayer(kOpaqueAlpha);
    NormalPlayer::isPlayerInvincible = false;
}

void PowerUps::TintPlayer(float alpha) {
    Player* player = Locator::player.Get();
    if (player == nullptr) return;
    if (Platform::SpriteRenderer* sprite = player->GetSpriteRenderer()) {
        sprite->color = Platform::Color::White().WithAlpha(alpha);
    }
}

void PowerUps::ActivateFreezePowerUp() {
    if (IsRoutineRunning(freezeCor)) DeactivateFreezePowerUp();
    freezeCor = StartCoroutine(FreezeRoutine());
    freezeActivated = true;
    ShowFrost();
}

void PowerUps::DeactivateFreezePowerUp() {
    if (IsRoutineRunning(freezeCor)) StopCoroutine(freezeCor);
    if (IsRoutineRunning(updateRigidbodyDragCor)) StopCoroutine(updateRigidbodyDragCor);
    ResetRigidBody();
}

Platform::Routine PowerUps::FreezeRoutine() {
    updateRigidbodyDragCor = StartCoroutine(FreezePhysicsRoutine());
    co_await Platform::WaitForSeconds(freezePowerDuration);
    StopCoroutine(updateRigidbodyDragCor);
    ResetRigidBody();
}

Platform::Routine PowerUps::FreezePhysicsRoutine() {
    while (true) {
        // The pool is looked up afresh after every step: balls come and go between steps.
        if (EnemySpawner* spawner = Locator::enemySpawner.Get()) {
            for (Enemy* ball : spawner->GetActiveObjectsList()) {
                Platform::Rigidbody* body = BodyOf(*ball);
                if (body == nullptr) continue;
                if (ball->transform().Position().y <= freezePowerImaginaryYPoint) {
                    body->SetDrag(0.0f);
                    continue;
                }
                const Platform::Vector3 velocity = body->Velocity();
                const float speed = velocity.Magnitude();
                const float directionY = speed > kDirectionlessSpeed ? velocity.y / speed : 0.0f;
                if (!(directionY > -1.0f && directionY < kSteepFallLimit)) continue;
                if (body->Drag() != freezePowerDragValue) body->SetDrag(freezePowerDragValue);
                const auto* bounce = ball->gameObject().GetComponent<BounceBehaviour>();
                const bool towardsRight = bounce != nullptr && bounce->IsBallBouncingTowardsRight();
                body->AddForce({towardsRight ? kFreezePushForce : -kFreezePushForce, 0.0f, 0.0f},
                               Platform::ForceMode::Force);
            }
        }
        co_await Platform::WaitForFixedUpdate();
    }
}

void PowerUps::ResetRigidBody() {
    if (EnemySpawner* spawner = Locator::enemySpawner.Get()) {
        for (Enemy* ball : spawner->pool) {
            if (Platform::Rigidbody* body = BodyOf(*ball)) body->SetDrag(0.0f);
        }
    }
    freezeActivated = false;
    HideFrost();
}

void PowerUps::ShowFrost() {
    GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    if (level != nullptr && level->iceFrost != nullptr) level->iceFrost->SetActive(true);
}

void PowerUps::HideFrost() {
    GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    if (level != nullptr && level->iceFrost != nullptr) level->iceFrost->SetActive(false);
}

int PowerUps::CoinBlastValueFinal() const {
    return Ondel::SaturatingMath::Add(
        coinBlastValueBase,
        Ondel::SaturatingMath::Multiply(coinBlastIncrementValue, CoreUpgrades::CurrentIncome()));
}

}  // namespace Brolt
