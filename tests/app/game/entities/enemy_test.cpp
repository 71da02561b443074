#include "game/entities/enemy.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/enemy_template.h"
#include "game/core/audio_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/ammo.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/bouncing_movement.h"
#include "game/entities/coin_generator.h"
#include "game/entities/collision_detector.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object.h"
#include "game/entities/game_layers.h"
#include "game/entities/splitting_movement.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/audio_fixture.h"
#include "support/physics_fixture.h"
#include "support/projectile_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

constexpr int kGemUnlockLevel = 6;  // the gem-drop record's default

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

// A ball pool of the real ball template, the real level controller, a pick-up pool, a coin
// generator, a sound manager and a preference store: what a dying ball talks to.
class EnemyTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        TimeHandler::ResetTime();
        GameLayers::Configure(world->Layers());
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        audio = std::make_unique<Platform::AudioSystem>(audioBackend);
        TheEngine().AddSystem(*audio);

        Locator::Reset();
        Locator::enemyTemplate = App::BuildEnemy;
        Locator::currencyTemplate = BuildPickup;
        Locator::coinGenerator = std::make_shared<CoinGenerator>();
        coins = Locator::coinGenerator.get();

        Platform::GameObject& cameraObject = scene->CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
        cameraObject.AddComponent<Platform::Camera>();

        // The groups are scene data: in place before the manager wakes.
        Platform::GameObject& soundsObject = scene->CreateGameObject("AudioManager");
        soundsObject.SetActive(false);
        sounds = &soundsObject.AddComponent<AudioManager>();
        Sound bounce;
        bounce.name = "emoji_bounce";
        bounce.clip = Testing::MakeToneClip("emoji_bounce", 0.1);
        Sound burst;
        burst.name = "split_burst";
        burst.clip = Testing::MakeToneClip("split_burst", 0.5);
        sounds->enemySounds = {bounce, burst};
        soundsObject.SetActive(true);

        level = &scene->CreateGameObject("GameplayScreen").AddComponent<GameplayScreenHandler>();
        Locator::gameplayScreenHandler = level;
        balls = &scene->CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
        balls->initialPoolCapacity = 4;
        Locator::enemySpawner = balls;
        pickups = &scene->CreateGameObject("CurrencySpawner").AddComponent<CurrencySpawner>();
        pickups->initialPoolCapacity = 4;
        Locator::currencySpawner = pickups;
        Step();  // the pools stock themselves when they start

        // No pay-out, no cup and no gem unless a test asks for them.
        coins->_totalCoinsCreated = 1e9;
        coins->cupDropLimit = 0;
        coins->gemDropInterval = 1;
    }
    void TearDown() override {
        if (destroyedToken != 0) Enemy::EnemyDestroyed.Remove(destroyedToken);
        Enemy::EnemyDestroyed.Clear();
        PhysicsTest::TearDown();
        audio.reset();
        Locator::Reset();
        Platform::PlayerPrefs::Install(nullptr);
    }

    // What the level controller does: take a ball, switch it on, launch it. InitSpawn leaves
    // the movement out of the way.
    Enemy& Launch(EnemyType type, int tag, int id = 0, Vector3 position = {}) {
        Enemy* ball = balls->GetObjectFromPool();
        ball->gameObject().SetActive(true);
        ball->InitSpawn(type, id, tag, position);
        return *ball;
    }

    static void Kill(Enemy& ball) { ball.HandleDamageTaken(ball.currentTagNumber); }

    static EnemyObject* ActiveBody(const Enemy& ball) {
        EnemyObject* shown = nullptr;
        int count = 0;
        for (EnemyObject* body :
             {ball.xlEnemyObject, ball.lEnemyObject, ball.mEnemyObject, ball.sEnemyObject}) {
            if (body->gameObject().ActiveSelf()) {
                shown = body;
                ++count;
            }
        }
        return count == 1 ? shown : nullptr;
    }

    std::vector<std::pair<CurrencyType, int>> Drops() const {
        return Testing::ActivePickups(*pickups);
    }

    int StoredKills() const { return PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS); }

    // A projectile as the ammo template builds it, with a trigger that the ball's body meets.
    Ammo& Fire(Vector3 from, Vector3 direction, int damage) {
        return Testing::FireTestProjectile(*scene, from, direction, damage);
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Platform::SilentAudioBackend audioBackend;
    std::unique_ptr<Platform::AudioSystem> audio;
    AudioManager* sounds = nullptr;
    GameplayScreenHandler* level = nullptr;
    EnemySpawner* balls = nullptr;
    CurrencySpawner* pickups = nullptr;
    CoinGenerator* coins = nullptr;
    Platform::Event<>::Token destroyedToken = 0;
};

