#pragma once

#include <memory>

#include "game/entities/enemy_type.h"
#include "platform/audio/silent/silent_audio_backend.h"
#include "platform/core/vector.h"
#include "support/physics_fixture.h"

namespace Platform {
class AudioSystem;
class BoxCollider;
class Camera;
class PreferenceStore;
class SphereCollider;
class TweenSystem;
}  // namespace Platform

namespace Brolt {
class AudioManager;
class BounceBehaviour;
class CustomGravity;
class Enemy;
}  // namespace Brolt

namespace Testing {

/// A ball built like the enemy template's root: Enemy, Rigidbody (mass 1), a solid frictionless
/// SphereCollider on the Enemy layer, a ContactRecorder that reads the velocity the engine left
/// before BounceBehaviour changes it, BounceBehaviour and CustomGravity.
struct TestBall {
    Platform::GameObject* object = nullptr;
    Platform::Rigidbody* body = nullptr;
    Platform::SphereCollider* collider = nullptr;
    ContactRecorder* recorder = nullptr;
    Brolt::Enemy* enemy = nullptr;
    Brolt::BounceBehaviour* bounce = nullptr;
    Brolt::CustomGravity* gravity = nullptr;

    Platform::Vector3 Position() const;
    Platform::Vector3 Velocity() const;
};

/// The play field of the game scene: a main camera at (0, 0, -90) with a 60° view of a
/// 540 x 960 screen, side walls whose inner faces lie on the view's edges at z = 0 (0.05 outside,
/// as the game's field has them), the floor's
/// top at y = -36, all three in Locator::borders; the game's 0.02 s physics step, tweens, and an
/// AudioManager on a silent backend with "emoji_bounce" among its enemy sounds.
class BounceFieldTest : public PhysicsTest {
public:
    BounceFieldTest();
    ~BounceFieldTest() override;

protected:
    static constexpr float kFloorTopY = -36.0f;
    static constexpr float kGravity = 49.05f;

    void SetUp() override;
    void TearDown() override;

    /// A ball of `type`'s size at `position`, at rest and in flight (gravity and bounces on).
    TestBall SpawnBall(Brolt::EnemyType type, Platform::Vector3 position);
    static float SizeOf(Brolt::EnemyType type);

    /// World x of the view's left and right edges in the plane z = 0.
    float ViewLeft() const;
    float ViewRight() const;
    /// True if the bounce sound started since the last call.
    bool TakeBounceSound();

    Platform::Camera* camera = nullptr;
    Platform::BoxCollider* leftWall = nullptr;
    Platform::BoxCollider* rightWall = nullptr;
    Platform::BoxCollider* floor = nullptr;
    Brolt::AudioManager* audioManager = nullptr;

private:
    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<Platform::AudioSystem> audio;
    Platform::SilentAudioBackend backend;
    std::unique_ptr<Platform::TweenSystem> tweens;
    Platform::VoiceId lastBounceVoice = 0;
};

}  // namespace Testing
