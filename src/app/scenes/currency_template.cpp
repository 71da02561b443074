#include "app/scenes/currency_template.h"

#include <iterator>
#include <string>

#include "game/core/main.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/game_layers.h"
#include "game/entities/power_ups.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace App {
namespace {

constexpr int kCurrencyPoolCapacity = 10;
/// The pick-up is 3 units across: the collider's radius 0.5 and the pictures' 1 unit both scale.
constexpr float kPickUpScale = 3.0f;
constexpr float kColliderRadius = 0.5f;
constexpr float kPictureSize = 1.0f;
/// The pop impulse (100, 200) gives (10, 20) u/s: a short hop sideways, far below the 100 u/s
/// that one 0.02 s physics step can carry.
constexpr float kPickUpMass = 10.0f;
/// A little life when it lands; friction then stops it, since it slides instead of rolling.
constexpr float kPickUpBounciness = 0.2f;
/// Pick-ups are drawn in front of the balls.
constexpr int kPickUpSortingOrder = 20;

constexpr float kFreezePowerImaginaryYPoint = -10.0f;
constexpr float kFreezePowerDragValue = 20.0f;

// Eight coin pictures, one per value tier, from a single coin to a crown.
constexpr const char* kCoinTierEmoji[] = {
    "\U0001FA99",  // coin
    "\U0001F4B4",  // yen banknote
    "\U0001F4B6",  // euro banknote
    "\U0001F4B7",  // pound banknote
    "\U0001F4B5",  // dollar banknote
    "\U0001F9E7",  // red envelope
    "\U0001F4B8",  // money with wings
    "\U0001F451",  // crown
};
constexpr Platform::Color kCoinTierColors[] = {
    Platform::Color::FromBytes(205, 127, 50),  Platform::Color::FromBytes(192, 192, 192),
    Platform::Color::FromBytes(255, 215, 0),   Platform::Color::FromBytes(255, 236, 139),
    Platform::Color::FromBytes(133, 187, 101), Platform::Color::FromBytes(230, 57, 70),
    Platform::Color::FromBytes(68, 181, 250),  Platform::Color::FromBytes(151, 123, 239),
};

Platform::GameObject* AddVisual(Platform::GameObject& root, const char* name, const char* emoji) {
    Platform::GameObject& visual = root.CreateChild(name);
    auto& picture = visual.AddComponent<Platform::SpriteRenderer>();
    picture.sprite = Platform::Sprite::Emoji(std::string_view(emoji), name);
    picture.size = {kPictureSize, kPictureSize};
    picture.sortingOrder = kPickUpSortingOrder;
    visual.SetActive(false);
    return &visual;
}

}  // namespace

void BuildCurrency(Platform::GameObject& root) {
    root.SetName("Currency");
    root.transform().SetLocalScale(Platform::Vector3::One() * kPickUpScale);

    auto& body = root.AddComponent<Platform::Rigidbody>();
    body.SetMass(kPickUpMass);
    body.SetFreezeRotation(true);
    auto& collider = root.AddComponent<Platform::SphereCollider>();
    collider.SetRadius(kColliderRadius);
    collider.SetLayer(Brolt::GameLayers::Currency);
    collider.SetBounciness(kPickUpBounciness);
    root.AddComponent<Brolt::CustomGravity>();

    auto& currency = root.AddComponent<Brolt::Currency>();
    currency.rb = &body;
    currency.col = &collider;
    currency.coin = AddVisual(root, "coin", kCoinTierEmoji[0]);
    currency.cup = AddVisual(root, "cup", "\U0001F3C6");
    currency.gem = AddVisual(root, "gem", "\U0001F48E");
    currency.ghostpower = AddVisual(root, "ghostpower", "\U0001F47B");
    currency.freezepower = AddVisual(root, "freezepower", "\u2744\uFE0F");
    currency.coinblastpower = AddVisual(root, "coinblastpower", "\U0001F4B0");
    for (size_t tier = 0; tier < std::size(kCoinTierEmoji); ++tier) {
        currency.coinSprites.push_back(Platform::Sprite::Emoji(
            std::string_view(kCoinTierEmoji[tier]), "coin_" + std::to_string(tier)));
        currency.coinColors.push_back(kCoinTierColors[tier]);
    }
}

Brolt::CurrencySpawner& BuildCurrencySpawner(Platform::Scene& scene, Brolt::Main& main) {
    auto& spawner =
        scene.CreateGameObject("CurrencySpawner").AddComponent<Brolt::CurrencySpawner>();
    spawner.initialPoolCapacity = kCurrencyPoolCapacity;
    main.currencySpawner = spawner;
    main.currencyTemplate = BuildCurrency;
    return spawner;
}

Brolt::PowerUps& BuildPowerUps(Platform::Scene& scene, Brolt::Main& main) {
    auto& powerUps = scene.CreateGameObject("PowerUps").AddComponent<Brolt::PowerUps>();
    powerUps.freezePowerImaginaryYPoint = kFreezePowerImaginaryYPoint;
    powerUps.freezePowerDragValue = kFreezePowerDragValue;
    main.powerUps = powerUps;
    return powerUps;
}

Brolt::CoreUpgrades& BuildCoreUpgrades(Platform::Scene& scene, Brolt::Main& main) {
    auto& upgrades = scene.CreateGameObject("CoreUpgrades").AddComponent<Brolt::CoreUpgrades>();
    main.coreUpgrades = upgrades;
    return upgrades;
}

}  // namespace App