struct TypeRow {
    const char* name;
    EnemyType type;
    const char* body;
    float scale;
    int smallEnemyCount;
    int emojiIndex;
    bool isTagShown;
};

const TypeRow kTypeRows[] = {
    {"XL", EnemyType::XL, "XL", 20.0f, 8, 0, true},
    {"L", EnemyType::L, "L", 15.0f, 4, 1, true},
    {"M", EnemyType::M, "M", 11.0f, 2, 2, true},
    {"S", EnemyType::S, "S", 7.0f, 1, 3, true},
    {"PowerUp", EnemyType::PowerUp, "S", 7.0f, 1, 4, false},
    // An unknown value keeps the face of the previous launch (M's, launched just before).
    {"Unknown", static_cast<EnemyType>(7), "S", 7.0f, 1, 2, true},
};

TEST_F(EnemyTest, InitAppliesTheTypeRow) {
    for (const TypeRow& row : kTypeRows) {
        SCOPED_TRACE(row.name);
        Enemy& ball = Launch(EnemyType::M, 3);
        ball.gameObject().SetActive(false);
        ASSERT_EQ(&Launch(row.type, 40, 5), &ball) << "the pool hands the same ball out again";

        EnemyObject* body = ActiveBody(ball);
        ASSERT_NE(body, nullptr) << "exactly one body is on";
        EXPECT_EQ(body->gameObject().Name(), row.body);
        EXPECT_EQ(ball.transform().LocalScale(), Vector3(row.scale, row.scale, row.scale));
        EXPECT_EQ(ball.GetSmallEnemyCount(), row.smallEnemyCount);
        EXPECT_EQ(ball.GetEmojiIndex(), row.emojiIndex);
        EXPECT_EQ(ball.GetEnemyType(), row.type);
        EXPECT_EQ(ball.GetTagNumber(), 40);
        EXPECT_EQ(ball.currentTagNumber, 40);
        EXPECT_EQ(ball.enemyId, 5);
        EXPECT_EQ(ball.tagNumberText->Enabled(), row.isTagShown);
        EXPECT_EQ(ball.tagNumberText->text, "40");
        EXPECT_FALSE(ball.tagNumberImage->gameObject().ActiveSelf());
        EXPECT_FALSE(ball.healthSlider->gameObject().ActiveSelf());
        EXPECT_EQ(body->activeEmoji,
                  body->emojiList[static_cast<size_t>(row.emojiIndex)]->emojiDefault);
        EXPECT_TRUE(body->activeEmoji->ActiveSelf());
        EXPECT_EQ(body->enemy, &ball);
        ball.gameObject().SetActive(false);
    }
}

struct TagCase {
    int tag;
    int damage;
    const char* text;
};

