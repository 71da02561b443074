#include "game/entities/enemy.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/saturating_math.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/bouncing_movement.h"
#include "game/entities/coin_generator.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy_object.h"
#include "game/entities/motion_reset.h"
#include "game/entities/splitting_movement.h"
#include "game/entities/tag_display.h"
#include "game/screens/cheat_console.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/run_state.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Brolt {
namespace {

using Platform::Vector3;

constexpr int kXLSmallEnemyCount = 8;
constexpr int kLSmallEnemyCount = 4;
constexpr int kMSmallEnemyCount = 2;
constexpr int kSSmallEnemyCount = 1;

constexpr int kXLEmojiIndex = 0;
constexpr int kLEmojiIndex = 1;
constexpr int kMEmojiIndex = 2;
constexpr int kSEmojiIndex = 3;
constexpr int kPowerUpEmojiIndex = 4;

constexpr float kFirstCoinDelaySeconds = 0.05f;
constexpr float kCoinDelayStepSeconds = 0.05f;
constexpr int kSingleDropValue = 1;
constexpr float kNoDelay = 0.0f;

// A power-up ball drops ghostpower (4) or freezepower (5); the upper bound is excluded, so the
// coin blast (6) never comes from a ball.
constexpr int kFirstBallPowerUp = static_cast<int>(CurrencyType::ghostpower);
constexpr int kPowerUpDrawEnd = static_cast<int>(CurrencyType::coinblastpower);

void SetShown(Platform::Behaviour* component, bool shown) {
    if (component != nullptr) component->gameObject().SetActive(shown);
}

}  // namespace

Platform::Event<> Enemy::EnemyDestroyed;
const Platform::RunState::Entry enemyRunState("Enemy", [] { Enemy::EnemyDestroyed.Clear(); });

void Enemy::Awake() {
    ReceiveUpdates(Platform::kUpdate);
}

void Enemy::Update() {
    KeepTagUpright(enemyHUDCanvas);
}

void Enemy::InitBouncing(EnemyType enemyType, int launchId, int tag) {
    Init(enemyType, launchId, tag);
    movable = std::make_shared<BouncingMovement>();
    movable->Move(*this);
}

void Enemy::InitSplit(EnemyType enemyType, int launchId, Vector3 spawnPosition, Vector3 direction,
                      int tag) {
    Init(enemyType, launchId, tag);
    movable =
        std::make_shared<SplittingMovement>(spawnPosition, direction, transform().LocalScale().x);
    movable->Move(*this);
}

void Enemy::InitSpawn(EnemyType enemyType, int launchId, int tag, Vector3 spawnPos) {
    Init(enemyType, launchId, tag);
    // A ball switched off by a pool reset during its glide still has the glide's trigger
    // collider and no gravity; ending the strategy it kept puts it back into free flight
    // (EnemyTest.SpawnAfterPoolResetMidGlideFallsAsASolidBall). After a death this changes
    // nothing: the death has already ended it.
    if (movable) movable->StopMove(*this);
    transform().SetPosition(spawnPos);
}

void Enemy::Init(EnemyType enemyType, int launchId, int tag) {
    activeEnemyType = enemyType;
    tagNumber = tag;
    enemyId = launchId;

    for (EnemyObject* body : {xlEnemyObject, lEnemyObject, mEnemyObject, sEnemyObject}) {
        SetShown(body, false);
    }
    if (tagNumberText != nullptr) tagNumberText->SetEnabled(true);
    SetShown(tagNumberImage, false);
    SetShown(healthSlider, false);

    Vector3 scale = sScale;
    switch (enemyType) {
        case EnemyType::XL:
            scale = xlScale;
            smallEnemyCount = kXLSmallEnemyCount;
            emojiIndex = kXLEmojiIndex;
            break;
        case EnemyType::L:
            scale = lScale;
            smallEnemyCount = kLSmallEnemyCount;
            emojiIndex = kLEmojiIndex;
            break;
        case EnemyType::M:
            scale = mScale;
            smallEnemyCount = kMSmallEnemyCount;
            emojiIndex = kMEmojiIndex;
            break;
        case EnemyType::S:
            smallEnemyCount = kSSmallEnemyCount;
            emojiIndex = kSEmojiIndex;
            break;
        case EnemyType::PowerUp:
            smallEnemyCount = kSSmallEnemyCount;
            emojiIndex = kPowerUpEmojiIndex;
            if (tagNumberText != nullptr) tagNumberText->SetEnabled(false);
            SetShown(tagNumberImage, false);
            SetShown(healthSlider, false);
            break;
        default:
            // An unknown type keeps the face it had.
            smallEnemyCount = kSSmallEnemyCount;
            break;
    }
    transform().SetLocalScale(scale);

    currentTagNumber = tagNumber;
    ResetRotationAndVelocity(transform(), rb);

    UpdateHealth(tagNumber);

    EnemyObject* body = BodyFor(enemyType);
    if (body == nullptr) return;
    body->gameObject().SetActive(true);
    body->Init(emojiIndex, *this);
}

