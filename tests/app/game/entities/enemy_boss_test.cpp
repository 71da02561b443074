#include "game/entities/enemy_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/boss_template.h"
#include "framework/base/common_utils.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/ammo.h"
#include "game/entities/coin_generator.h"
#include "game/entities/collision_detector.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object_boss.h"
#include "game/entities/floater_boss_movement.h"
#include "game/entities/game_layers.h"
#include "game/entities/normal_player.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_target.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/physics_fixture.h"
#include "support/projectile_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Drop = std::pair<CurrencyType, int>;

constexpr Vector3 kHoverPoint{0.0f, 25.0f, 0.0f};

void ExpectUpright(Platform::Quaternion rotation) {
    EXPECT_NEAR(rotation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.y, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);
}

// The pick-up as the drop rules need it: the pool's template with the record's references.
void BuildPickup(Platform::GameObject& root) {
    root.SetName("Pickup");
    auto& pickup = root.AddComponent<Currency>();
    pickup.rb = &root.AddComponent<Platform::Rigidbody>();
    pickup.col = &root.AddComponent<Platform::SphereCollider>();
    pickup.col->SetLayer(GameLayers::Currency);
    root.AddComponent<CustomGravity>();
    for (Platform::GameObject** visual :
         {&pickup.coin, &pickup.cup, &pickup.gem, &pickup.ghostpower, &pickup.freezepower,
          &pickup.coinblastpower}) {
        *visual = &root.CreateChild("Visual");
    }
    pickup.coinSprites.resize(8);
}

// The real boss template under the real level controller on a boss level, with a pick-up
// pool, a coin generator, a preference store, the game's camera and the tween system.
class EnemyBossTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        TimeHandler::ResetTime();
        GameLayers::Configure(world->Layers());
        tweens = std::make_unique<Platform::TweenSystem>();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());

        Locator::Reset();
        Locator::currencyTemplate = BuildPickup;
        Locator::coinGenerator = std::make_shared<CoinGenerator>();
        coins = Locator::coinGenerator.get();

        Platform::GameObject& cameraObject = scene->CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
        camera = &cameraObject.AddComponent<Platform::Camera>();

        level = &scene->CreateGameObject("GameplayScreen").AddComponent<GameplayScreenHandler>();
        Locator::gameplayScreenHandler = level;
        level->isBossLevel = true;
        level->totalLevelScore = 50;
        pickups = &scene->CreateGameObject("CurrencySpawner").AddComponent<CurrencySpawner>();
        pickups->initialPoolCapacity = 4;
        Locator::currencySpawner = pickups;
        Step();  // the pool stocks itself when it starts

        // No pay-out and no cup unless a test asks for them.
        coins->_totalCoinsCreated = 1e9;
        coins->cupDropLimit = 0;
    }
    void TearDown() override {
        EnemyBoss::EnemyDestroyed.Clear();
        NormalPlayer::ResetStatics();
        tweens.reset();
        PhysicsTest::TearDown();
        Locator::Reset();
        Platform::PlayerPrefs::Install(nullptr);
    }

    // What the boss spawn routine does, minus the flight, so the boss holds still at its
    // hover point.
    EnemyBoss& Spawn(int tag) {
        EnemyBoss& boss = Platform::Instantiate<EnemyBoss>(App::BuildEnemyBoss,
                                                           &level->gameObject(), "EnemyBoss");
        boss.transform().SetPosition(kHoverPoint);
        boss.Init(EnemyType::XL, 0, tag);
        return boss;
    }

    std::vector<Drop> Drops() const { return Testing::ActivePickups(*pickups); }

    int StoredKills() const { return PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS); }

    // A projectile as the ammo template builds it, with a trigger that the boss's body meets.
    Ammo& Fire(Vector3 from, Vector3 direction, int damage) {
        return Testing::FireTestProjectile(*scene, from, direction, damage);
    }

    float ViewLeftEdge() const { return camera->ScreenToWorldPoint({0.0f, 0.0f, 90.0f}).x; }

    std::unique_ptr<Platform::TweenSystem> tweens;
    std::unique_ptr<Platform::PreferenceStore> store;
    Platform::Camera* camera = nullptr;
    GameplayScreenHandler* level = nullptr;
    CurrencySpawner* pickups = nullptr;
    CoinGenerator* coins = nullptr;
};

