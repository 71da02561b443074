/*
 * Checks an emitter that creates particles in bursts or at a steady rate, moves them and removes
 * them when their lifetime is over, all on scaled game time. Play() creates nothing by itself:
 * particles appear in the next Step() or Simulate(), so the tests set the fields, play, advance
 * time and then read the particles. The fixture's lifetime and speed ranges have no width, which
 * makes results predictable, and the shared random state is seeded for the rest. Other tests cover
 * when a system counts as emitting or playing and how calls pass down to child systems.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

constexpr float kTolerance = 1e-4f;

// One system on a root object of the test scene; each frame is 0.01 s of game time.
class ParticleSystemTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The random state is shared, so without a seed the results would depend on which tests
        // ran before.
        Random::InitState(7);
        scene = &LoadTestScene();
        system = &AddSystem(scene->CreateGameObject("Effect"));
    }

    // Tests with a second system or child systems use this too, so that they all start from the
    // same settings. A range with equal ends always gives that one value.
    static ParticleSystem& AddSystem(GameObject& object) {
        ParticleSystem& added = object.AddComponent<ParticleSystem>();
        added.duration = 1.0f;
        added.burstCount = 5;
        added.startLifetime = {2.0f, 2.0f};
        added.startSpeed = {3.0f, 3.0f};
        added.sprites = {Sprite::Circle()};
        return added;
    }

    // Both pointers are borrowed; the system belongs to its game object in the scene.
    Scene* scene = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstIsBornOnTheNextStepWhereTheSystemStandsThen) {
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
    // Callers place an effect right after playing it; the burst must start from there.
    system->transform().SetPosition({12.0f, -30.0f, 0.0f});
    Step();
    ASSERT_EQ(system->ParticleCount(), 5);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // The particles have speed 3, so moving them in the step that creates them would shift
        // them by 3 * 0.01 = 0.03, far over the tolerance. Birth and first movement are separate
        // steps.
        EXPECT_NEAR(particle.position.x, 12.0f, kTolerance);
        EXPECT_NEAR(particle.position.y, -30.0f, kTolerance);
    }
}

TEST_F(ParticleSystemTest, ParticlesStayInWorldSpaceWhenTheSystemMoves) {
    // Without a speed of their own, the particles could only be shifted by following the system.
    system->startSpeed = {0.0f, 0.0f};
    system->Play();
    Step();
    system->transform().SetPosition({40.0f, 0.0f, 0.0f});
    Step(10);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        EXPECT_NEAR(particle.position.x, 0.0f, kTolerance);
    }
}

TEST_F(ParticleSystemTest, ConeSpreadStaysInsideTheConeTurnedWithTheObject) {
    system->burstCount = 40;
    // The cap has to allow for the whole burst, or fewer than 40 would be born.
    system->maxParticles = 40;
    // Direction 90 is straight up. The object's turn of 90 makes it 180, and the cone reaches 20
    // degrees to either side, so headings run from 160 to 200.
    system->coneDirectionDegrees = 90.0f;
    system->coneAngleDegrees = 20.0f;
    system->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // the cone now points left
    system->Play();
    Step();
    ASSERT_EQ(system->ParticleCount(), 40);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        float degrees = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f /
                        std::numbers::pi_v<float>;
        // atan2 gives -180 to 180 and this cone lies across the seam, so a heading of -170 has to
        // be read as 190.
        if (degrees < 0.0f) degrees += 360.0f;
        EXPECT_GE(degrees, 160.0f - 1e-3f);
        EXPECT_LE(degrees, 200.0f + 1e-3f);
        EXPECT_NEAR(particle.velocity.Magnitude(), 3.0f, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, CircleShapeStartsOnARingAndHeadsOutwards) {
    system->shape = ParticleShape::Circle;
    system->shapeRadius = 2.0f;
    system->burstCount = 30;
    system->Play();
    Step();
    bool hasLeft = false;
    bool hasRight = false;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        EXPECT_NEAR(particle.position.Magnitude(), 2.0f, 1e-3f);
        // Outwards: the velocity points the same way as the offset from the centre.
        float along =
            particle.position.x * particle.velocity.x + particle.position.y * particle.velocity.y;
        // With lengths 2 and 3 the product is 6 only if both point the same way; any angle between
        // them makes it smaller.
        EXPECT_NEAR(along, 2.0f * 3.0f, 1e-3f);
        // Thirty seeded draws should reach both halves of the ring, which a fixed starting angle
        // would not.
        hasLeft = hasLeft || particle.position.x < -1.0f;
        hasRight = hasRight || particle.position.x > 1.0f;
    }
    EXPECT_TRUE(hasLeft && hasRight);
}

TEST_F(ParticleSystemTest, ScaleMultipliesSpeedSizeRadiusGravityAndRise) {
    ParticleSystem& small = *system;
    ParticleSystem& large = AddSystem(scene->CreateGameObject("Large"));
    for (ParticleSystem* each : {&small, &large}) {
        each->burstCount = 1;
        each->shape = ParticleShape::Circle;
        each->shapeRadius = 1.0f;
        each->startSize = {0.5f, 0.5f};
        each->gravity = 4.0f;
        each->rise = 1.0f;
    }
    large.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    // The same draws for both: play each on its own seed.
    Random::InitState(11);
    small.Play();
    // This short call creates the particle right after seeding, so each system draws the same
    // values. The longer call below then moves both by the same time.
    small.Simulate(0.01f);
    Random::InitState(11);
    large.Play();
    large.Simulate(0.01f);
    for (ParticleSystem* each : {&small, &large}) each->Simulate(0.5f);
    const ParticleSystem::Particle& a = small.Particles().at(0);
    const ParticleSystem::Particle& b = large.Particles().at(0);
    EXPECT_NEAR(b.size, 3.0f * a.size, 1e-4f);
    EXPECT_NEAR(b.position.x, 3.0f * a.position.x, 1e-3f);
    EXPECT_NEAR(b.position.y, 3.0f * a.position.y, 1e-3f);
    // At scale 3 a gravity of 4 acts as 12: over 0.5 s the velocity loses 6 instead of 2, which
    // keeps the ratio of 3.
    EXPECT_NEAR(b.velocity.y, 3.0f * a.velocity.y, 1e-3f);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndRiseDriftsUp) {
    system->burstCount = 1;
    system->startSpeed = {0.0f, 0.0f};
    system->gravity = 10.0f;
    system->Play();
    system->Simulate(0.01f);
    system->Simulate(0.5f);
    // 10 * 0.5 = 5: only the second call accelerates the particle, because the first one creates
    // it.
    EXPECT_NEAR(system->Particles().at(0).velocity.y, -5.0f, 1e-4f);
    EXPECT_LT(system->Particles().at(0).position.y, 0.0f);

    // Clear removes the old particle, and Stop is needed as well: the first run is only 0.51 s
    // into its 1 s, and Play() is ignored while a system emits.
    system->Clear();
    system->Stop();
    system->gravity = 0.0f;
    system->rise = 2.0f;
    system->Play();
    system->Simulate(0.01f);
    system->Simulate(0.5f);
    // Rise is a steady drift, 2 * 0.5 = 1. As an acceleration it would carry the particle 0.5 or
    // less.
    EXPECT_NEAR(system->Particles().at(0).position.y, 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, DragSlowsParticlesDown) {
    system->burstCount = 1;
    system->drag = 2.0f;
    system->Play();
    system->Simulate(0.01f);
    float before = system->Particles().at(0).velocity.Magnitude();
    system->Simulate(0.1f);
    // One step takes off drag times its length, 2 * 0.1 = 0.2 of the speed, so 3 becomes 2.4. An
    // exponential decay would leave 2.456 and fail, so the result depends on the step length.
    EXPECT_NEAR(system->Particles().at(0).velocity.Magnitude(), before * 0.8f, 1e-4f);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondOfGameTimeOnlyWithinTheDuration) {
    system->burstCount = 0;
    system->rateOverTime = 40.0f;
    system->duration = 0.5f;
    system->startLifetime = {10.0f, 10.0f};
    system->Play();
    Step(25);
    // 25 steps are 0.25 s, and 40 * 0.25 = 10. The slack of one allows for rounding in when a
    // particle falls due.
    EXPECT_NEAR(system->ParticleCount(), 10, 1);
    Step(75);
    // Emission ended at 0.5 s, so a full second gives 20 and not 40. The lifetime of 10 s keeps
    // deaths out of the count.
    EXPECT_NEAR(system->ParticleCount(), 20, 1);
    EXPECT_FALSE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, PlayingEndsWithTheDurationAndTheLastParticle) {
    system->duration = 0.5f;
    system->startLifetime = {0.8f, 0.8f};
    system->Play();
    Step(60);  // emission over, particles still alive
    EXPECT_FALSE(system->IsEmitting());
    // Live particles keep the system playing after its duration has run out. Stop() differs: after
    // it the system no longer counts as playing, even with particles alive.
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 5);
    // 0.9 s in all, which is past the burst's lifetime of 0.8 s.
    Step(30);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsAgainEveryDurationUntilStopped) {
    system->looping = true;
    system->duration = 0.2f;
    system->maxParticles = 100;
    system->Play();
    Step(25);  // the bursts at 0 and 0.2 s
    // Two bursts of 5, both still alive because the lifetime is 2 s.
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_TRUE(system->IsEmitting());
    system->Stop();
    // Another 0.4 s would bring the bursts at 0.4 and 0.6 s and raise the count to 20 if the loop
    // still ran.
    Step(40);
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    // About one particle a step, so ten steps of emission after Stop() would show clearly in the
    // count.
    system->rateOverTime = 100.0f;
    system->Play();
    Step(3);
    int live = system->ParticleCount();
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    Step(10);
    EXPECT_EQ(system->ParticleCount(), live);
    // 200 steps are 2 s, the full lifetime, so even the youngest particle has died.
    Step(200);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWhileEmittingIsIgnored) {
    system->Play();
    Step(10);
    float clock = system->Time();
    // A restart would set the clock back and bring a second burst, giving 10 particles.
    system->Play();
    Step();
    EXPECT_NEAR(system->Time(), clock + 0.01f, 1e-4f);
    EXPECT_EQ(system->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, PlayAndStopReachActiveChildSystemsOnlyWithChildren) {
    GameObject& root = system->gameObject();
    ParticleSystem& child = AddSystem(root.CreateChild("Child"));
    ParticleSystem& grandchild = AddSystem(child.gameObject().CreateChild("Grandchild"));
    GameObject& offObject = root.CreateChild("Off");
    ParticleSystem& off = AddSystem(offObject);
    offObject.SetActive(false);

    // With false the call stays with this system; without an argument it goes down the whole tree
    // and passes over inactive objects.
    system->Play(false);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    system->Stop(false);

    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    EXPECT_FALSE(off.IsPlaying());

    system->Stop(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    // The root has already stopped, and the call must still reach the systems below it.
    system->Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying());
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsAndStops) {
    system->Play();
    Step();
    ASSERT_GT(system->ParticleCount(), 0);
    // This takes effect at once, with no step in between, and switching the object on again does
    // not resume the effect.
    system->gameObject().SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    system->gameObject().SetActive(true);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAnInactiveSystemDoesNothing) {
    system->gameObject().SetActive(false);
    // A request made while the object is off is dropped, not kept until it is switched on.
    system->Play();
    system->gameObject().SetActive(true);
    Step(5);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnEnableStartsWhenTheObjectIsSwitchedOn) {
    system->gameObject().SetActive(false);
    // The flag acts at the moment the object is switched on, so it is set while the object is off.
    system->playOnEnable = true;
    system->gameObject().SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticlesAndTheClock) {
    system->rateOverTime = 50.0f;
    system->gravity = 5.0f;
    system->Play();
    Step(5);
    // A copy, so that later steps cannot change what is compared.
    std::vector<ParticleSystem::Particle> before = system->Particles();
    float clock = system->Time();
    Time::SetTimeScale(0.0f);
    Step(50);
    // Exact equality is intended: a step of zero length must not move the clock even by a rounding
    // error.
    EXPECT_EQ(system->Time(), clock);
    ASSERT_EQ(system->Particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->Particles()[i].position, before[i].position);
        EXPECT_EQ(system->Particles()[i].age, before[i].age);
    }
    Time::SetTimeScale(0.5f);
    Step(2);
    // Two steps at half speed: 2 * 0.005 = 0.01 s of game time.
    EXPECT_NEAR(system->Time(), clock + 0.01f, 1e-4f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLiveCountWithoutGrowingStorage) {
    system->maxParticles = 8;
    // Demand is far above the 8 places: 20 in a burst and 500 * 0.01 = 5 more each step. Short,
    // varied lifetimes keep freeing places to fill.
    system->burstCount = 20;
    system->rateOverTime = 500.0f;
    system->looping = true;
    system->duration = 0.1f;
    system->startLifetime = {0.05f, 0.3f};
    system->Play();
    Step();
    // The address changes if the list is ever reallocated, so room for the largest count has to
    // exist by the end of the first step.
    const ParticleSystem::Particle* storage = system->Particles().data();
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        EXPECT_LE(system->ParticleCount(), 8);
    }
    EXPECT_EQ(system->Particles().data(), storage);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    system->startLifetime = {0.5f, 2.0f};
    system->startSpeed = {1.0f, 6.0f};
    system->startSize = {0.1f, 0.9f};
    // With these settings particles differ in lifetime, speed, size, colour and sprite, so a draw
    // made out of order in the second run would show.
    system->startColorAlt = Color::Black();
    system->sprites = {Sprite::Circle(), Sprite::Capsule(), Sprite::RoundedRect(0.2f)};
    auto run = [this] {
        // Stop and Clear take away what the previous run left, and the seed is set just before
        // Play(), so both runs begin with the same random sequence.
        system->Stop();
        system->Clear();
        Random::InitState(99);
        system->Play();
        Step(10);
        return system->Particles();
    };
    std::vector<ParticleSystem::Particle> first = run();
    std::vector<ParticleSystem::Particle> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].lifetime, second[i].lifetime);
        EXPECT_EQ(first[i].size, second[i].size);
        EXPECT_EQ(first[i].color, second[i].color);
        EXPECT_EQ(first[i].spriteIndex, second[i].spriteIndex);
    }
}

}  // namespace
}  // namespace Platform
