/*
 * Assembles the shooter, its projectile template and the projectile spawner, and registers them in
 * Main. The player root carries the body, the trigger and the collision detector, while the
 * picture, the weapon and the health bar are children, so animating the hand moves none of the
 * others. One Animator on the hand is shared: the weapon and the player both hold a pointer to it,
 * and its clips are small functions that start or stop tweens. Projectiles are not built here;
 * Main receives BuildAmmo as a function to be run on a root object for each one.
 */
#include "app/scenes/player_builder.h"

#include "app/scenes/ui_kit.h"
#include "game/core/main.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/collision_detector.h"
#include "game/entities/game_layers.h"
#include "game/entities/normal_player.h"
#include "game/entities/player_weapon_normal.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_target.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace App {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

// Used both as the starting position of the root and as playerInitialPosition, so the two cannot
// drift apart.
constexpr Vector3 kPlayerPosition{0.0f, -31.0f, -5.0f};
// Share of the remaining distance to the finger covered per second (clamped per frame).
constexpr float kFollowRate = 20.0f;
// The picture reaches 4 units above and below the root, which is why the muzzle sits at a local y
// of 4.
constexpr float kHandSize = 8.0f;
// The finger and palm of the picture, not its empty corners.
constexpr Vector3 kHandColliderSize{4.5f, 7.0f, 1.0f};
// Projectiles are sorted at 15 and the muzzle flash at 21, so a shot comes out from behind the
// hand while the flash covers it.
constexpr int kHandSortingOrder = 20;
// The fingertip, where projectiles leave.
constexpr Vector3 kMuzzleLocalPosition{0.0f, 4.0f, 0.0f};
// 2.4 units per 0.02 s physics step: far below the smallest ball (7 units across), so no ball
// is skipped, and a projectile crosses the field in under a second.
constexpr float kProjectileSpeed = 120.0f;

// Added to the scale for a moment: a hand at scale 1 swells to about 1.12 in x and y.
constexpr Vector3 kJitterPunch{0.12f, 0.12f, 0.0f};
constexpr float kJitterSeconds = 0.08f;
constexpr int kJitterVibrato = 6;
constexpr float kJitterElasticity = 0.5f;
constexpr Vector3 kDeadTiltDegrees{0.0f, 0.0f, -35.0f};
constexpr float kDeadSeconds = 0.35f;
constexpr Color kDeadColor{0.45f, 0.45f, 0.5f, 1.0f};

constexpr Vector2 kHealthBarSize{6.0f, 0.8f};
// Measured from the hand's centre. The picture ends at 4, and the 0.8 tall bar begins at 4.6, so a
// strip of 0.6 stays free between them.
constexpr float kHealthBarBelowHand = 5.0f;
constexpr Color kHealthBarColor{0.2f, 0.85f, 0.3f, 1.0f};

constexpr Vector2 kProjectileSize{0.7f, 2.2f};
constexpr Color kProjectileColor{1.0f, 0.93f, 0.25f, 1.0f};
constexpr int kProjectileSortingOrder = 15;

// Registers the hand's three clips. They capture a pointer to the renderer, so the renderer must
// live as long as the animator; BuildPlayer puts both on the same object.
void AddHandClips(Platform::Animator& animator, Platform::SpriteRenderer& sprite) {
    Platform::SpriteRenderer* renderer = &sprite;
    animator.AddClip(Brolt::PlayerWeaponNormal::HAND_JITTER, [](GameObject& hand) {
        // Finish the previous punch first: a punch returns to the scale it starts from.
        Platform::DOComplete(hand.transform());
        Platform::DOPunchScale(hand.transform(), kJitterPunch, kJitterSeconds, kJitterVibrato,
                               kJitterElasticity);
    });
    animator.AddClip("HAND_DEAD", [renderer](GameObject& hand) {
        // Stops a running jitter so that it does not compete with the tilt. The scale may be left
        // in mid-punch; HAND_IDLE sets it back to one.
        Platform::DOKill(hand.transform());
        Platform::DOLocalRotate(hand.transform(), kDeadTiltDegrees, kDeadSeconds)
            .SetEase(Platform::Ease::OutBack);
        // A tween, not a set: the ghost tint that the loss resets right after must not win.
        Platform::TweenSystem::To([renderer] { return renderer->color; },
                                  [renderer](Color value) { renderer->color = value; }, kDeadColor,
                                  kDeadSeconds)
            .SetTarget(Platform::TweenTarget::Of(*renderer));
    });
    // Undoes HAND_DEAD and any jitter at once, without a transition.
    animator.AddClip("HAND_IDLE", [renderer](GameObject& hand) {
        Platform::DOKill(hand.transform());
        // The colour tween is registered under the renderer, not the transform, so DOKill above
        // does not reach it. Left running, it would keep pulling the colour towards kDeadColor
        // after the reset below.
        Platform::TweenSystem::Kill(Platform::TweenTarget::Of(*renderer));
        hand.transform().SetLocalRotation(Platform::Quaternion::Identity());
        hand.transform().SetLocalScale(Vector3::One());
        renderer->color = Color::White();
    });
}

