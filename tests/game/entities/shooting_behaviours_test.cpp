#include "game/entities/shooting_behaviours.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/core/locator.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "support/player_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

struct Shot {
    float offsetX;
    Vector3 direction;
};

struct PatternCase {
    const char* name;
    std::function<std::unique_ptr<IShootingBehaviour>()> make;
    std::vector<Shot> shots;
};

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};

Vector3 Tilted(float x) {
    return {x, 1.0f, 0.0f};
}

template <class T>
std::function<std::unique_ptr<IShootingBehaviour>()> Make() {
    return [] { return std::make_unique<T>(); };
}

// Every projectile of a volley, in the order it leaves.
const PatternCase kPatterns[] = {
    {"SingleShot", Make<SingleShot>(), {{0.0f, kUp}}},
    {"DualShot", Make<DualShot>(), {{1.5f, kUp}, {-1.5f, kUp}}},
    {"TripleShot", Make<TripleShot>(), {{0.0f, kUp}, {2.0f, kUp}, {-2.0f, kUp}}},
    {"SpreadShot",
     Make<SpreadShot>(),
     {{0.0f, kUp}, {0.0f, Tilted(0.15f)}, {0.0f, Tilted(-0.15f)}}},
    {"MultiShot", Make<MultiShot>(), {{1.0f, kUp}, {-1.0f, kUp}, {3.0f, kUp}, {-3.0f, kUp}}},
    {"MultiSpreadShot",
     Make<MultiSpreadShot>(),
     {{0.0f, kUp},
      {0.0f, Tilted(0.1f)},
      {0.0f, Tilted(-0.1f)},
      {0.0f, Tilted(0.2f)},
      {0.0f, Tilted(-0.2f)}}},
    {"FiveShot",
     Make<FiveShot>(),
     {{0.0f, kUp}, {1.5f, kUp}, {-1.5f, kUp}, {3.0f, kUp}, {-3.0f, kUp}}},
};

class ShootingBehavioursTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        spawner = &MakeAmmoSpawner(3);
        Step();  // the pool stocks itself in Start
    }

    /// The active projectiles in the order they were taken from the pool.
    std::vector<Ammo*> Flying() const { return spawner->GetActiveObjectsList(); }

    AmmoSpawner* spawner = nullptr;
};

TEST_F(ShootingBehavioursTest, EveryPatternLaysOutItsVolleyInOrder) {
    const Vector3 weapon{4.0f, -27.0f, -5.0f};
    for (const PatternCase& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        spawner->ResetPool();
        pattern.make()->Shoot(weapon, 120.0f, kUp, 3);
        std::vector<Ammo*> flying = Flying();
        ASSERT_EQ(flying.size(), pattern.shots.size());
        for (size_t i = 0; i < flying.size(); ++i) {
            SCOPED_TRACE(i);
            const Shot& shot = pattern.shots[i];
            const Vector3 start = flying[i]->transform().Position();
            EXPECT_FLOAT_EQ(start.x, weapon.x + shot.offsetX);
            EXPECT_FLOAT_EQ(start.y, weapon.y);
            EXPECT_FLOAT_EQ(start.z, weapon.z);
            const Vector3 aim = (flying[i]->targetPosition - start) / 150.0f;
            EXPECT_NEAR(aim.x, shot.direction.x, 1e-5f);
            EXPECT_NEAR(aim.y, shot.direction.y, 1e-5f);
            EXPECT_NEAR(aim.z, shot.direction.z, 1e-5f);
            EXPECT_FLOAT_EQ(flying[i]->speed, 120.0f);
            EXPECT_EQ(flying[i]->damage, 3);
        }
    }
}

TEST_F(ShootingBehavioursTest, AVolleyLargerThanThePoolGrowsIt) {
    FiveShot().Shoot({}, 120.0f, kUp, 1);
    EXPECT_EQ(Flying().size(), 5u);
    EXPECT_EQ(spawner->pool.size(), 5u);
}

TEST_F(ShootingBehavioursTest, WithoutAPoolNothingIsFired) {
    Locator::ammoSpawner = nullptr;
    TripleShot().Shoot({}, 120.0f, kUp, 1);
    EXPECT_TRUE(Flying().empty());
}

// A shooter pressed against the right wall: the projectiles beyond the wall still leave and
// fly on to the ceiling, where all four are disposed of.
TEST_F(ShootingBehavioursTest, MultiShotAgainstAWallSpawnsAllFourAndTheyEndAtTheCeiling) {
    auto& wall = scene->CreateGameObject("Right").AddComponent<Platform::BoxCollider>();
    wall.transform().SetPosition({31.0f, 0.0f, 0.0f});
    wall.SetSize({2.0f, 120.0f, 1.0f});
    MakeCeiling({0.0f, 55.0f, 0.0f});

    MultiShot().Shoot({29.0f, -27.0f, -5.0f}, 120.0f, kUp, 1);
    ASSERT_EQ(Flying().size(), 4u);
    StepGameSeconds(0.5f);
    EXPECT_EQ(Flying().size(), 4u) << "no projectile stops at the wall";
    StepGameSeconds(0.4f);
    EXPECT_TRUE(Flying().empty());
}

}  // namespace
}  // namespace Brolt