TEST_F(EnemyTest, TagShowsTheRemainingHitPointsInShortFormAndTheirShare) {
    const TagCase cases[] = {
        {40, 0, "40"}, {40, 15, "25"}, {1500, 0, "1.5K"}, {2500000, 500000, "2M"}};
    for (const TagCase& tagCase : cases) {
        SCOPED_TRACE(tagCase.text);
        Enemy& ball = Launch(EnemyType::S, tagCase.tag);
        if (tagCase.damage > 0) ball.HandleDamageTaken(tagCase.damage);
        EXPECT_EQ(ball.tagNumberText->text, tagCase.text);
        const float share = static_cast<float>(tagCase.tag - tagCase.damage) / tagCase.tag;
        EXPECT_FLOAT_EQ(ball.tagNumberImage->FillAmount(), share);
        EXPECT_FLOAT_EQ(ball.healthSlider->Value(), share);
        ball.gameObject().SetActive(false);
    }
}

TEST_F(EnemyTest, TagStaysUprightWhateverTheBallsRotation) {
    Enemy& ball = Launch(EnemyType::M, 10);
    ball.transform().SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, 75.0f));
    Step();
    const Vector3 right = ball.enemyHUDCanvas->Rotation().Rotate({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
}

struct SplitCase {
    const char* name;
    EnemyType type;
    int launchTag;
    std::vector<int> hits;
    EnemyType halfType;
    int halfTag;
};

TEST_F(EnemyTest, DyingBallSplitsIntoTwoSmallerBallsOfHalfItsLaunchTag) {
    const SplitCase cases[] = {
        {"quotient 0 is raised to 1", EnemyType::L, 1, {1}, EnemyType::M, 1},
        {"damage beyond the tag is lost", EnemyType::L, 10, {7, 50}, EnemyType::M, 5},
        {"worn down by small hits", EnemyType::L, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1}, EnemyType::M, 4},
        {"XL", EnemyType::XL, 40, {40}, EnemyType::L, 20},
        {"M", EnemyType::M, 7, {100}, EnemyType::S, 3},
    };
    for (const SplitCase& split : cases) {
        SCOPED_TRACE(split.name);
        balls->ResetPool();
        level->levelKills = 0;
        Enemy& parent = Launch(split.type, split.launchTag, 12, {3.0f, 4.0f, 0.0f});
        for (size_t i = 0; i + 1 < split.hits.size(); ++i) {
            parent.HandleDamageTaken(split.hits[i]);
            ASSERT_TRUE(parent.gameObject().ActiveSelf()) << "alive after hit " << i;
        }
        parent.HandleDamageTaken(split.hits.back());

        EXPECT_FALSE(parent.gameObject().ActiveSelf());
        const std::vector<Enemy*> halves = balls->GetActiveEnemyList();
        ASSERT_EQ(halves.size(), 2u);
        for (Enemy* half : halves) {
            EXPECT_NE(half, &parent);
            EXPECT_EQ(half->GetEnemyType(), split.halfType);
            EXPECT_EQ(half->GetTagNumber(), split.halfTag);
            EXPECT_EQ(half->currentTagNumber, split.halfTag);
            EXPECT_EQ(half->enemyId, 12) << "every descendant keeps the roster ball's id";
            EXPECT_NE(dynamic_cast<SplittingMovement*>(half->movable.get()), nullptr);
        }
        EXPECT_EQ(level->levelKills, 1);
        EXPECT_EQ(level->cumulativeLevelKills, 0) << "only S balls advance the level";
    }
}

TEST_F(EnemyTest, RosterBallEndsAsItsSmallEnemyCountOfSBallsAndEveryDeathCounts) {
    int destroyedEvents = 0;
    destroyedToken = Enemy::EnemyDestroyed.Add([&destroyedEvents] { ++destroyedEvents; });
    Enemy& roster = Launch(EnemyType::XL, 40, 3);
    const int expectedSmallBalls = roster.GetSmallEnemyCount();
    Kill(roster);
    std::vector<int> smallTags;
    for (int round = 0; round < 4; ++round) {
        for (Enemy* ball : balls->GetActiveEnemyList()) {
            if (ball->GetEnemyType() == EnemyType::S) smallTags.push_back(ball->GetTagNumber());
            Kill(*ball);
        }
    }
    EXPECT_TRUE(balls->GetActiveEnemyList().empty());
    EXPECT_EQ(smallTags, std::vector<int>(static_cast<size_t>(expectedSmallBalls), 5));
    EXPECT_EQ(level->levelKills, 1 + 2 + 4 + 8);
    EXPECT_EQ(StoredKills(), 1 + 2 + 4 + 8);
    EXPECT_EQ(level->cumulativeLevelKills, 8);
    EXPECT_EQ(level->smallEnemiesDestroyed, 8);
    EXPECT_EQ(destroyedEvents, 8);
}

