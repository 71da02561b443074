#pragma once

#include <vector>

#include "game/entities/currency_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"

namespace Platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Platform

namespace Brolt {

/// A pooled pick-up: pops out of a dead ball, lies on the floor for its lifetime, blinks for the
/// last 40 % of it and goes back to the pool unless the shooter collects it first.
class Currency : public Platform::Behaviour {
public:
    Platform::Collider* col = nullptr;
    Platform::Rigidbody* rb = nullptr;
    Platform::GameObject* coin = nullptr;
    Platform::GameObject* cup = nullptr;
    Platform::GameObject* gem = nullptr;
    Platform::GameObject* ghostpower = nullptr;
    Platform::GameObject* freezepower = nullptr;
    Platform::GameObject* coinblastpower = nullptr;
    /// The coin picture per value tier (8).
    std::vector<Platform::Sprite> coinSprites;
    /// A tint per value tier; not applied.
    std::vector<Platform::Color> coinColors;
    Platform::GameObject* currentCurrency = nullptr;
    CurrencyType currencyType = CurrencyType::coin;
    Platform::Vector3 spawnPosition;
    int value = 0;
    Platform::RoutineId pullCurrencyCor;
    /// Lifetimes in seconds, read from the drop records when the object is created.
    float coinLife = 0.0f;
    float gemLife = 0.0f;
    float starLife = 120.0f;
    float powerupLife = 10.0f;

    /// Spawns this (pooled, inactive) pick-up at `position`. It stays invisible and still for
    /// `delay` s of game time, then pops and lives for its type's lifetime.
    void Initialize(CurrencyType type, Platform::Vector3 position, int amount, float delay);
    /// Moves it straight to the shooter at 70 u/s of game time until it is collected. Only for
    /// an active pick-up.
    void PullCurrency();
    /// The shooter has applied it: back to the pool.
    void CurrencyCollected();
    /// Stops the pull, clears rotation and velocities and hands it back to the pool inactive.
    void ResetCurrencyProperties();
    CurrencyType GetCurrencyType() const { return currencyType; }
    int GetCurrencyValue() const { return value; }

    /// The coin value tier (0..7) of `amount`, shared with the coin generator.
    static int TierOf(int amount);

protected:
    void Awake() override;

private:
    Platform::Routine SetCurrency(CurrencyType type, float delay);
    Platform::Routine LifetimeRoutine(float lifetime);
    Platform::Routine BlinkRoutine();
    Platform::Routine PullRoutine();
    /// Switches every visual off but `visual` (null: all off) and makes it the current one.
    void ShowOnly(Platform::GameObject* visual);
    /// The coin visual's picture for the value tier.
    void ShowCoinPicture();
    /// The pick-up's gravity is its CustomGravity component.
    void SetGravityEnabled(bool enabled);

    Platform::RoutineId blinkCor;
};

/// The cup pick-up; it adds nothing to Currency.
class Cup : public Currency {};
/// The coin pick-up; it adds nothing to Currency.
class Coin : public Currency {};

}  // namespace Brolt
