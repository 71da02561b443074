#include "game/entities/currency.h"

#include <algorithm>
#include <cstdint>

#include "game/config/remote_config_manager.h"
#include "game/core/locator.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/game_layers.h"
#include "game/entities/motion_reset.h"
#include "game/entities/player.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace Brolt {
namespace {

constexpr float kOtherTypeLifeSeconds = 10.0f;
constexpr float kLyingShare = 0.6f;
constexpr float kBlinkingShare = 0.4f;
constexpr float kBlinkHalfPeriodSeconds = 0.1f;
constexpr float kPullUnitsPerSecond = 70.0f;
constexpr float kPopSideways = 100.0f;
constexpr float kPopUp = 200.0f;
/// The side of the pop: the parity of an integer drawn from 0..10.
constexpr int kPopSideDrawEnd = 11;
constexpr uint32_t kCurrencyLayerBit = 1u << GameLayers::Currency;

/// Lower bounds of the coin value tiers 1..7; below the first is tier 0.
constexpr int kTierFloors[] = {2, 5, 10, 50, 100, 250, 1000};

}  // namespace

int Currency::TierOf(int amount) {
    int tier = 0;
    for (int floor : kTierFloors) {
        if (amount < floor) break;
        ++tier;
    }
    return tier;
}

void Currency::Awake() {
    coinLife = RemoteConfigManager::CoinDropValues().coinLife;
    gemLife = RemoteConfigManager::GemDropValues().gemLife;
    starLife = static_cast<float>(RemoteConfigManager::StarDropValues().starLife);
    powerupLife = static_cast<float>(RemoteConfigManager::PowerupDropValues().powerupLife);
}

void Currency::Initialize(CurrencyType type, Platform::Vector3 position, int amount, float delay) {
    currencyType = type;
    value = amount;
    Platform::Transform& own = transform();
    own.SetPosition(position);
    ResetRotationAndVelocity(own, rb);
    gameObject().SetActive(true);
    ShowOnly(nullptr);
    SetGravityEnabled(false);
    StartCoroutine(SetCurrency(type, delay));
}

Platform::Routine Currency::SetCurrency(CurrencyType type, float delay) {
    if (col != nullptr) col->SetExcludeLayers(col->ExcludeLayers() & ~kCurrencyLayerBit);
    co_await Platform::WaitForSeconds(delay);

    Platform::GameObject* visual = coin;
    float lifetime = kOtherTypeLifeSeconds;
    switch (type) {
        case CurrencyType::coin:
            lifetime = coinLife;
            ShowCoinPicture();
            break;
        case CurrencyType::cup:
            visual = cup;
            lifetime = starLife;
            break;
        case CurrencyType::gem:
            visual = gem;
            lifetime = gemLife;
            break;
        case CurrencyType::ghostpower:
            visual = ghostpower;
            lifetime = powerupLife;
            break;
        case CurrencyType::freezepower:
            visual = freezepower;
            lifetime = powerupLife;
            break;
        case CurrencyType::coinblastpower:
            visual = coinblastpower;
            lifetime = powerupLife;
            break;
        case CurrencyType::heart:
            break;
    }

    ShowOnly(visual);
    SetGravityEnabled(true);
    if (rb != nullptr) {
        rb->SetVelocity(Platform::Vector3::Zero());
        const bool toTheRight = Platform::Random::Range(0, kPopSideDrawEnd) % 2 == 1;
        rb->AddForce({toTheRight ? kPopSideways : -kPopSideways, kPopUp, 0.0f},
                     Platform::ForceMode::Impulse);
    }
    if (col != nullptr) col->SetExcludeLayers(col->ExcludeLayers() | kCurrencyLayerBit);
    StartCoroutine(LifetimeRoutine(lifetime));
}

Platform::Routine Currency::LifetimeRoutine(float lifetime) {
    co_await Platform::WaitForSeconds(kLyingShare * lifetime);
    blinkCor = StartCoroutine(BlinkRoutine());
    co_await Platform::WaitForSeconds(kBlinkingShare * lifetime);
    StopCoroutine(blinkCor);
    ResetCurrencyProperties();
}

Platform::Routine Currency::BlinkRoutine() {
    while (true) {
        if (currentCurrency != nullptr) currentCurrency->SetActive(false);
        co_await Platform::WaitForSeconds(kBlinkHalfPeriodSeconds);
        if (currentCurrency != nullptr) currentCurrency->SetActive(true);
        co_await Platform::WaitForSeconds(kBlinkHalfPeriodSeconds);
    }
}

void Currency::PullCurrency() {
    if (!gameObject().ActiveInHierarchy()) return;
    if (IsRoutineRunning(pullCurrencyCor)) StopCoroutine(pullCurrencyCor);
    pullCurrencyCor = StartCoroutine(PullRoutine());
}

// The pull is a straight line: the body's gravity and speed would bend it or, on a long pull,
// outrun it, so both are held off while it runs.
Platform::Routine Currency::PullRoutine() {
    SetGravityEnabled(false);
    while (true) {
        if (rb != nullptr) rb->SetVelocity(Platform::Vector3::Zero());
        if (Player* player = Locator::player.Get()) {
            Platform::Transform& own = transform();
            const float step = kPullUnitsPerSecond * Platform::Time::DeltaTime();
            own.SetPosition(Platform::Vector3::MoveTowards(own.Position(),
                                                           player->transform().Position(), step));
        }
        co_await Platform::NextFrame();
    }
}

void Currency::CurrencyCollected() {
    ResetCurrencyProperties();
}

void Currency::ResetCurrencyProperties() {
    if (IsRoutineRunning(pullCurrencyCor)) StopCoroutine(pullCurrencyCor);
    ResetRotationAndVelocity(transform(), rb);
    if (CurrencySpawner* spawner = Locator::currencySpawner.Get()) {
        spawner->AddObjectBackToPool(this);
    } else {
        gameObject().SetActive(false);
    }
}

void Currency::ShowOnly(Platform::GameObject* visual) {
    for (Platform::GameObject* each : {coin, cup, gem, ghostpower, freezepower, coinblastpower}) {
        if (each != nullptr) each->SetActive(each == visual);
    }
    currentCurrency = visual;
}

void Currency::ShowCoinPicture() {
    if (coin == nullptr || coinSprites.empty()) return;
    const size_t tier = static_cast<size_t>(TierOf(value));
    auto* picture = coin->GetComponent<Platform::SpriteRenderer>();
    if (picture != nullptr) picture->sprite = coinSprites[std::min(tier, coinSprites.size() - 1)];
}

void Currency::SetGravityEnabled(bool enabled) {
    if (auto* gravity = gameObject().GetComponent<CustomGravity>()) gravity->SetEnabled(enabled);
}

}  // namespace Brolt
