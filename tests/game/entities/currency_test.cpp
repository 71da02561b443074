#include "game/entities/currency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/locator.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/game_layers.h"
#include "game/entities/player.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/remote_config_service.h"
#include "support/fake_remote_config.h"
#include "support/physics_fixture.h"

namespace Brolt {
namespace {

constexpr uint32_t kCurrencyBit = 1u << GameLayers::Currency;
const char* const kVisualNames[] = {"coin",       "cup",         "gem",
                                    "ghostpower", "freezepower", "coinblastpower"};

using Testing::FakeRemoteConfig;

// The smallest pick-up: a body, its collider on the Currency layer, its gravity and the six
// visuals, each with a picture so a test can read what is shown.
void BuildTestPickUp(Platform::GameObject& root) {
    auto& body = root.AddComponent<Platform::Rigidbody>();
    body.SetMass(10.0f);
    body.SetFreezeRotation(true);
    auto& collider = root.AddComponent<Platform::SphereCollider>();
    collider.SetLayer(GameLayers::Currency);
    root.AddComponent<CustomGravity>();
    auto& currency = root.AddComponent<Currency>();
    currency.rb = &body;
    currency.col = &collider;
    Platform::GameObject** visuals[] = {&currency.coin,        &currency.cup,
                                        &currency.gem,         &currency.ghostpower,
                                        &currency.freezepower, &currency.coinblastpower};
    for (int i = 0; i < 6; ++i) {
        Platform::GameObject& visual = root.CreateChild(kVisualNames[i]);
        visual.AddComponent<Platform::SpriteRenderer>();
        *visuals[i] = &visual;
    }
    for (int tier = 0; tier < 8; ++tier) {
        currency.coinSprites.push_back(Platform::Sprite::Circle("tier" + std::to_string(tier)));
    }
}

class CurrencyTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Platform::RemoteConfigService::Install(&remote);
        Locator::Reset();
        Locator::currencyTemplate = BuildTestPickUp;
        spawner = &scene->CreateGameObject("CurrencySpawner").AddComponent<CurrencySpawner>();
        spawner->initialPoolCapacity = 2;
        Locator::currencySpawner = spawner;
        Step();  // the pool starts
    }
    void TearDown() override {
        Locator::Reset();
        Platform::RemoteConfigService::Install(nullptr);
        PhysicsTest::TearDown();
    }

    Currency& Take() {
        Currency* pickUp = spawner->GetObjectFromPool();
        return *pickUp;
    }

    /// Steps whole frames until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int64_t>(seconds / kFrameSeconds + 0.5f)); }

    /// The names of the visuals that are switched on.
    static std::vector<std::string> Shown(const Currency& pickUp) {
        std::vector<std::string> shown;
        for (Platform::GameObject* visual : {pickUp.coin, pickUp.cup, pickUp.gem, pickUp.ghostpower,
                                             pickUp.freezepower, pickUp.coinblastpower}) {
            if (visual->ActiveSelf()) shown.push_back(visual->Name());
        }
        return shown;
    }

    static bool GravityOn(const Currency& pickUp) {
        return pickUp.gameObject().GetComponent<CustomGravity>()->Enabled();
    }

    FakeRemoteConfig remote;
    CurrencySpawner* spawner = nullptr;
};

TEST(CurrencyTierTest, TiersFollowTheValueBands) {
    struct Case {
        int amount;
        int tier;
    };
    const Case cases[] = {{-5, 0},  {0, 0},   {1, 0},   {2, 1},    {4, 1},      {5, 2},
                          {9, 2},   {10, 3},  {49, 3},  {50, 4},   {99, 4},     {100, 5},
                          {249, 5}, {250, 6}, {999, 6}, {1000, 7}, {1000000, 7}};
    for (const Case& each : cases) {
        EXPECT_EQ(Currency::TierOf(each.amount), each.tier) << each.amount;
    }
}

TEST_F(CurrencyTest, LifetimesComeFromTheDropRecordsWhenCreated) {
    Currency& standard = Take();
    EXPECT_FLOAT_EQ(standard.coinLife, 10.0f);
    EXPECT_FLOAT_EQ(standard.gemLife, 20.0f);
    EXPECT_FLOAT_EQ(standard.starLife, 120.0f);
    EXPECT_FLOAT_EQ(standard.powerupLife, 10.0f);

    remote.values["coin_drop"] = R"({"coinLife":4.5})";
    remote.values["gem_drop"] = R"({"gemLife":6})";
    remote.values["star_drop"] = R"({"starLife":30})";
    remote.values["powerup_drop"] = R"({"powerupLife":7})";
    Currency& tuned = *spawner->AddNewObjectToPool();
    EXPECT_FLOAT_EQ(tuned.coinLife, 4.5f);
    EXPECT_FLOAT_EQ(tuned.gemLife, 6.0f);
    EXPECT_FLOAT_EQ(tuned.starLife, 30.0f);
    EXPECT_FLOAT_EQ(tuned.powerupLife, 7.0f);
}

