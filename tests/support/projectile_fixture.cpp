/*
 * Puts a single projectile in flight without a pool, and lists what a currency pool has out, so
 * that tests can check hits and drops.
 */
#include "support/projectile_fixture.h"

#include "game/entities/ammo.h"
#include "game/entities/collision_detector.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Testing {
namespace {

constexpr float kProjectileSpeed = 40.0f;
constexpr float kTriggerRadius = 0.5f;

}  // namespace

Brolt::Ammo& FireTestProjectile(Platform::Scene& scene, Platform::Vector3 from,
                                Platform::Vector3 direction, int damage) {
    Platform::GameObject& root = scene.CreateGameObject("Ammo");
    auto& body = root.AddComponent<Platform::Rigidbody>();
    // Kinematic, so gravity does not bend the flight.
    body.SetIsKinematic(true);
    auto& projectile = root.AddComponent<Brolt::Ammo>();
    Platform::GameObject& trigger = root.CreateChild("Trigger");
    auto& sphere = trigger.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(kTriggerRadius);
    sphere.SetIsTrigger(true);
    sphere.SetLayer(Brolt::GameLayers::Ammo);
    projectile.collisionDetector = &trigger.AddComponent<Brolt::CollisionDetector>();
    // Subscribe with the detector in place, as a pooled projectile does.
    root.SetActive(false);
    root.SetActive(true);
    // Init comes last, when the projectile is active and listening to its trigger. Speed is fixed;
    // start, direction and damage come from the test.
    projectile.Init(from, kProjectileSpeed, damage, direction);
    return projectile;
}

std::vector<std::pair<Brolt::CurrencyType, int>> ActivePickups(const Brolt::CurrencySpawner& pool) {
    std::vector<std::pair<Brolt::CurrencyType, int>> found;
    for (Brolt::Currency* pickup : pool.GetActiveObjectsList()) {
        // Type and value are copied out, so the list stays usable after the pool takes a pick-up
        // back. With nothing out, the result is empty.
        found.emplace_back(pickup->GetCurrencyType(), pickup->GetCurrencyValue());
    }
    return found;
}

}  // namespace Testing