Platform::ParticleSystem& AddMuzzleFlash(GameObject& weapon) {
    auto& flash = weapon.CreateChild("MuzzleFlash").AddComponent<Platform::ParticleSystem>();
    flash.duration = 0.1f;
    flash.burstCount = 5;
    // Room for three bursts of 5 at the same time. Particles live 0.15 s at most, so older bursts
    // clear quickly during rapid fire.
    flash.maxParticles = 16;
    flash.startLifetime = {0.08f, 0.15f};
    flash.startSpeed = {6.0f, 12.0f};
    flash.startSize = {0.3f, 0.6f};
    flash.coneAngleDegrees = 20.0f;
    flash.sizeOverLifetime = {1.0f, 0.2f};
    flash.startColor = {1.0f, 0.95f, 0.5f, 1.0f};
    flash.startColorAlt = {1.0f, 0.7f, 0.2f, 1.0f};
    // Alpha 0 at the end makes the particles fade out instead of vanishing abruptly.
    flash.endTint = Color::White().WithAlpha(0.0f);
    flash.sprites = {Platform::Sprite::Circle()};
    flash.sortingOrder = kHandSortingOrder + 1;
    return flash;
}

Platform::Image& AddHealthBar(GameObject& player) {
    Platform::Canvas& bar =
        AddWorldCanvas(player, "HealthBar", kHealthBarSize, {0.0f, -kHealthBarBelowHand, 0.0f});
    Platform::RectTransform& fillRect = FillParent(Platform::AddUIChild(bar.gameObject(), "Fill"));
    Platform::Image& fill = AddPicture(fillRect, kHealthBarColor);
    // The bar's length is the fill amount of this image, so the returned image is all that its
    // user needs to show health.
    fill.type = Platform::ImageType::Filled;
    // Shown only in the cheat console's debug health mode.
    fillRect.gameObject().SetActive(false);
    return fill;
}

}  // namespace

Brolt::NormalPlayer& BuildPlayer(Platform::Scene& scene, Brolt::Main& main) {
    GameObject& root = scene.CreateGameObject("Player");
    root.transform().SetLocalPosition(kPlayerPosition);
    auto& player = root.AddComponent<Brolt::NormalPlayer>();
    player.speed = kFollowRate;
    player.playerInitialPosition = kPlayerPosition;
    // Kinematic: the player is moved by code, and forces or collisions do not push it.
    root.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    // The trigger belongs to the root, not to the hand, so the punch and the tilt never change the
    // volume that can be hit.
    auto& trigger = root.AddComponent<Platform::BoxCollider>();
    trigger.SetSize(kHandColliderSize);
    trigger.SetIsTrigger(true);
    trigger.SetLayer(Brolt::GameLayers::Player);
    player.playerCollider = &trigger;
    player.collisionDetector = &root.AddComponent<Brolt::CollisionDetector>();

    GameObject& hand = root.CreateChild("Hand");
    auto& sprite = hand.AddComponent<Platform::SpriteRenderer>();
    sprite.sprite = Platform::Sprite::Emoji(U'\U0001F446');
    sprite.size = {kHandSize, kHandSize};
    sprite.sortingOrder = kHandSortingOrder;
    auto& animator = hand.AddComponent<Platform::Animator>();
    AddHandClips(animator, sprite);
    player.playerSpriteRenderer = &sprite;
    player.animator = &animator;

    GameObject& weaponObject = root.CreateChild("Weapon");
    // The weapon's origin is the fingertip. With the player at y = -31 this is y = -27 in the
    // world at the start.
    weaponObject.transform().SetLocalPosition(kMuzzleLocalPosition);
    auto& weapon = weaponObject.AddComponent<Brolt::PlayerWeaponNormal>();
    weapon.speed = kProjectileSpeed;
    // The hand's own animator, so that a shot can play HAND_JITTER on the picture although the
    // weapon is a separate child.
    weapon.animator = &animator;
    weapon.fireParticles = &AddMuzzleFlash(weaponObject);
    player.weapon = &weapon;

    player.healthSlider = &AddHealthBar(root);
    main.player = player;
    return player;
}

// Fills one projectile root. The body sits on the root and the trigger on a child, so moving the
// root carries the trigger along.
void BuildAmmo(GameObject& root) {
    root.SetName("Ammo");
    auto& sprite = root.AddComponent<Platform::SpriteRenderer>();
    sprite.sprite = Platform::Sprite::Capsule();
    sprite.size = kProjectileSize;
    sprite.color = kProjectileColor;
    sprite.sortingOrder = kProjectileSortingOrder;
    auto& ammo = root.AddComponent<Brolt::Ammo>();
    root.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);

    GameObject& triggerObject = root.CreateChild("Trigger");
    auto& trigger = triggerObject.AddComponent<Platform::BoxCollider>();
    // Matches the drawn capsule's width and height, 0.7 by 2.2, so a change of kProjectileSize
    // alters picture and hit volume together.
    trigger.SetSize({kProjectileSize.x, kProjectileSize.y, 1.0f});
    trigger.SetIsTrigger(true);
    trigger.SetLayer(Brolt::GameLayers::Ammo);
    // The detector goes on the object that holds the collider, and the Ammo component on the root
    // reaches it through this pointer.
    ammo.collisionDetector = &triggerObject.AddComponent<Brolt::CollisionDetector>();
}

Brolt::AmmoSpawner& BuildAmmoSpawner(Platform::Scene& scene, Brolt::Main& main) {
    auto& spawner = scene.CreateGameObject("AmmoSpawner").AddComponent<Brolt::AmmoSpawner>();
    main.ammoSpawner = spawner;
    // Stores the function itself; no projectile is made at this point.
    main.ammoTemplate = BuildAmmo;
    return spawner;
}

}  // namespace App