TEST_F(CurrencyTest, WaitsInvisibleAndStillThenPops) {
    Currency& pickUp = Take();
    pickUp.col->SetExcludeLayers(kCurrencyBit);  // left from its last life
    pickUp.gameObject().transform().SetRotation(Platform::Quaternion::Euler(0, 0, 40));
    pickUp.Initialize(CurrencyType::gem, {3.0f, 10.0f, 0.0f}, 1, 0.3f);

    EXPECT_TRUE(pickUp.gameObject().ActiveSelf());
    EXPECT_EQ(pickUp.transform().Rotation(), Platform::Quaternion::Identity());
    EXPECT_EQ(pickUp.col->ExcludeLayers() & kCurrencyBit, 0u) << "meets pick-ups while waiting";
    StepSeconds(0.25f);
    EXPECT_TRUE(Shown(pickUp).empty());
    EXPECT_FALSE(GravityOn(pickUp));
    EXPECT_EQ(pickUp.transform().Position(), Platform::Vector3(3.0f, 10.0f, 0.0f));
    EXPECT_EQ(pickUp.rb->Velocity(), Platform::Vector3::Zero());

    StepSeconds(0.1f);
    EXPECT_EQ(Shown(pickUp), std::vector<std::string>{"gem"});
    EXPECT_TRUE(GravityOn(pickUp));
    EXPECT_NE(pickUp.col->ExcludeLayers() & kCurrencyBit, 0u);
    Step(2);
    const Platform::Vector3 velocity = pickUp.rb->Velocity();
    EXPECT_NEAR(std::abs(velocity.x), 10.0f, 0.5f);
    EXPECT_GT(velocity.y, 15.0f);
}

TEST_F(CurrencyTest, PopSideFollowsTheParityOfTheDraw) {
    int seenRight = 0;
    int seenLeft = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Platform::Random::InitState(seed);
        const bool expectRight = Platform::Random::Range(0, 11) % 2 == 1;
        Platform::Random::InitState(seed);
        Currency& pickUp = Take();
        pickUp.Initialize(CurrencyType::coin, {0.0f, 0.0f, 0.0f}, 1, 0.0f);
        Step(3);
        const float vx = pickUp.rb->Velocity().x;
        EXPECT_EQ(vx > 0.0f, expectRight) << "seed " << seed << " vx " << vx;
        (expectRight ? seenRight : seenLeft) += 1;
        pickUp.ResetCurrencyProperties();
    }
    EXPECT_GT(seenRight, 0);
    EXPECT_GT(seenLeft, 0);
}

TEST_F(CurrencyTest, EachTypeShowsItsVisualForItsLifetime) {
    struct Case {
        CurrencyType type;
        const char* visual;
        float life;
    };
    // Distinct lifetimes, so a mixed-up one shows; a heart falls back to the coin and 10 s.
    const Case cases[] = {
        {CurrencyType::coin, "coin", 1.0f},
        {CurrencyType::cup, "cup", 2.0f},
        {CurrencyType::gem, "gem", 3.0f},
        {CurrencyType::ghostpower, "ghostpower", 4.0f},
        {CurrencyType::freezepower, "freezepower", 4.0f},
        {CurrencyType::coinblastpower, "coinblastpower", 4.0f},
        {CurrencyType::heart, "coin", 10.0f},
    };
    MakeWall("Floor", {0.0f, -40.0f, 0.0f}, {100.0f, 8.0f, 1.0f});
    for (const Case& each : cases) {
        Currency& pickUp = Take();
        pickUp.coinLife = 1.0f;
        pickUp.starLife = 2.0f;
        pickUp.gemLife = 3.0f;
        pickUp.powerupLife = 4.0f;
        pickUp.Initialize(each.type, {0.0f, 0.0f, 0.0f}, 1, 0.0f);
        Step();
        EXPECT_EQ(Shown(pickUp), std::vector<std::string>{each.visual}) << each.visual;
        EXPECT_EQ(pickUp.GetCurrencyType(), each.type);
        StepSeconds(each.life - 0.05f);
        EXPECT_TRUE(pickUp.gameObject().ActiveSelf()) << each.visual << " ended early";
        StepSeconds(0.1f);
        EXPECT_FALSE(pickUp.gameObject().ActiveSelf()) << each.visual << " outlived " << each.life;
    }
}

TEST_F(CurrencyTest, CoinShowsThePictureOfItsValueTier) {
    struct Case {
        int value;
        const char* picture;
    };
    const Case cases[] = {
        {1, "tier0"}, {2, "tier1"}, {25, "tier3"}, {250, "tier6"}, {1000, "tier7"}};
    for (const Case& each : cases) {
        Currency& pickUp = Take();
        pickUp.Initialize(CurrencyType::coin, {0.0f, 0.0f, 0.0f}, each.value, 0.0f);
        Step();
        EXPECT_EQ(pickUp.GetCurrencyValue(), each.value);
        EXPECT_EQ(pickUp.coin->GetComponent<Platform::SpriteRenderer>()->sprite.name, each.picture)
            << each.value;
        pickUp.CurrencyCollected();
    }
}

