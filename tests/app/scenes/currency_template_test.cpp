#include "app/scenes/currency_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/locator.h"
#include "game/core/main.h"
#include "game/core/time_handler.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/game_layers.h"
#include "game/entities/power_ups.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "support/physics_fixture.h"

namespace App {
namespace {

/// The game scene's physics: its layers and its 0.02 s step, one step every second frame.
class CurrencyTemplateTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Brolt::Locator::Reset();
        Brolt::TimeHandler::ResetTime();
        Brolt::GameLayers::Configure(world->Layers());
        scene = &LoadTestScene([this](Platform::Scene& built) {
            main = &built.CreateGameObject("Main").AddComponent<Brolt::Main>();
            spawner = &BuildCurrencySpawner(built, *main);
            powerUps = &BuildPowerUps(built, *main);
            upgrades = &BuildCoreUpgrades(built, *main);
        });
        Step();  // the pool starts
        floor = &MakeWall("Floor", {0.0f, -40.0f, 0.0f}, {120.0f, 8.0f, 1.0f});
    }
    void TearDown() override {
        Brolt::Locator::Reset();
        PhysicsTest::TearDown();
    }

    void StepSeconds(float seconds) { Step(static_cast<int64_t>(seconds / kFrameSeconds + 0.5f)); }

    Brolt::Currency& Spawn(Platform::Vector3 at, float delay) {
        Brolt::Currency& pickUp = *spawner->GetObjectFromPool();
        pickUp.Initialize(Brolt::CurrencyType::coin, at, 1, delay);
        return pickUp;
    }

    Brolt::Main* main = nullptr;
    Brolt::CurrencySpawner* spawner = nullptr;
    Brolt::PowerUps* powerUps = nullptr;
    Brolt::CoreUpgrades* upgrades = nullptr;
    Platform::BoxCollider* floor = nullptr;
};

TEST_F(CurrencyTemplateTest, BuildersFillTheBootstrapAndThePoolStartsFull) {
    EXPECT_EQ(main->currencySpawner, spawner);
    EXPECT_EQ(main->powerUps, powerUps);
    EXPECT_EQ(main->coreUpgrades, upgrades);
    EXPECT_EQ(Brolt::Locator::currencySpawner, spawner);
    ASSERT_TRUE(static_cast<bool>(main->currencyTemplate));
    EXPECT_EQ(spawner->pool.size(), 10u);
    EXPECT_TRUE(spawner->GetActiveObjectsList().empty());
    EXPECT_FLOAT_EQ(powerUps->freezePowerImaginaryYPoint, -10.0f);
    EXPECT_FLOAT_EQ(powerUps->freezePowerDragValue, 20.0f);
}

TEST_F(CurrencyTemplateTest, PickUpIsASolidBallOnTheCurrencyLayerWithSixEmojiVisuals) {
    Brolt::Currency& pickUp = *spawner->pool.front();
    Platform::GameObject& root = pickUp.gameObject();
    EXPECT_EQ(root.Name(), "Currency");
    ASSERT_NE(pickUp.rb, nullptr);
    ASSERT_NE(pickUp.col, nullptr);
    EXPECT_EQ(pickUp.rb, root.GetComponent<Platform::Rigidbody>());
    EXPECT_FALSE(pickUp.rb->IsKinematic());
    EXPECT_EQ(pickUp.col->Layer(), Brolt::GameLayers::Currency);
    EXPECT_FALSE(pickUp.col->IsTrigger());
    auto* sphere = dynamic_cast<Platform::SphereCollider*>(pickUp.col);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Radius() * root.transform().LossyScale().x, 1.5f);
    EXPECT_NE(root.GetComponent<Brolt::CustomGravity>(), nullptr);

    std::set<std::string> emoji;
    for (Platform::GameObject* visual : {pickUp.coin, pickUp.cup, pickUp.gem, pickUp.ghostpower,
                                         pickUp.freezepower, pickUp.coinblastpower}) {
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->Parent(), &root);
        EXPECT_FALSE(visual->ActiveSelf()) << visual->Name();
        auto* picture = visual->GetComponent<Platform::SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << visual->Name();
        EXPECT_EQ(picture->sprite.kind, Platform::SpriteKind::Emoji) << visual->Name();
        emoji.insert(picture->sprite.emoji);
    }
    EXPECT_EQ(emoji.size(), 6u) << "every type looks different";

    ASSERT_EQ(pickUp.coinSprites.size(), 8u);
    std::set<std::string> tiers;
    for (const Platform::Sprite& sprite : pickUp.coinSprites) {
        EXPECT_EQ(sprite.kind, Platform::SpriteKind::Emoji);
        tiers.insert(sprite.emoji);
    }
    EXPECT_EQ(tiers.size(), 8u) << "every value tier looks different";
    EXPECT_EQ(
        tiers.count(pickUp.coinblastpower->GetComponent<Platform::SpriteRenderer>()->sprite.emoji),
        0u)
        << "no coin looks like the coin blast";
}