TEST_F(EnemyBossTest, InitSetsUpTheXlBodyFaceTagAndScale) {
    EnemyBoss& boss =
        Platform::Instantiate<EnemyBoss>(App::BuildEnemyBoss, &level->gameObject(), "EnemyBoss");
    boss.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    boss.Init(EnemyType::XL, 7, 40);

    EXPECT_EQ(boss.GetEnemyType(), EnemyType::XL);
    EXPECT_EQ(boss.GetTagNumber(), 40);
    EXPECT_EQ(boss.currentTagNumber, 40);
    EXPECT_EQ(boss.GetSmallEnemyCount(), 8);
    EXPECT_EQ(boss.GetEmojiIndex(), 0);
    EXPECT_EQ(boss.transform().LocalScale(), Vector3(20.0f, 20.0f, 20.0f));
    ExpectUpright(boss.transform().Rotation());
    EXPECT_EQ(boss.tagNumberText->text, "40");
    EXPECT_TRUE(boss.tagNumberText->gameObject().ActiveInHierarchy());

    EnemyObjectBoss& body = *boss.xlEnemyObject;
    EXPECT_TRUE(body.gameObject().ActiveInHierarchy());
    EXPECT_EQ(body.enemy, &boss);
    ASSERT_EQ(body.emojiList.size(), 1u);
    EnemyEmoji& face = *body.emojiList[0];
    EXPECT_EQ(body.activeEmoji, face.emojiDefault);
    EXPECT_TRUE(face.emojiDefault->ActiveSelf());
    EXPECT_FALSE(face.emojiHit->ActiveSelf());
    EXPECT_FALSE(face.emojiFreeze->ActiveSelf());
    EXPECT_EQ(boss.movable, nullptr) << "Init alone gives no flight";
}

