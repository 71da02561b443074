#pragma once

#include <memory>
#include <string>

#include "platform/audio/silent/silent_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/vector.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "support/fake_device_services.h"
#include "support/physics_fixture.h"

namespace Platform {
class AudioSystem;
class Camera;
class InputSystem;
class PreferenceStore;
class Rigidbody;
}  // namespace Platform

namespace Brolt {
class AmmoSpawner;
class AudioManager;
class Enemy;
class EnemyObject;
class GameplayScreenHandler;
class NormalPlayer;
}  // namespace Brolt

namespace Testing {

/// The shooter's world: physics with the game's layers and its 0.02 s step, a scripted pointer,
/// the main camera at (0, 0, -90), an in-memory preference store and fake device services. The
/// builders make the smallest trees the shooter, its weapon and its projectiles meet. Locator
/// and the shooter's statics are cleared at the end.
class PlayerTest : public PhysicsTest {
protected:
    // Out of line: the owned systems are incomplete here.
    PlayerTest();
    ~PlayerTest() override;

    void SetUp() override;
    void TearDown() override;

    /// Root "Player" at (0, -31, -5): NormalPlayer (speed 20), kinematic body, trigger box on the
    /// Player layer with its CollisionDetector, child "Hand" (sprite and an Animator without
    /// clips), child "Weapon" at (0, 4, 0) (PlayerWeaponNormal, speed 120) and a hidden health bar
    /// image. Registered as Locator::player. InitPlayer is not called.
    Brolt::NormalPlayer& MakePlayer();
    /// A projectile pool on the test template, registered in the Locator; its items exist after
    /// the next frame (they are made in Start).
    Brolt::AmmoSpawner& MakeAmmoSpawner(int capacity = 10);
    /// The projectile template: "Ammo" (Ammo, kinematic body) with child "Trigger" (1 x 2 trigger
    /// box on the Ammo layer, CollisionDetector).
    static void BuildAmmo(Platform::GameObject& root);
    /// A ball root: Enemy (type S, tag 100), a dynamic body without gravity and a solid circle
    /// of `radius` on the Enemy layer.
    Brolt::Enemy& MakeBall(const std::string& name, Platform::Vector3 position, float radius);
    /// A ball with its size body "S" (EnemyObject) and that body's trigger "Trigger".
    Brolt::EnemyObject& MakeBallWithBody(const std::string& name, Platform::Vector3 position,
                                         float radius);
    /// "Ceiling" (Ceiling) with a static 120 x 2 box on the Ceiling layer on its child.
    void MakeCeiling(Platform::Vector3 position);
    /// An AudioManager whose player group holds "hand_shooting", "coin_collect" and
    /// "powerup_collect" (silent backend).
    Brolt::AudioManager& MakeAudioManager();
    /// Whether the named sound of the player group is playing.
    static bool IsPlayerSoundPlaying(const std::string& name);
    /// The real level controller, registered in the Locator.
    Brolt::GameplayScreenHandler& MakeLevelController();

    /// Pointer down (or moved while down) at screen x, seen from the next frame on.
    void Touch(float screenX);
    void Release();
    /// Frames until `seconds` of game time have passed at the current time scale.
    void StepGameSeconds(float seconds);

    static constexpr float kScreenCenterX = 270.0f;

    FakeDeviceServices device;
    Platform::SilentAudioBackend audioBackend;
    std::unique_ptr<Platform::AudioSystem> audio;
    Platform::ScriptedInputSource source;
    std::unique_ptr<Platform::InputSystem> input;
    std::unique_ptr<Platform::PreferenceStore> store;
    Platform::Camera* camera = nullptr;
};

}  // namespace Testing