TEST_F(CurrencyTemplateTest, PickUpPopsLandsBlinksAndReturnsToThePool) {
    Brolt::Currency& pickUp = Spawn({0.0f, 10.0f, 0.0f}, 0.2f);
    const float life = pickUp.coinLife;
    ASSERT_FLOAT_EQ(life, 10.0f);

    StepSeconds(0.15f);
    EXPECT_FALSE(pickUp.coin->ActiveSelf());
    EXPECT_EQ(pickUp.transform().Position(), Platform::Vector3(0.0f, 10.0f, 0.0f));

    // Wait for the pop, then follow the flight.
    while (!pickUp.coin->ActiveSelf()) Step();
    const double popped = Platform::Time::GameTime();
    float fastest = 0.0f;
    float sideways = 0.0f;
    float highest = -100.0f;
    while (Platform::Time::GameTime() - popped < 3.0) {
        Step();
        const Platform::Vector3 velocity = pickUp.rb->Velocity();
        fastest = std::max(fastest, velocity.Magnitude());
        if (sideways == 0.0f) sideways = velocity.x;
        highest = std::max(highest, pickUp.transform().Position().y);
    }
    EXPECT_NEAR(std::abs(sideways), 10.0f, 0.5f) << "a hop sideways";
    EXPECT_GT(highest, 13.0f) << "a hop up";
    EXPECT_LT(fastest, 90.0f) << "never near the engine's travel limit of 100 u/s";

    // Lying on the floor, at rest.
    EXPECT_NEAR(pickUp.transform().Position().y, -36.0f + 1.5f, 0.1f);
    EXPECT_LT(pickUp.rb->Velocity().Magnitude(), 0.1f);
    EXPECT_TRUE(pickUp.coin->ActiveSelf());

    // Shown until 0.6 T, blinking until T, then back in the pool.
    bool hidden = false;
    while (Platform::Time::GameTime() - popped < 0.6 * life - 0.05) {
        Step();
        hidden = hidden || !pickUp.coin->ActiveSelf();
    }
    EXPECT_FALSE(hidden) << "blinked before 0.6 T";
    int changes = 0;
    bool wasShown = true;
    while (pickUp.gameObject().ActiveSelf() && Platform::Time::GameTime() - popped < life + 1.0) {
        Step();
        if (pickUp.coin->ActiveSelf() != wasShown) ++changes;
        wasShown = pickUp.coin->ActiveSelf();
    }
    EXPECT_NEAR(Platform::Time::GameTime() - popped, life, 0.05);
    // Each 0.1 s half period counts from the end of the 0.01 s frame it began in.
    const double halfPeriod = 0.1 + 0.01;
    EXPECT_NEAR(changes, 0.4 * life / halfPeriod, 2) << "off and on every 0.1 s for 4 s";
    EXPECT_TRUE(spawner->GetActiveObjectsList().empty());
}

TEST_F(CurrencyTemplateTest, PoppedPickUpsPassThroughEachOther) {
    Brolt::Currency& first = Spawn({-6.0f, 0.0f, 0.0f}, 0.0f);
    Brolt::Currency& second = Spawn({6.0f, 0.0f, 0.0f}, 0.0f);
    Step(3);
    ASSERT_TRUE(first.coin->ActiveSelf());
    ASSERT_TRUE(second.coin->ActiveSelf());
    first.transform().SetPosition({-6.0f, 0.0f, 0.0f});
    second.transform().SetPosition({6.0f, 0.0f, 0.0f});
    first.rb->SetVelocity({30.0f, 0.0f, 0.0f});
    second.rb->SetVelocity({-30.0f, 0.0f, 0.0f});
    StepSeconds(0.4f);
    EXPECT_GT(first.transform().Position().x, 4.0f);
    EXPECT_LT(second.transform().Position().x, -4.0f);
}

TEST_F(CurrencyTemplateTest, PoppedPickUpPassesThroughAWaitingOne) {
    // A pick-up in its wait has taken the exclusion off; one that has popped keeps it, so a
    // waiting one only meets another waiting one.
    Brolt::Currency& waiting = Spawn({0.0f, 0.0f, 0.0f}, 5.0f);
    Brolt::Currency& popped = Spawn({0.0f, 10.0f, 0.0f}, 0.0f);
    Step(3);
    EXPECT_EQ(waiting.col->ExcludeLayers() & (1u << Brolt::GameLayers::Currency), 0u);
    EXPECT_NE(popped.col->ExcludeLayers() & (1u << Brolt::GameLayers::Currency), 0u);
    popped.transform().SetPosition({0.0f, 4.0f, 0.0f});
    popped.rb->SetVelocity({0.0f, -40.0f, 0.0f});
    StepSeconds(0.3f);
    EXPECT_LT(popped.transform().Position().y, -5.0f) << "fell through the waiting one";
    EXPECT_EQ(waiting.transform().Position(), Platform::Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace App
