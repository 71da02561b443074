#include "game/entities/player_weapon_normal.h"

#include <cstdint>

#include "framework/base/saturating_math.h"
#include "game/core/audio_manager.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/shooter_type.h"
#include "game/entities/shooting_behaviours.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"

namespace Brolt {
namespace {

constexpr int kBaseFireRate = 8;
// Damage in percent: 100 plus 10 per upgrade level, truncated to whole points.
constexpr int kBaseDamagePercent = 100;
constexpr int kDamagePercentPerLevel = 10;
// The single shooter's picture holds its finger right of centre; the other shooters fire
// from the middle.
constexpr float kSingleShooterMuzzleX = 1.13f;

}  // namespace

void PlayerWeaponNormal::Awake() {
    shootingBehaviour = std::make_unique<SingleShot>();
}

void PlayerWeaponNormal::Init() {
    // Levels are never negative (CoreUpgrades reads a negative one as 0), so the rate is at
    // least the base; at int's limit it saturates, and the damage in 64 bits always fits.
    fireRate = Ondel::SaturatingMath::Add(CoreUpgrades::CurrentFireRate(), kBaseFireRate);
    damage = static_cast<int>(
        (int64_t{CoreUpgrades::CurrentDamage()} * kDamagePercentPerLevel + kBaseDamagePercent) /
        kBaseDamagePercent);
    SetWeaponPosition();
    SetShootingBehaviour();
}

void PlayerWeaponNormal::SetWeaponPosition() {
    Platform::Vector3 position = transform().Position();
    const bool isSingleShooter = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_SHOOTER) ==
                                 static_cast<int>(ShooterType::SingleShot);
    position.x = isSingleShooter ? kSingleShooterMuzzleX : 0.0f;
    transform().SetPosition(position);
}

void PlayerWeaponNormal::SetShootingBehaviour() {
    switch (
        static_cast<ShooterType>(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_SHOOTER))) {
        case ShooterType::DualShot:
            shootingBehaviour = std::make_unique<DualShot>();
            break;
        case ShooterType::TripleShot:
            shootingBehaviour = std::make_unique<TripleShot>();
            break;
        case ShooterType::SpreadShot:
            shootingBehaviour = std::make_unique<SpreadShot>();
            break;
        case ShooterType::MultiShot:
            shootingBehaviour = std::make_unique<MultiShot>();
            break;
        case ShooterType::MultiSpreadShot:
            shootingBehaviour = std::make_unique<MultiSpreadShot>();
            break;
        case ShooterType::FiveShot:
            shootingBehaviour = std::make_unique<FiveShot>();
            break;
        default:
            // SingleShot, and any stored number outside the enumeration.
            shootingBehaviour = std::make_unique<SingleShot>();
            break;
    }
}

void PlayerWeaponNormal::StartFiring() {
    if (cor.IsNull() || !IsRoutineRunning(cor)) cor = StartCoroutine(FireWeapon());
}

void PlayerWeaponNormal::StopFiring() {
    if (!cor.IsNull()) StopCoroutine(cor);
    cor = {};
}

Platform::Routine PlayerWeaponNormal::FireWeapon() {
    for (;;) {
        if (animator != nullptr) animator->SetTrigger(HAND_JITTER);
        if (fireParticles != nullptr) {
            fireParticles->Stop();
            fireParticles->Play();
        }
        if (shootingBehaviour != nullptr) {
            shootingBehaviour->Shoot(transform().Position(), speed, Platform::Vector3::Up(),
                                     damage);
        }
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->Play(AudioManager::SoundType::PlayerSounds, audio->handShooting);
        }
        // Game time, so slow motion slows the volleys too.
        co_await Platform::WaitForSeconds(1.0f / static_cast<float>(fireRate));
        co_await Platform::NextFrame{};
    }
}

}  // namespace Brolt
