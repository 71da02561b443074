#include "platform/core/handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class Marker : public Behaviour {};

class HandleTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            object = &scene.CreateGameObject("Target");
            marker = &object->AddComponent<Marker>();
        });
    }

    GameObject* object = nullptr;
    Marker* marker = nullptr;
};

TEST_F(HandleTest, EmptyHandlesReadAsNull) {
    Handle<GameObject> unset;
    Handle<GameObject> fromNull = nullptr;

    EXPECT_FALSE(unset);
    EXPECT_EQ(unset.Get(), nullptr);
    EXPECT_FALSE(fromNull);
    EXPECT_TRUE(unset == fromNull);
}

TEST_F(HandleTest, HandleReadsItsTargetUntilTheRealDestructionAtTheEndOfTheFrame) {
    Handle<GameObject> toObject = object;
    Handle<Marker> toComponent = marker;

    Destroy(*object);
    EXPECT_EQ(toObject.Get(), object) << "Destroy only marks";
    EXPECT_EQ(toComponent.Get(), marker);
    EXPECT_TRUE(toObject->IsDestroyed());
    Step();

    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent) << "components go with their object";
    EXPECT_TRUE(toObject == nullptr);
}

TEST_F(HandleTest, HandleNeverResolvesToAnObjectMadeLater) {
    Handle<GameObject> old = object;
    Destroy(*object);
    Step();

    // New objects are likely to reuse the freed slot; the old handle must not see them.
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 8; ++i) {
        fresh.emplace_back(&TheEngine().Scenes().ActiveScene()->CreateGameObject("New"));
    }
    auto detached = std::make_unique<GameObject>("Detached");

    EXPECT_FALSE(old);
    for (const Handle<GameObject>& handle : fresh) {
        EXPECT_TRUE(handle);
        EXPECT_FALSE(handle == old);
    }
    EXPECT_FALSE(old == detached.get());
}

TEST_F(HandleTest, HandleComparesByIdentity) {
    Handle<GameObject> first = object;
    Handle<GameObject> second = *object;
    Handle<GameObject> other = &TheEngine().Scenes().ActiveScene()->CreateGameObject("Other");

    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first == other);
    EXPECT_TRUE(first == object);
    first.Reset();
    EXPECT_FALSE(first);
}

TEST_F(HandleTest, HandlesIntoAnUnloadedSceneReadAsEmpty) {
    Handle<GameObject> toObject = object;
    Handle<Behaviour> toBehaviour = marker;

    LoadTestScene();

    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toBehaviour);
}

}  // namespace
}  // namespace Platform