// A remote tag floor of -1e10 once gave balls a tag of INT_MIN, which the first hit wrapped
// to a huge positive tag: the ball could not be killed and the level not won.
TEST_F(EnemyTest, AnyHitKillsABallWhoseTagIsAtOrBelowZeroWithoutWrapping) {
    struct Case {
        int tag;
        int damage;
        int remaining;
        bool isDead;
    };
    const Case cases[] = {
        {std::numeric_limits<int>::min(), 1, std::numeric_limits<int>::min(), true},
        {-5, 1, -6, true},
        {0, 1, -1, true},
        {std::numeric_limits<int>::max(), 1, 2147483646, false},
        {1, std::numeric_limits<int>::max(), -2147483646, true}};
    for (const Case& c : cases) {
        Enemy& ball = Launch(EnemyType::S, c.tag);
        ball.HandleDamageTaken(c.damage);
        EXPECT_EQ(ball.currentTagNumber, c.remaining) << "tag " << c.tag;
        EXPECT_EQ(!ball.gameObject().ActiveSelf(), c.isDead) << "tag " << c.tag;
    }
}

TEST_F(EnemyTest, PowerUpBallGrowsWithTheDamageUpToThePreviousHit) {
    Enemy& ball = Launch(EnemyType::PowerUp, 10);
    ball.HandleDamageTaken(2);
    EXPECT_EQ(ball.transform().LocalScale(), Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(ball.currentTagNumber, 8);
    ball.HandleDamageTaken(3);
    const Vector3 scale = ball.transform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 9.6f);
    EXPECT_FLOAT_EQ(scale.y, 9.6f);
    EXPECT_FLOAT_EQ(scale.z, 9.6f);
    EXPECT_EQ(ball.currentTagNumber, 5);
    EXPECT_FALSE(ball.tagNumberText->Enabled());
}

TEST_F(EnemyTest, PowerUpBallDropsOneGhostOrFreezeAndCountsNoKill) {
    int destroyedEvents = 0;
    destroyedToken = Enemy::EnemyDestroyed.Add([&destroyedEvents] { ++destroyedEvents; });
    Platform::Random::InitState(7);
    std::set<CurrencyType> dropped;
    for (int death = 0; death < 24; ++death) {
        pickups->ResetPool();
        Enemy& ball = Launch(EnemyType::PowerUp, 4);
        Kill(ball);
        const auto drops = Drops();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].second, 1);
        dropped.insert(drops[0].first);
        EXPECT_FALSE(ball.gameObject().ActiveSelf());
    }
    EXPECT_EQ(dropped,
              (std::set<CurrencyType>{CurrencyType::ghostpower, CurrencyType::freezepower}));
    EXPECT_TRUE(balls->GetActiveEnemyList().empty()) << "a power-up ball never splits";
    EXPECT_EQ(level->levelKills, 0);
    EXPECT_EQ(StoredKills(), 0);
    EXPECT_EQ(level->cumulativeLevelKills, 0);
    EXPECT_EQ(destroyedEvents, 0);
}