TEST_F(EnemyBossTest, ImageAndSliderStaySwitchedOffButFollowTheRemainingShare) {
    EnemyBoss& boss =
        Platform::Instantiate<EnemyBoss>(App::BuildEnemyBoss, &level->gameObject(), "EnemyBoss");
    ASSERT_NE(boss.tagNumberImage, nullptr);
    ASSERT_NE(boss.healthSlider, nullptr);
    // A template may have left them on; Init switches them off all the same.
    boss.tagNumberImage->gameObject().SetActive(true);
    boss.healthSlider->gameObject().SetActive(true);
    boss.Init(EnemyType::XL, 0, 40);
    boss.HandleDamageTaken(10);
    EXPECT_FALSE(boss.tagNumberImage->gameObject().ActiveSelf());
    EXPECT_FALSE(boss.healthSlider->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(boss.tagNumberImage->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(boss.healthSlider->Value(), 0.75f);
}

TEST_F(EnemyBossTest, InitMovmentStartsTheFloaterFlightAtTheFullSize) {
    EnemyBoss& boss =
        Platform::Instantiate<EnemyBoss>(App::BuildEnemyBoss, &level->gameObject(), "EnemyBoss");
    boss.InitMovment(EnemyType::XL, 0, 50);
    auto* flight = dynamic_cast<FloaterBossMovement*>(boss.movable.get());
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->yPos, 25.0f);
    // The turning points are taken after the scale is set: 10 inside the edge, not 0.5.
    EXPECT_NEAR(flight->xLeftPoint, ViewLeftEdge() + 10.0f, 1e-4f);
    EXPECT_EQ(boss.transform().Position(), Vector3(0.0f, 55.0f, 0.0f));
    EXPECT_EQ(boss.currentTagNumber, 50);
    Step(30);
    EXPECT_NEAR(boss.transform().Position().y, 25.0f, 1e-3f);
}

struct HitRow {
    const char* name;
    int tag;
    std::vector<int> hits;
    int remaining;
    const char* text;
    bool dies;
};

TEST_F(EnemyBossTest, EveryHitLowersTheTagAndAddsItsFullDamageToTheLevelScore) {
    const HitRow rows[] = {
        {"one hit", 10, {3}, 7, "7", false},
        {"hits add up", 10, {3, 4}, 3, "3", false},
        {"exactly worn down", 6, {3, 3}, 0, "0", true},
        {"overkill is scored in full", 1, {3}, -2, "-2", true},
        {"large tags are shortened", 12000, {1}, 11999, nullptr, false},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        level->currentLevelScore = 0;
        EnemyBoss& boss = Spawn(row.tag);
        Platform::Handle<EnemyBoss> handle(boss);
        int scored = 0;
        for (int damage : row.hits) {
            boss.HandleDamageTaken(damage);
            scored += damage;
        }
        EXPECT_EQ(boss.currentTagNumber, row.remaining);
        const std::string expectedText =
            row.text != nullptr
                ? row.text
                : Ondel::CommonUtils::FormatLargeValue(std::to_string(row.remaining));
        EXPECT_EQ(boss.tagNumberText->text, expectedText);
        EXPECT_EQ(level->currentLevelScore, scored);
        EXPECT_FLOAT_EQ(level->levelProgress, static_cast<float>(scored) / 50.0f);
        EXPECT_EQ(boss.gameObject().IsDestroyed(), row.dies);
        Step();
        EXPECT_EQ(static_cast<bool>(handle), !row.dies);
        if (handle) Platform::Destroy(handle->gameObject());
        Step();
    }
}

TEST_F(EnemyBossTest, TagOneHitByThreeDiesAtOnceWithItsDropsAndGoesAtTheEndOfTheFrame) {
    int destroyedEvents = 0;
    EnemyBoss::EnemyDestroyed.Add([&destroyedEvents] { ++destroyedEvents; });
    coins->cupDropLimit = 1;
    coins->_totalCoinsCreated = 0.0;
    coins->_totalCoinsNeeded = 130.0;  // with no coin speed set, the kill adds nothing more
    Platform::Random::InitState(3);    // a draw that pays
    level->totalLevelScore = 1;        // the boss total is the boss's tag
    EnemyBoss& boss = Spawn(1);
    Platform::Handle<EnemyBoss> handle(boss);

    boss.HandleDamageTaken(3);

    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(level->currentLevelScore, 3);
    EXPECT_EQ(level->levelKills, 1);
    EXPECT_EQ(StoredKills(), 1);
    EXPECT_EQ(level->cumulativeLevelKills, 0) << "the boss is no S kill";
    // The killing hit took the progress past every cup threshold.
    EXPECT_EQ(Drops(), (std::vector<Drop>{{CurrencyType::cup, 1},
                                          {CurrencyType::coin, 25},
                                          {CurrencyType::coin, 25},
                                          {CurrencyType::coin, 15}}));
    for (Currency* pickup : pickups->GetActiveObjectsList()) {
        EXPECT_EQ(pickup->transform().Position(), kHoverPoint);
    }
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_TRUE(boss.gameObject().IsDestroyed());
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(EnemyBossTest, CoinsPopOutTwoTenthsOfASecondApart) {
    coins->_totalCoinsCreated = 0.0;
    coins->_totalCoinsNeeded = 130.0;
    Platform::Random::InitState(3);
    Spawn(1).HandleDamageTaken(1);
    const std::vector<Currency*> dropped = pickups->GetActiveObjectsList();
    ASSERT_EQ(dropped.size(), 3u);
    const auto shown = [&dropped] {
        std::vector<bool> visible;
        for (Currency* coin : dropped) visible.push_back(coin->coin->ActiveSelf());
        return visible;
    };
    const double start = Platform::Time::GameTime();
    const auto runUntil = [this, start](double seconds) {
        while (Platform::Time::GameTime() - start < seconds - 1e-6) Step();
    };
    runUntil(0.15);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    runUntil(0.25);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    runUntil(0.45);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    runUntil(0.65);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(EnemyBossTest, HitsWhileThePlayerIsPausedChangeNothing) {
    EnemyBoss& boss = Spawn(1);
    NormalPlayer::isPlayerPaused = true;
    boss.HandleDamageTaken(3);
    EXPECT_EQ(boss.currentTagNumber, 1);
    EXPECT_EQ(boss.tagNumberText->text, "1");
    EXPECT_EQ(level->currentLevelScore, 0);
    EXPECT_EQ(level->levelProgress, 0.0f);
    EXPECT_FALSE(boss.gameObject().IsDestroyed());
    NormalPlayer::isPlayerPaused = false;
    boss.HandleDamageTaken(3);
    EXPECT_TRUE(boss.gameObject().IsDestroyed());
}

TEST_F(EnemyBossTest, AHitAfterTheKillingHitInTheSameFrameCountsNothing) {
    int destroyedEvents = 0;
    EnemyBoss::EnemyDestroyed.Add([&destroyedEvents] { ++destroyedEvents; });
    EnemyBoss& boss = Spawn(2);
    boss.HandleDamageTaken(2);
    boss.HandleDamageTaken(2);
    EXPECT_EQ(level->currentLevelScore, 2);
    EXPECT_EQ(level->levelKills, 1);
    EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(EnemyBossTest, AProjectileThroughTheBodysTriggerLowersTheTagOnce) {
    EnemyBoss& boss = Spawn(5);
    Step();  // the body's trigger takes its place at the boss's full size
    // 8 units off the centre line: inside the scaled trigger (radius 10), far outside 0.5.
    Fire({8.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2);
    for (int frame = 0; frame < 150 && boss.currentTagNumber == 5; ++frame) Step();
    EXPECT_EQ(boss.currentTagNumber, 3);
    EXPECT_EQ(level->currentLevelScore, 2);
    Step(100);  // through and out of the other side
    EXPECT_EQ(boss.currentTagNumber, 3);
    EXPECT_EQ(level->currentLevelScore, 2);
}

TEST_F(EnemyBossTest, AProjectileThatMissesTheBodyDoesNoHarm) {
    EnemyBoss& boss = Spawn(5);
    Step();
    Fire({12.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2);
    Step(150);
    EXPECT_EQ(boss.currentTagNumber, 5);
}

TEST_F(EnemyBossTest, DyingMidFlightStopsTheFlightAndItsTweens) {
    EnemyBoss& boss =
        Platform::Instantiate<EnemyBoss>(App::BuildEnemyBoss, &level->gameObject(), "EnemyBoss");
    boss.InitMovment(EnemyType::XL, 0, 4);
    Step(150);  // drifting to the left point
    const Platform::TweenTarget target = Platform::TweenTarget::Of(boss.transform());
    ASSERT_TRUE(Platform::TweenSystem::IsTweening(target));
    boss.HandleDamageTaken(4);
    EXPECT_FALSE(Platform::TweenSystem::IsTweening(target));
    Step(2);
    EXPECT_EQ(Platform::TweenSystem::TotalActiveTweens(), 0);
}

TEST_F(EnemyBossTest, WithNoServicesInTheLocatorTheBossStillDies) {
    int destroyedEvents = 0;
    EnemyBoss::EnemyDestroyed.Add([&destroyedEvents] { ++destroyedEvents; });
    EnemyBoss& boss = Spawn(3);
    Locator::Reset();
    Platform::Handle<EnemyBoss> handle(boss);
    boss.HandleDamageTaken(5);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(Drops().empty());
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(EnemyBossTest, TheTagStaysUprightWhateverTheBossesTurn) {
    EnemyBoss& boss = Spawn(3);
    boss.transform().SetEulerAngles({0.0f, 0.0f, 40.0f});
    Step();
    ExpectUpright(boss.enemyHUDCanvas->Rotation());
}

}  // namespace
}  // namespace Brolt