TEST_F(CurrencyTest, BlinksEveryTenthOfASecondDuringTheLastFortyPercent) {
    Currency& pickUp = Take();
    pickUp.coinLife = 2.0f;
    pickUp.Initialize(CurrencyType::coin, {0.0f, 0.0f, 0.0f}, 1, 0.0f);
    Step();  // the pop
    const double popped = Platform::Time::GameTime();
    std::vector<double> changes;
    bool wasShown = pickUp.coin->ActiveSelf();
    while (pickUp.gameObject().ActiveSelf() && Platform::Time::GameTime() - popped < 3.0) {
        Step();
        const bool shown = pickUp.coin->ActiveSelf();
        if (shown != wasShown) changes.push_back(Platform::Time::GameTime() - popped);
        wasShown = shown;
    }
    ASSERT_FALSE(pickUp.gameObject().ActiveSelf());
    EXPECT_NEAR(Platform::Time::GameTime() - popped, 2.0, 0.03);
    // Off at 1.2 s, on at 1.3 s, and so on until the pool takes it back at 2 s.
    ASSERT_GE(changes.size(), 7u);
    EXPECT_NEAR(changes[0], 1.2, 0.03);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.1, 0.03);
}

TEST_F(CurrencyTest, CollectedPickUpIsBackInThePoolAndItsOldLifeIsOver) {
    Currency& pickUp = Take();
    pickUp.coinLife = 1.0f;
    pickUp.Initialize(CurrencyType::coin, {0.0f, 0.0f, 0.0f}, 1, 0.0f);
    StepSeconds(0.5f);
    pickUp.CurrencyCollected();
    EXPECT_FALSE(pickUp.gameObject().ActiveSelf());
    EXPECT_EQ(spawner->GetObjectFromPool(), &pickUp) << "the first free item again";

    pickUp.Initialize(CurrencyType::coin, {0.0f, 0.0f, 0.0f}, 1, 0.0f);
    StepSeconds(0.8f);  // past the end of the first life
    EXPECT_TRUE(pickUp.gameObject().ActiveSelf());
    EXPECT_EQ(Shown(pickUp), std::vector<std::string>{"coin"});
    StepSeconds(0.3f);
    EXPECT_FALSE(pickUp.gameObject().ActiveSelf());
}

class CurrencyPullTest : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        Platform::GameObject& shooter = scene->CreateGameObject("Player");
        shooter.transform().SetPosition(shooterAt);
        Locator::player = shooter.AddComponent<Player>();
    }

    const Platform::Vector3 shooterAt{0.0f, -31.0f, 0.0f};
};

TEST_F(CurrencyPullTest, PullMovesStraightAtSeventyUnitsPerSecondUntilItReachesTheShooter) {
    MakeWall("Floor", {0.0f, -40.0f, 0.0f}, {100.0f, 8.0f, 1.0f});
    Currency& pickUp = Take();
    pickUp.Initialize(CurrencyType::coin, {21.0f, 0.0f, 0.0f}, 1, 0.0f);
    StepSeconds(2.5f);  // popped and lying on the floor
    const Platform::Vector3 start = pickUp.transform().Position();
    ASSERT_LT(start.y, -35.0f);

    // The first move is made at once, then one per frame.
    pickUp.PullCurrency();
    const Platform::Vector3 heading = (shooterAt - start).Normalized();
    const float distance = Platform::Vector3::Distance(start, shooterAt);
    const int framesToArrive = static_cast<int>(distance / (70.0f * kFrameSeconds));
    for (int frame = 1; frame < framesToArrive; ++frame) {
        Step();
        const Platform::Vector3 at = pickUp.transform().Position();
        const Platform::Vector3 expected =
            start + heading * (70.0f * kFrameSeconds * static_cast<float>(frame + 1));
        ASSERT_NEAR(at.x, expected.x, 0.05f) << "frame " << frame;
        ASSERT_NEAR(at.y, expected.y, 0.05f) << "frame " << frame;
    }
    Step(5);
    EXPECT_NEAR(pickUp.transform().Position().x, shooterAt.x, 1e-3f);
    EXPECT_NEAR(pickUp.transform().Position().y, shooterAt.y, 1e-3f);
}

TEST_F(CurrencyPullTest, PullFollowsAMovingShooterAndEndsWhenCollected) {
    Currency& pickUp = Take();
    pickUp.Initialize(CurrencyType::coin, {10.0f, -20.0f, 0.0f}, 1, 0.0f);
    Step(3);
    pickUp.PullCurrency();
    Locator::player->transform().SetPosition({-10.0f, -31.0f, 0.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(pickUp.transform().Position().x, -10.0f, 1e-3f);
    pickUp.CurrencyCollected();
    EXPECT_FALSE(pickUp.gameObject().ActiveSelf());

    // A new life does not carry the old pull.
    pickUp.Initialize(CurrencyType::coin, {10.0f, 0.0f, 0.0f}, 1, 0.0f);
    StepSeconds(0.2f);
    EXPECT_GT(pickUp.transform().Position().x, 5.0f);
}

}  // namespace
}  // namespace Brolt
