/*
 * Emits, moves and draws particles kept in one vector. Play only arms the system; Update then
 * drives Simulate, which ages and moves the living particles before it emits new ones through
 * Emit. DrawWorld reads the result and changes none of it. Emission and particle life end
 * separately: a system past its duration stops emitting but keeps simulating what is left, while
 * disabling it clears everything.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace Platform {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kFullTurnDegrees = 360.0f;

// Visits the particle systems of `object` and of the objects below it, without allocating:
// Play and Stop run many times per frame in a busy level.
template <class Fn>
void ForEachSystem(GameObject& object, bool activeOnly, Fn&& visit) {
    // An inactive object ends the walk for its whole branch, so active children below it are not
    // visited either.
    if (activeOnly && !object.ActiveSelf()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* system = dynamic_cast<ParticleSystem*>(&object.ComponentAt(i))) visit(*system);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        ForEachSystem(object.Child(i), activeOnly, visit);
    }
}

float Draw(ParticleRange range) {
    return Random::Range(range.min, range.max);
}

}  // namespace

ParticleSystem::ParticleSystem() {
    ReceiveUpdates(kUpdate);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    ForEachSystem(gameObject(), true, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    // Unlike Play, this also reaches systems on inactive objects.
    ForEachSystem(gameObject(), false, [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        particles.clear();
        return;
    }
    ForEachSystem(gameObject(), false, [](ParticleSystem& system) { system.particles.clear(); });
}

bool ParticleSystem::IsPlaying() const {
    // Once the duration is over isEmitting is false but isStopped is not set, so living particles
    // still count as playing; after Stop they do not.
    return !isStopped && (isEmitting || !particles.empty());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    size_t kept = 0;
    for (Particle& particle : particles) {
        particle.age += seconds;
        if (particle.age >= particle.lifetime) continue;
        // Drag 3 over 0.1 s keeps 0.7 of the velocity. Without the floor at 0, a step longer than
        // 1/3 s would turn the particle around.
        float slowdown = std::max(0.0f, 1.0f - drag * seconds);
        particle.velocity = particle.velocity * slowdown;
        particle.velocity.y -= gravity * particle.lengthScale * seconds;
        // Rise is added to the movement only and not stored in the velocity, so it neither builds
        // up nor is slowed by drag.
        Vector3 drift{0.0f, rise * particle.lengthScale, 0.0f};
        particle.position += (particle.velocity + drift) * seconds;
        // Survivors move to the front in their old order, so removing the dead needs no second
        // buffer.
        particles[kept++] = particle;
    }
    particles.resize(kept);

    // Births come after the movement, so a new particle stays at its birth place until the next
    // step.
    if (!isEmitting) return;
    if (isBurstDue) {
        isBurstDue = false;
        Emit(burstCount);
    }
    // Only the part of the step within the duration emits: with duration 1 and playTime 0.95, a
    // 0.1 s step counts as 0.05 s.
    float emittingSeconds = std::min(seconds, std::max(0.0f, duration - playTime));
    playTime += seconds;
    emitCarry += rateOverTime * emittingSeconds;
    // The fraction is carried over so that low rates are not lost to rounding: 25 per second in
    // 0.1 s steps gives 2.5, so 2 are born, and the next step reaches 3.
    int born = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(born);
    Emit(born);
    if (playTime < duration) return;
    if (looping && duration > 0.0f) {
        // Keeps the overshoot so that loops do not drift: 1.05 s of a 1 s loop goes on at 0.05.
        playTime = std::fmod(playTime, duration);
        isBurstDue = true;
    } else {
        isEmitting = false;
    }
}

void ParticleSystem::DrawWorld(RenderSystem& system, const WorldPlacement& placement) {
    if (particles.empty() || sprites.empty()) return;
    Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    float screenHeight = static_cast<float>(system.Device().Height());
    // Pixels per unit fall off with depth; scale the system's own figure instead of asking the
    // camera again for each particle.
    float pixelsAtUnitDepth = placement.pixelsPerUnit * placement.depth;
    for (const Particle& particle : particles) {
        float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
        Color tint = particle.color * Color::Lerp(Color::White(), endTint, life);
        if (tint.a <= 0.0f) continue;
        Vector3 screen = camera->WorldToScreenPoint(particle.position);
        if (screen.z < camera->nearClipPlane || screen.z > camera->farClipPlane) continue;
        float sizeFactor = sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * life;
        float pixels = particle.size * sizeFactor * pixelsAtUnitDepth / screen.z;
        if (pixels <= 0.0f) continue;
        // The rectangle is centred on the particle, and y is flipped because the camera's screen y
        // runs the other way from the device's.
        ScreenRect rect{screen.x - pixels * 0.5f, screenHeight - screen.y - pixels * 0.5f, pixels,
                        pixels};
        const Sprite& sprite =
            sprites[std::clamp<size_t>(particle.spriteIndex, 0, sprites.size() - 1)];
        system.DrawSprite(sprite, rect, tint);
    }
}

void ParticleSystem::Awake() {
    particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    WorldDrawable::OnEnable();
    if (playOnEnable) PlaySelf();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnDisable() {
    WorldDrawable::OnDisable();
    particles.clear();
    StopSelf();
}

// The burst waits for the next step: callers place the effect right after playing it
// (ParticleSystemTest.BurstIsBornOnTheNextStepWhereTheSystemStandsThen).
void ParticleSystem::PlaySelf() {
    if (!IsActiveAndEnabled() || isEmitting) return;
    // Particles left from an earlier run are kept and go on living beside the new ones.
    isStopped = false;
    isEmitting = true;
    isBurstDue = true;
    playTime = 0.0f;
    emitCarry = 0.0f;
}

void ParticleSystem::StopSelf() {
    isStopped = true;
    isEmitting = false;
    isBurstDue = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& pose = transform();
    Vector3 origin = pose.Position();
    float lengthScale = std::abs(pose.LossyScale().x);
    float turnDegrees = pose.EulerAngles().z;
    int room = std::max(0, maxParticles - ParticleCount());
    // Births beyond the room are dropped, not put off to a later step.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.lifetime = Draw(startLifetime);
        float speed = Draw(startSpeed) * lengthScale;
        // A cone with direction 90 and angle 25 on an unturned object draws from 65 to 115
        // degrees.
        float degrees = shape == ParticleShape::Circle
                            ? Random::Range(0.0f, kFullTurnDegrees)
                            : coneDirectionDegrees + turnDegrees +
                                  Random::Range(-coneAngleDegrees, coneAngleDegrees);
        Vector3 direction{std::cos(degrees * kDegreesToRadians),
                          std::sin(degrees * kDegreesToRadians), 0.0f};
        particle.position = origin + direction * (shapeRadius * lengthScale);
        particle.velocity = direction * speed;
        particle.size = Draw(startSize) * lengthScale;
        particle.color = Color::Lerp(startColor, startColorAlt, Random::Value());
        particle.spriteIndex = Random::Range(0, static_cast<int>(sprites.size()));
        particle.lengthScale = lengthScale;
        particles.push_back(particle);
    }
}

}  // namespace Platform