TEST_F(EnemyTest, DyingSBallRaisesItsEventFirstAndCountsItsKillBeforeTheLevelProgress) {
    std::vector<std::pair<int, int>> countsAtEvent;
    destroyedToken = Enemy::EnemyDestroyed.Add([this, &countsAtEvent] {
        countsAtEvent.emplace_back(level->levelKills, level->cumulativeLevelKills);
    });
    Enemy& ball = Launch(EnemyType::S, 2, 4);
    Kill(ball);
    EXPECT_EQ(countsAtEvent, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(level->levelKills, 1);
    EXPECT_EQ(StoredKills(), 1);
    EXPECT_EQ(level->cumulativeLevelKills, 1);
    EXPECT_EQ(level->smallEnemiesDestroyed, 1);
    EXPECT_FALSE(ball.gameObject().ActiveSelf());
    EXPECT_TRUE(balls->GetActiveEnemyList().empty());
}

TEST_F(EnemyTest, EveryDeathPlaysTheSplitBurst) {
    for (EnemyType type : {EnemyType::XL, EnemyType::S, EnemyType::PowerUp}) {
        SCOPED_TRACE(static_cast<int>(type));
        sounds->enemySounds[1].source->Stop();
        Kill(Launch(type, 1));
        EXPECT_TRUE(sounds->enemySounds[1].source->IsPlaying());
        EXPECT_FALSE(sounds->enemySounds[0].source->IsPlaying());
        balls->ResetPool();
    }
}

TEST_F(EnemyTest, SBallWithAnEmptyCoinListStillCountsItsKillAndDropsCupAndGem) {
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, kGemUnlockLevel);
    coins->cupDropLimit = 1;
    level->levelProgress = 0.95f;  // past every first-cup threshold (80..89 %)
    Kill(Launch(EnemyType::S, 1));
    EXPECT_EQ(Drops(), (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::cup, 1},
                                                                  {CurrencyType::gem, 1}}));
    EXPECT_EQ(level->levelKills, 1);
    EXPECT_EQ(level->cumulativeLevelKills, 1);
}

TEST_F(EnemyTest, SBallDropsTheGeneratorsCoinsInListOrder) {
    coins->_totalCoinsCreated = 0.0;
    coins->_totalCoinsNeeded = 130.0;  // with no coin speed set, the kill adds nothing
    Platform::Random::InitState(3);    // a draw that pays
    Kill(Launch(EnemyType::S, 1));
    EXPECT_EQ(Drops(),
              (std::vector<std::pair<CurrencyType, int>>{
                  {CurrencyType::coin, 25}, {CurrencyType::coin, 25}, {CurrencyType::coin, 15}}));
    EXPECT_DOUBLE_EQ(coins->_totalCoinsCreated, 65.0);
}

struct GemCase {
    const char* name;
    int level;
    int interval;
    int killsBefore;
    bool dropsGem;
};

TEST_F(EnemyTest, GemFallsByTheKillsReportedBeforeThisBall) {
    const GemCase cases[] = {
        {"first S ball of the count", kGemUnlockLevel, 3, 0, false},
        {"k = 1", kGemUnlockLevel, 3, 1, true},
        {"k = 2", kGemUnlockLevel, 3, 2, false},
        {"k = n + 1", kGemUnlockLevel, 3, 4, true},
        {"k = 2n + 1", 40, 3, 7, true},
        {"interval 1, k = 0", kGemUnlockLevel, 1, 0, true},
        {"interval 1, k = 5", kGemUnlockLevel, 1, 5, true},
        {"below the unlock level", kGemUnlockLevel - 1, 1, 1, false},
        {"interval 0", kGemUnlockLevel, 0, 1, false},
        {"negative interval", kGemUnlockLevel, -2, 1, false},
        {"negative interval, k = 3", kGemUnlockLevel, -2, 3, false},
    };
    for (const GemCase& gem : cases) {
        SCOPED_TRACE(gem.name);
        pickups->ResetPool();
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, gem.level);
        coins->gemDropInterval = gem.interval;
        level->cumulativeLevelKills = gem.killsBefore;
        Kill(Launch(EnemyType::S, 1));
        const auto expected =
            gem.dropsGem ? std::vector<std::pair<CurrencyType, int>>{{CurrencyType::gem, 1}}
                         : std::vector<std::pair<CurrencyType, int>>{};
        EXPECT_EQ(Drops(), expected);
        EXPECT_EQ(level->cumulativeLevelKills, gem.killsBefore + 1);
    }
}

