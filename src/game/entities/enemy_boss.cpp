#include "game/entities/enemy_boss.h"

#include <string>
#include <vector>

#include "framework/base/saturating_math.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/coin_generator.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy_object_boss.h"
#include "game/entities/floater_boss_movement.h"
#include "game/entities/motion_reset.h"
#include "game/entities/normal_player.h"
#include "game/entities/tag_display.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Brolt {
namespace {

// The boss hovers this high above the field's centre line.
constexpr float kHoverHeight = 25.0f;
// An XL boss stands for eight S balls.
constexpr int kSmallEnemyCount = 8;
constexpr int kFaceIndex = 0;
// Coins pop out one after another, this far apart, the first one step after the death.
constexpr float kCoinDelayStepSeconds = 0.2f;
constexpr int kCupValue = 1;

void SetObjectActive(Platform::Behaviour* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

Platform::Event<> EnemyBoss::EnemyDestroyed;
const Platform::RunState::Entry enemyBossRunState("EnemyBoss",
                                                  [] { EnemyBoss::EnemyDestroyed.Clear(); });

EnemyBoss::EnemyBoss() {
    ReceiveUpdates(Platform::kUpdate);
}

void EnemyBoss::InitMovment(EnemyType enemyType, int enemyId, int tag) {
    movable = std::make_shared<FloaterBossMovement>(kHoverHeight);
    Init(enemyType, enemyId, tag);
}

void EnemyBoss::Init(EnemyType enemyType, int enemyId, int tag) {
    (void)enemyId;  // every boss is the same boss; its drops take their id from the controller
    activeEnemyType = enemyType;
    tagNumber = tag;

    SetObjectActive(xlEnemyObject, false);
    SetObjectActive(tagNumberText, true);
    SetObjectActive(tagNumberImage, false);
    SetObjectActive(healthSlider, false);

    Platform::Transform& own = transform();
    own.SetLocalScale(xlScale);
    currentTagNumber = tag;
    smallEnemyCount = kSmallEnemyCount;
    emojiIndex = kFaceIndex;
    ResetRotationAndVelocity(own, nullptr);

    UpdateHealth(tag);

    SetObjectActive(xlEnemyObject, true);
    if (movable != nullptr) movable->Move(*this);
    if (xlEnemyObject != nullptr) xlEnemyObject->Init(emojiIndex, *this);
}

void EnemyBoss::UpdateHealth(int tagNum) {
    ShowTagNumber(tagNumberText, tagNumberImage, healthSlider, tagNum, tagNumber);
}

void EnemyBoss::HandleDamageTaken(int damageTaken) {
    // Hits under the pause popup must not wear the boss down.
    if (NormalPlayer::isPlayerPaused) return;
    // Several projectiles can land in one contact pass; the boss dies and scores only once
    // (EnemyBossTest.AHitAfterTheKillingHitInTheSameFrameCountsNothing).
    if (isDead) return;
    currentTagNumber = Ondel::SaturatingMath::Subtract(currentTagNumber, damageTaken);
    if (GameplayScreenHandler* controller = Locator::gameplayScreenHandler.Get()) {
        controller->currentLevelScore =
            Ondel::SaturatingMath::Add(controller->currentLevelScore, damageTaken);
        controller->UpdateLevelProgress();
    }
    UpdateHealth(currentTagNumber);
    if (currentTagNumber <= 0) EmojiDestroyed();
}

void EnemyBoss::EmojiDestroyed() {
    if (isDead) return;
    isDead = true;
    EnemyDestroyed.Invoke();
    if (GameplayScreenHandler* controller = Locator::gameplayScreenHandler.Get()) {
        controller->IncrementKills();
    }
    SpawnCup();
    SpawnCoin();
    if (VFXSpawner* effects = Locator::vfxSpawner.Get()) {
        effects->SpawnTextExplosion(transform().Position(), xlScale);
    }
    if (movable != nullptr) movable->StopMove(*this);
    Platform::Destroy(gameObject());
}

void EnemyBoss::SpawnCup() {
    CoinGenerator* coins = Locator::coinGenerator.get();
    if (coins == nullptr || !coins->CanCupDrop()) return;
    DropPickup(CurrencyType::cup, transform().Position(), kCupValue, 0.0f);
}

void EnemyBoss::SpawnCoin() {
    CoinGenerator* coins = Locator::coinGenerator.get();
    if (coins == nullptr) return;
    const std::vector<int> values = coins->GetCoinValues();
    const Platform::Vector3 position = transform().Position();
    for (size_t i = 0; i < values.size(); ++i) {
        DropPickup(CurrencyType::coin, position, values[i],
                   kCoinDelayStepSeconds * static_cast<float>(i + 1));
    }
}

void EnemyBoss::Update() {
    KeepTagUpright(enemyHUDCanvas);
}

}  // namespace Brolt
