#include "game/entities/normal_player.h"

#include <algorithm>

#include "framework/base/saturating_math.h"
#include "game/core/audio_manager.h"
#include "framework/localization/localization_handler.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/game_coins.h"
#include "game/core/player_pref_manager.h"
#include "game/core/time_handler.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/collision_detector.h"
#include "game/entities/currency.h"
#include "game/entities/enemy.h"
#include "game/entities/player_movement.h"
#include "game/entities/power_ups.h"
#include "game/entities/weapon.h"
#include "game/screens/cheat_console.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace Brolt {
namespace {

using Platform::Vector3;

constexpr int kPrimaryPointer = 0;
constexpr int kNormalHealth = 1;
constexpr float kTutorialInputDelaySeconds = 1.0f;
constexpr float kInvincibleSeconds = 5.0f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kReviveEffectScale = 15.0f;

constexpr const char* kGhostTextKey = "powerup_text_1";
constexpr const char* kFreezeTextKey = "powerup_text_2";
constexpr const char* kCoinBlastTextKey = "powerup_text_3";

void PlayPlayerSound(const std::string AudioManager::*name) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::PlayerSounds, audio->*name);
    }
}

// The new balance is written at once, so a killed app keeps every pick-up.
int AddToBalance(const std::string& key, int amount) {
    // A balance edited to near int's limit stays there instead of wrapping negative.
    const int balance = Ondel::SaturatingMath::Add(PlayerPrefManager::GetInt(key), amount);
    PlayerPrefManager::SetInt(key, balance);
    return balance;
}

bool IsRevivedRun() {
    GameOverScreenHandler* gameOver = Locator::gameOverScreenHandler.Get();
    return gameOver != nullptr && gameOver->revived;
}

}  // namespace

bool NormalPlayer::isPlayerInvincible = false;
bool NormalPlayer::isPlayerPaused = false;
int NormalPlayer::coinCollected = 0;
int NormalPlayer::gemCollected = 0;
const Platform::RunState::Entry normalPlayerRunState("NormalPlayer", &NormalPlayer::ResetStatics);

void NormalPlayer::ResetStatics() {
    isPlayerInvincible = false;
    isPlayerPaused = false;
    coinCollected = 0;
    gemCollected = 0;
    OnScreenTouched.Clear();
}

void NormalPlayer::Awake() {
    mainCamera = Platform::Camera::Main();
}

void NormalPlayer::OnEnable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &NormalPlayer::HandleTriggerEnterEvent);
    collisionDetector->TriggerEnterEvent.Add(this, &NormalPlayer::HandleTriggerEnterEvent);
}

void NormalPlayer::OnDisable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &NormalPlayer::HandleTriggerEnterEvent);
}

void NormalPlayer::InitPlayer() {
    movable = std::make_unique<PlayerMovement>();
    ResetPlayer();
    if (weapon != nullptr) weapon->Init();
    // Every level starts in slow motion until the first touch.
    timeSlowed = true;
    TimeHandler::SlowDownTime();
    isPlayerPaused = false;
    if (!IsRevivedRun()) coinCollected = 0;

    health = CheatConsole::healthMode ? CheatConsole::HEALTH_MODE_HEALTH : kNormalHealth;
    currentHealth = health;
    if (healthSlider != nullptr) {
        healthSlider->gameObject().SetActive(CheatConsole::healthMode);
        healthSlider->SetFillAmount(1.0f);
    }

    if (!mainCamera) mainCamera = Platform::Camera::Main();
    if (Platform::Camera* camera = mainCamera.Get()) {
        cameraDistance = camera->WorldToScreenPoint(transform().Position());
    }
    if (playerCollider != nullptr) playerCollider->SetEnabled(true);
    if (cor.IsNull() || !IsRoutineRunning(cor)) cor = StartCoroutine(InputRoutine());
}

void NormalPlayer::RevivePlayer() {
    PlayIdle();
    InitPlayer();
    // A second revive inside the window restarts it; the old routine would otherwise end it
    // early and leave its blink running for good.
    StopInvincibility();
    invincibleCor = StartCoroutine(PlayerInvincible());
}

void NormalPlayer::StopInvincibility() {
    if (!invincibleCor.IsNull()) StopCoroutine(invincibleCor);
    invincibleCor = {};
    if (!blinkCor.IsNull()) StopCoroutine(blinkCor);
    blinkCor = {};
}

void NormalPlayer::ResetPlayer() {
    transform().SetLocalPosition(playerInitialPosition);
}

void NormalPlayer::DisablePlayer() {
    if (healthSlider != nullptr) healthSlider->gameObject().SetActive(false);
    if (!cor.IsNull()) StopCoroutine(cor);
    cor = {};
    if (weapon != nullptr) weapon->StopFiring();
    if (playerCollider != nullptr) playerCollider->SetEnabled(false);
    DeactivateActivePowerUps();
}

void NormalPlayer::DeactivateActivePowerUps() {
    PowerUps* powerUps = Locator::powerUps.Get();
    if (powerUps == nullptr) return;
    powerUps->DeactivateGhostPowerUp();
    powerUps->DeactivateFreezePowerUp();
}