struct AloneCase {
    const char* name;
    EnemyType type;
};

// A unit test may build only part of the scene: a ball on its own still dies cleanly.
TEST_F(EnemyTest, BallWithoutAnyServiceStillLeavesPlayWhenItDies) {
    const AloneCase cases[] = {
        {"XL", EnemyType::XL}, {"S", EnemyType::S}, {"PowerUp", EnemyType::PowerUp}};
    Destroy(sounds->gameObject());
    Step();
    for (const AloneCase& alone : cases) {
        SCOPED_TRACE(alone.name);
        Enemy& ball = Launch(alone.type, 2);
        Locator::Reset();
        Kill(ball);
        EXPECT_FALSE(ball.gameObject().ActiveSelf());
        EXPECT_TRUE(balls->GetActiveEnemyList().empty());
        EXPECT_TRUE(Drops().empty());
        EXPECT_EQ(level->levelKills, 0);
        Locator::enemySpawner = balls;
    }
}

TEST_F(EnemyTest, ProjectileTriggerLowersTheTagByItsDamageOncePerProjectile) {
    Enemy& ball = Launch(EnemyType::S, 10);
    ball.gameObject().GetComponent<CustomGravity>()->SetEnabled(false);
    Fire({0.0f, -12.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3);
    Step(60);
    EXPECT_EQ(ball.currentTagNumber, 7);
    EXPECT_EQ(ball.tagNumberText->text, "7");
    Fire({0.0f, -12.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3);
    Step(60);
    EXPECT_EQ(ball.currentTagNumber, 4);
}

// The physics layer sizes a shape when it is attached, so the ball refits its colliders
// whenever its scale changes while it is live.
TEST_F(EnemyTest, CollidersFollowTheScaleOfALiveBall) {
    Enemy& ball = Launch(EnemyType::S, 10);
    ball.gameObject().SetActive(false);
    ASSERT_EQ(&Launch(EnemyType::XL, 10), &ball);
    ball.gameObject().GetComponent<CustomGravity>()->SetEnabled(false);
    // Radius 10 now: a probe 8 units away touches both the solid ball and its body's trigger.
    MakeKinematicSensor("Probe", {8.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(EventsWith("Probe.OnTriggerEnter(" + ball.gameObject().Name() + ")").size(), 1u);
    EXPECT_EQ(EventsWith("Probe.OnTriggerEnter(Trigger)").size(), 1u);

    // A power-up ball grown to 12.2 (radius 6.1) is hit by a shot 5.5 units from its centre.
    ball.gameObject().SetActive(false);
    Enemy& powerUp = Launch(EnemyType::PowerUp, 10, 0, {40.0f, 0.0f, 0.0f});
    powerUp.gameObject().GetComponent<CustomGravity>()->SetEnabled(false);
    Step(2);  // in play, hits come after the physics has taken the ball to its place
    powerUp.HandleDamageTaken(4);
    powerUp.HandleDamageTaken(4);
    ASSERT_FLOAT_EQ(powerUp.transform().LocalScale().x, 12.2f);
    Fire({45.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1).speed = 0.0f;
    Step(3);
    EXPECT_EQ(powerUp.currentTagNumber, 1);
}

TEST_F(EnemyTest, RelaunchFullyReinitialisesAPooledBall) {
    Enemy& ball = Launch(EnemyType::M, 10, 3);
    ball.mEnemyObject->TakeDamage(2);  // hit face on
    ball.transform().SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, 40.0f));
    ball.rb->SetVelocity({5.0f, 6.0f, 0.0f});
    ball.rb->SetAngularVelocity(3.0f);
    Step();
    balls->ResetPool();  // a level reset: off mid-hit, without a death
    EXPECT_FALSE(ball.gameObject().ActiveSelf());

    ASSERT_EQ(&Launch(EnemyType::S, 3, 9), &ball);
    EXPECT_EQ(ball.GetEnemyType(), EnemyType::S);
    EXPECT_EQ(ball.GetTagNumber(), 3);
    EXPECT_EQ(ball.currentTagNumber, 3);
    EXPECT_EQ(ball.enemyId, 9);
    EXPECT_EQ(ball.tagNumberText->text, "3");
    EXPECT_EQ(ball.transform().LocalScale(), Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(ball.transform().Rotation(), Platform::Quaternion::Identity());
    EXPECT_EQ(ball.rb->Velocity(), Vector3::Zero());
    EXPECT_EQ(ball.rb->AngularVelocity(), 0.0f);
    EXPECT_EQ(ActiveBody(ball), ball.sEnemyObject);
    EXPECT_TRUE(ball.sEnemyObject->activeEmoji->ActiveSelf());
    EXPECT_FALSE(ball.sEnemyObject->activeEmojiHit->ActiveSelf());

    // Back to the M body: the face its routine left on the hit state starts on default again.
    ball.gameObject().SetActive(false);
    ASSERT_EQ(&Launch(EnemyType::M, 10, 3), &ball);
    EXPECT_TRUE(ball.mEnemyObject->activeEmoji->ActiveSelf());
    EXPECT_FALSE(ball.mEnemyObject->activeEmojiHit->ActiveSelf());
}

TEST_F(EnemyTest, DeadBallIsBackInThePoolInactive) {
    Enemy& ball = Launch(EnemyType::S, 1);
    Kill(ball);
    EXPECT_FALSE(ball.gameObject().ActiveSelf());
    EXPECT_EQ(balls->GetObjectFromPool(), &ball);
}

TEST_F(EnemyTest, LaunchesHoldANewStrategyAndTheBossDropKeepsTheOldOne) {
    Enemy& ball = *balls->GetObjectFromPool();
    ball.gameObject().SetActive(true);
    ball.InitBouncing(EnemyType::L, 0, 8);
    auto* bouncing = dynamic_cast<BouncingMovement*>(ball.movable.get());
    ASSERT_NE(bouncing, nullptr);
    Kill(ball);

    Enemy& half = *balls->GetActiveEnemyList().front();
    auto* splitting = dynamic_cast<SplittingMovement*>(half.movable.get());
    ASSERT_NE(splitting, nullptr);
    EXPECT_FLOAT_EQ(splitting->spawnOffset, 0.4f * 11.0f) << "thrown at the half's own size";

    balls->ResetPool();
    const std::shared_ptr<IEnemyMovable> kept = ball.movable;
    ASSERT_EQ(&Launch(EnemyType::S, 2, 0, {1.0f, 20.0f, 0.0f}), &ball);
    EXPECT_EQ(ball.movable, kept);
    EXPECT_EQ(ball.transform().Position(), Vector3(1.0f, 20.0f, 0.0f));
}

TEST_F(EnemyTest, BossDropAfterAPoolResetMidGlideFallsAsASolidBall) {
    Enemy& ball = *balls->GetObjectFromPool();
    ball.gameObject().SetActive(true);
    ball.InitBouncing(EnemyType::S, 0, 2);
    Step(2);
    auto& collider = *ball.gameObject().GetComponent<Platform::Collider>();
    ASSERT_TRUE(collider.IsTrigger()) << "gliding in";
    balls->ResetPool();

    ASSERT_EQ(&Launch(EnemyType::S, 2, 0, {0.0f, 20.0f, 0.0f}), &ball);
    EXPECT_FALSE(collider.IsTrigger());
    EXPECT_TRUE(ball.gameObject().GetComponent<CustomGravity>()->Enabled());
    EXPECT_TRUE(ball.gameObject().GetComponent<BounceBehaviour>()->EnableBounceBehaviour());
    Step(30);
    EXPECT_LT(ball.transform().Position().y, 19.0f);
}

}  // namespace
}  // namespace Brolt