EnemyObject* Enemy::BodyFor(EnemyType type) const {
    switch (type) {
        case EnemyType::XL:
            return xlEnemyObject;
        case EnemyType::L:
            return lEnemyObject;
        case EnemyType::M:
            return mEnemyObject;
        default:
            return sEnemyObject;
    }
}

void Enemy::UpdateHealth(int tagNum) {
    ShowTagNumber(tagNumberText, tagNumberImage, healthSlider, tagNum, tagNumber);
}

void Enemy::HandleDamageTaken(int damageTaken) {
    if (activeEnemyType == EnemyType::PowerUp) {
        // The size shows the damage up to the previous hit: grown before the tag drops.
        const float worn = tagNumber != 0
                               ? static_cast<float>(int64_t{tagNumber} - currentTagNumber) /
                                     static_cast<float>(tagNumber)
                               : 0.0f;
        const float growth = worn * (xlScale.x - sScale.x);
        transform().SetLocalScale({sScale.x + growth, sScale.y + growth, sScale.z + growth});
    }
    // A tag near INT_MIN must not wrap positive and make the ball unkillable.
    currentTagNumber = Ondel::SaturatingMath::Subtract(currentTagNumber, damageTaken);
    if (currentTagNumber <= 0) {
        EmojiDestroyed();
    } else {
        UpdateHealth(currentTagNumber);
    }
}

void Enemy::EmojiDestroyed() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::EnemySounds, audio->split_burst);
    }

    const Vector3 position = transform().Position();
    GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    switch (activeEnemyType) {
        case EnemyType::PowerUp:
            SpawnPowerUp();
            break;
        case EnemyType::S:
            EnemyDestroyed.Invoke();
            if (level != nullptr) level->IncrementKills();
            SpawnCup();
            SpawnCoin();
            SpawnGem();
            if (level != nullptr) level->EnemyDestroyed(enemyId);
            if (VFXSpawner* effects = Locator::vfxSpawner.Get()) {
                effects->SpawnTextExplosion(position, mScale);
            }
            break;
        case EnemyType::XL:
        case EnemyType::L:
        case EnemyType::M:
            if (level != nullptr) {
                level->IncrementKills();
                level->SplitEnemy(*this, enemyId, position);
            }
            if (VFXSpawner* effects = Locator::vfxSpawner.Get()) {
                effects->SpawnSplitExplosion(position, sScale);
                effects->SpawnTextExplosion(position, sScale);
            }
            break;
    }

    if (movable) movable->StopMove(*this);

    // Without a pool the ball still leaves play, exactly as the pool's return would do it.
    if (EnemySpawner* pool = Locator::enemySpawner.Get()) {
        pool->AddObjectBackToPool(this);
    } else {
        gameObject().SetActive(false);
    }
}

void Enemy::SpawnCup() {
    CoinGenerator* coins = Locator::coinGenerator.get();
    if (coins == nullptr || !coins->CanCupDrop()) return;
    DropPickup(CurrencyType::cup, transform().Position(), kSingleDropValue, kNoDelay);
}

void Enemy::SpawnCoin() {
    CoinGenerator* coins = Locator::coinGenerator.get();
    if (coins == nullptr) return;
    const Vector3 position = transform().Position();
    float delay = kFirstCoinDelaySeconds;
    for (int value : coins->GetCoinValues()) {
        DropPickup(CurrencyType::coin, position, value, delay);
        delay += kCoinDelayStepSeconds;
    }
}

void Enemy::SpawnGem() {
    const int level = PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
    if (level < RemoteConfigManager::GemDropValues().gemUnlockLevel) return;
    const GameplayScreenHandler* levelController = Locator::gameplayScreenHandler.Get();
    const CoinGenerator* coins = Locator::coinGenerator.get();
    if (levelController == nullptr || coins == nullptr) return;
    const int interval = coins->gemDropInterval;
    // An interval of 0 or less means no gem schedule at all; it drops nothing rather than
    // dividing by zero or handing out a gem on every kill (EnemyGemTest).
    if (interval <= 0) return;
    const int killsBefore = levelController->cumulativeLevelKills;
    // C++ % takes the sign of the dividend, as the gem rule asks: k = 0 gives -1, no gem.
    if ((int64_t{killsBefore} - 1) % interval != 0) return;
    DropPickup(CurrencyType::gem, transform().Position(), kSingleDropValue, kNoDelay);
}

void Enemy::SpawnPowerUp() {
    // The forced type draws nothing, so a cheat run's random stream differs from a plain one.
    const auto type =
        CheatConsole::currenyCheat
            ? CheatConsole::currencyType
            : static_cast<CurrencyType>(Platform::Random::Range(kFirstBallPowerUp, kPowerUpDrawEnd));
    DropPickup(type, transform().Position(), kSingleDropValue, kNoDelay);
}

}  // namespace Brolt
