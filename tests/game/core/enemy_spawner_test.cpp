#include "game/core/enemy_spawner.h"

#include <gtest/gtest.h>

#include "game/core/locator.h"
#include "game/entities/enemy.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace Brolt {
namespace {

class EnemySpawnerTest : public testing::Test {
protected:
    void SetUp() override {
        Locator::Reset();
        Locator::enemyTemplate = [](Platform::GameObject& root) {
            root.AddComponent<Enemy>();
        };
        Platform::Engine& engine = Platform::Engine::Boot();
        engine.Scenes().RegisterScene("Pool", [this](Platform::Scene& scene) {
            spawner = &scene.CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
        });
        engine.Scenes().LoadScene("Pool");
        engine.RunFrame(0.01f);  // the pool creates its stock when it starts
    }
    void TearDown() override {
        Platform::Engine::Shutdown();
        Locator::Reset();
    }

    // What the level controller does: take one, switch it on.
    Enemy* Launch() {
        Enemy* enemy = spawner->GetObjectFromPool();
        enemy->gameObject().SetActive(true);
        return enemy;
    }

    EnemySpawner* spawner = nullptr;
};

TEST_F(EnemySpawnerTest, StartCreatesTheStockInactiveUnderThePool) {
    ASSERT_EQ(spawner->pool.size(), 10u);
    for (Enemy* enemy : spawner->pool) {
        EXPECT_FALSE(enemy->gameObject().ActiveSelf());
        EXPECT_EQ(enemy->gameObject().Parent(), &spawner->gameObject());
    }
    EXPECT_TRUE(spawner->GetActiveEnemyList().empty());
}

TEST_F(EnemySpawnerTest, HandsOutTheLowestFreeIndexFirst) {
    Enemy* first = Launch();
    Enemy* second = Launch();
    EXPECT_EQ(first, spawner->pool[0]);
    EXPECT_EQ(second, spawner->pool[1]);
    spawner->AddObjectBackToPool(first);
    EXPECT_EQ(Launch(), spawner->pool[0]);
}

TEST_F(EnemySpawnerTest, ItemNotYetSwitchedOnIsStillFree) {
    Enemy* taken = spawner->GetObjectFromPool();
    EXPECT_EQ(spawner->GetObjectFromPool(), taken);
}

TEST_F(EnemySpawnerTest, GrowsByOneWhenEveryItemIsBusyAndKeepsThePeak) {
    for (int i = 0; i < 10; ++i) Launch();
    Enemy* eleventh = Launch();
    ASSERT_EQ(spawner->pool.size(), 11u);
    EXPECT_EQ(eleventh, spawner->pool[10]);
    spawner->ResetPool();
    EXPECT_EQ(spawner->pool.size(), 11u);
    EXPECT_EQ(spawner->GetObjectFromPool(), spawner->pool[0]);
}

TEST_F(EnemySpawnerTest, ActiveListFollowsPoolOrderAndThePoolObject) {
    Enemy* a = Launch();
    Enemy* b = Launch();
    Enemy* c = Launch();
    spawner->AddObjectBackToPool(b);
    EXPECT_EQ(spawner->GetActiveEnemyList(), (std::vector<Enemy*>{a, c}));
    // Items count as active only while the pool's own object is on as well.
    spawner->gameObject().SetActive(false);
    EXPECT_TRUE(spawner->GetActiveEnemyList().empty());
    spawner->gameObject().SetActive(true);
    EXPECT_EQ(spawner->GetActiveEnemyList().size(), 2u);
}

TEST_F(EnemySpawnerTest, TakingBackAnInactiveItemChangesNothing) {
    Enemy* a = Launch();
    spawner->AddObjectBackToPool(spawner->pool[5]);
    EXPECT_EQ(spawner->GetActiveEnemyList(), (std::vector<Enemy*>{a}));
    EXPECT_EQ(spawner->pool.size(), 10u);
    EXPECT_FALSE(spawner->pool[5]->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Brolt