Platform::Routine NormalPlayer::InputRoutine() {
    if (isFirstInputRun) {
        isFirstInputRun = false;
        // Keeps the touch that closes the tutorial from counting as the first shot.
        if (PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN) == 0) {
            co_await Platform::WaitForSeconds(kTutorialInputDelaySeconds);
        }
    }
    for (;;) {
        if (!isPlayerPaused) {
            const bool isHeld = Platform::Input::GetMouseButton(kPrimaryPointer);
            if (isHeld) {
                isTouching = true;
                if (GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) {
                    level->firstTouchDown = true;
                }
                if (timeSlowed) {
                    timeSlowed = false;
                    TimeHandler::ResetTime();
                }
                if (movable != nullptr && mainCamera) {
                    movable->Move(*this, *mainCamera, cameraDistance,
                                  speed * Platform::Time::DeltaTime());
                }
                if (weapon != nullptr) weapon->StartFiring();
                OnScreenTouched.Invoke(true);
            }
            // A release made while the pause popup was open is taken when play resumes;
            // otherwise the weapon would keep firing with the finger up.
            if (Platform::Input::GetMouseButtonUp(kPrimaryPointer) || (isTouching && !isHeld)) {
                isTouching = false;
                if (!timeSlowed) {
                    timeSlowed = true;
                    TimeHandler::SlowDownTime();
                }
                if (weapon != nullptr) weapon->StopFiring();
                OnScreenTouched.Invoke(false);
            }
        }
        co_await Platform::NextFrame{};
    }
}

void NormalPlayer::HandleTriggerEnterEvent(Platform::Collider& other) {
    Platform::GameObject& touched = other.gameObject();
    if (!isPlayerInvincible && touched.GetComponent<Enemy>() != nullptr) UpdateHealth();
    if (Currency* currency = touched.GetComponent<Currency>()) {
        UpdatePlayerCurrency(*currency);
        currency->CurrencyCollected();
    }
}

void NormalPlayer::UpdateHealth() {
    currentHealth -= 1;
    if (healthSlider != nullptr) {
        healthSlider->SetFillAmount(static_cast<float>(currentHealth) / static_cast<float>(health));
    }
    if (currentHealth > 0) return;
    PlayDead();
    if (GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) level->LevelFailed();
}

void NormalPlayer::UpdatePlayerCurrency(Currency& currency) {
    PowerUps* powerUps = Locator::powerUps.Get();
    const int value = currency.GetCurrencyValue();
    switch (currency.GetCurrencyType()) {
        case CurrencyType::coin:
            PlayPlayerSound(&AudioManager::coinCollect);
            // Appended, not "$" + ...: GCC 12 at -O3 warns (-Wrestrict) on a prefix put
            // in front of a temporary string.
            ShowFloatingText(std::string("$").append(std::to_string(value)));
            GameCoins::Add(value);
            coinCollected += value;
            break;
        case CurrencyType::cup:
            PlayPlayerSound(&AudioManager::coinCollect);
            CupCollected.Invoke();
            AddToBalance(PlayerPrefManager::PLAYER_CUPS, 1);
            break;
        case CurrencyType::gem:
            PlayPlayerSound(&AudioManager::coinCollect);
            gemCollected = AddToBalance(PlayerPrefManager::PLAYER_GEMS, 1);
            break;
        case CurrencyType::heart:
            break;
        case CurrencyType::ghostpower:
            PlayPlayerSound(&AudioManager::powerupCollect);
            ShowFloatingText(Norvik::Localization::LocalizationHandler::GetLocalizedString(kGhostTextKey));
            if (powerUps != nullptr) powerUps->ActivateGhostPowerUp();
            break;
        case CurrencyType::freezepower:
            PlayPlayerSound(&AudioManager::powerupCollect);
            ShowFloatingText(Norvik::Localization::LocalizationHandler::GetLocalizedString(kFreezeTextKey));
            if (powerUps != nullptr) powerUps->ActivateFreezePowerUp();
            break;
        case CurrencyType::coinblastpower:
            PlayPlayerSound(&AudioManager::powerupCollect);
            ShowFloatingText(Norvik::Localization::LocalizationHandler::GetLocalizedString(kCoinBlastTextKey));
            // Not a run's pick-up: coinCollected stays as it is.
            if (powerUps != nullptr) {
                GameCoins::Add(powerUps->CoinBlastValueFinal());
            }
            break;
    }
}

void NormalPlayer::ShowFloatingText(const std::string& text) {
    VFXSpawner* vfx = Locator::vfxSpawner.Get();
    if (vfx == nullptr) return;
    Vector3 position = weapon != nullptr ? weapon->transform().Position() : transform().Position();
    vfx->SpawnCoinCollected(position, transform().LocalScale(), text);
}

Platform::Routine NormalPlayer::PlayerInvincible() {
    isPlayerInvincible = true;
    blinkCor = StartCoroutine(BlinkPlayer());
    if (VFXSpawner* vfx = Locator::vfxSpawner.Get()) {
        vfx->SpawnRevive(transform().Position(), transform().LocalScale() * kReviveEffectScale);
    }
    co_await Platform::WaitForSeconds(kInvincibleSeconds);
    StopCoroutine(blinkCor);
    blinkCor = {};
    if (playerSpriteRenderer != nullptr) playerSpriteRenderer->isVisible = true;
    isPlayerInvincible = false;
}

Platform::Routine NormalPlayer::BlinkPlayer() {
    for (;;) {
        if (playerSpriteRenderer != nullptr) playerSpriteRenderer->isVisible = false;
        co_await Platform::WaitForSeconds(kBlinkSeconds);
        if (playerSpriteRenderer != nullptr) playerSpriteRenderer->isVisible = true;
        co_await Platform::WaitForSeconds(kBlinkSeconds);
    }
}

}  // namespace Brolt
