#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace Platform {

/// A value drawn per particle from Random::Range(min, max), both ends included.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// Where new particles head: inside a cone around a direction, or any way in the plane.
enum class ParticleShape { Cone, Circle };

/// A small particle emitter in the plane of the field. Particles live in world space: they
/// start at the system's position and keep going when it moves. Lengths (sizes, speeds,
/// gravity, rise, radius) are given at scale 1 and multiplied by the system's world scale x
/// when a particle is born. Simulated on game time in Update, so it stands still at time
/// scale 0; headless runs simulate the same way and never draw.
class ParticleSystem final : public WorldDrawable {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
        int spriteIndex = 0;
        /// The system's scale at birth; gravity and rise follow it.
        float lengthScale = 1.0f;
    };

    ParticleSystem();

    /// Seconds of game time the system emits for after Play; callers time effects with it.
    float duration = 1.0f;
    /// Starts over at the end of `duration` (with a new burst) until stopped.
    bool looping = false;
    /// Plays when its object becomes active.
    bool playOnEnable = false;
    /// Live particles beyond this are not born. Storage for them is reserved up front.
    int maxParticles = 64;

    /// Particles born at once on the first step after Play (and on each loop).
    int burstCount = 0;
    /// Particles born per second of game time while emitting.
    float rateOverTime = 0.0f;

    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{5.0f, 5.0f};
    ParticleRange startSize{1.0f, 1.0f};

    ParticleShape shape = ParticleShape::Cone;
    /// Cone axis in degrees counter-clockwise from +x (90 is up), turned with the object about z.
    float coneDirectionDegrees = 90.0f;
    /// Half the cone's opening, in degrees.
    float coneAngleDegrees = 25.0f;
    /// Particles are born this far from the centre, along their direction (a ring for Circle).
    float shapeRadius = 0.0f;

    /// Downward acceleration, units per second squared.
    float gravity = 0.0f;
    /// Constant upward drift, units per second, on top of the velocity.
    float rise = 0.0f;
    /// Velocity lost per second, as a fraction (0 keeps it; 3 slows a puff quickly).
    float drag = 0.0f;

    /// Size multiplier at birth and at the end of life, linear in between.
    Vector2 sizeOverLifetime{1.0f, 1.0f};
    /// Each particle's colour is a random mix of these two...
    Color startColor = Color::White();
    Color startColorAlt = Color::White();
    /// ...multiplied by a tint going from white at birth to this at the end of life (alpha 0
    /// fades out).
    Color endTint = Color::White();
    /// One is picked per particle; no sprite, nothing drawn.
    std::vector<Sprite> sprites;

    /// Starts emitting from time 0, here and (with `withChildren`) on the active systems of the
    /// objects below. A system that is not active and enabled, or is emitting already, ignores
    /// it. The burst is born on the next step, where the system stands by then.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// From Play until Stop, or until the duration is over and the last particle is gone.
    bool IsPlaying() const;
    bool IsEmitting() const { return isEmitting; }
    /// Seconds of game time since Play, within the current loop.
    float Time() const { return playTime; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    /// Advances by `seconds` of game time: ages and moves the particles, then emits. The
    /// engine calls it from Update with the frame's game time; 0 or less changes nothing.
    void Simulate(float seconds);

    void DrawWorld(RenderSystem& system, const WorldPlacement& placement) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// Switching the object off clears the particles and stops the system.
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf();
    void Emit(int count);

    std::vector<Particle> particles;
    float playTime = 0.0f;
    float emitCarry = 0.0f;
    bool isEmitting = false;
    bool isBurstDue = false;
    bool isStopped = true;
};

}  // namespace Platform
