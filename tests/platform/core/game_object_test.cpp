#include "platform/core/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;
using Events = std::vector<std::string>;

class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

class GameObjectTest : public Testing::EngineTest {
protected:
    // Root > Middle > Leaf, all active.
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            root = &scene.CreateGameObject("Root");
            middle = &root->CreateChild("Middle");
            leaf = &middle->CreateChild("Leaf");
        });
    }

    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
};

struct ActiveCase {
    bool isRootOn;
    bool isMiddleOn;
    bool isLeafOn;
    bool isLeafActiveInHierarchy;
};

TEST_F(GameObjectTest, ActiveInHierarchyNeedsTheOwnFlagAndEveryAncestorsFlag) {
    const ActiveCase cases[] = {
        {true, true, true, true},   {false, true, true, false},  {true, false, true, false},
        {true, true, false, false}, {false, false, true, false},
    };
    for (const ActiveCase& c : cases) {
        root->SetActive(c.isRootOn);
        middle->SetActive(c.isMiddleOn);
        leaf->SetActive(c.isLeafOn);
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.isLeafActiveInHierarchy)
            << c.isRootOn << c.isMiddleOn << c.isLeafOn;
        EXPECT_EQ(leaf->ActiveSelf(), c.isLeafOn) << "a parent's switch leaves the child's flag";
    }
}

TEST_F(GameObjectTest, SwitchingAParentOffDisablesEveryLiveBehaviourBelowIt) {
    middle->AddComponent<Probe>(events, "Middle", kNoUpdates);
    leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    GameObject& sleeping = middle->CreateChild("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Probe>(events, "Sleeping", kNoUpdates);
    events.clear();

    root->SetActive(false);
    root->SetActive(true);

    EXPECT_EQ(events,
              (Events{"Middle.OnDisable", "Leaf.OnDisable", "Middle.OnEnable", "Leaf.OnEnable"}));
}

TEST_F(GameObjectTest, SwitchingAChildWhileItsParentIsOffRunsNoHook) {
    leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    root->SetActive(false);
    events.clear();

    leaf->SetActive(false);
    leaf->SetActive(true);
    EXPECT_TRUE(events.empty());

    root->SetActive(true);
    EXPECT_EQ(events, (Events{"Leaf.OnEnable"}));
}

TEST_F(GameObjectTest, SetParentKeepsLocalValuesAndRefusesACycle) {
    GameObject& other = TheEngine().Scenes().ActiveScene()->CreateGameObject("Other");
    leaf->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});

    leaf->SetParent(&other);
    EXPECT_EQ(leaf->Parent(), &other);
    EXPECT_EQ(middle->ChildCount(), 0u);
    EXPECT_EQ(leaf->transform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));

    root->SetParent(middle);  // under its own child
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(TakeProblems().size(), 1u);

    leaf->SetParent(nullptr);
    EXPECT_EQ(leaf->Parent(), nullptr);
    EXPECT_EQ(leaf->GetScene(), TheEngine().Scenes().ActiveScene());
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->FindRoot("Leaf"), leaf);
}

TEST_F(GameObjectTest, MovingUnderAnInactiveParentSwitchesTheBehavioursOff) {
    Probe& probe = leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    GameObject& off = TheEngine().Scenes().ActiveScene()->CreateGameObject("Off");
    off.SetActive(false);
    events.clear();

    leaf->SetParent(&off);
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    leaf->SetParent(root);

    EXPECT_EQ(events, (Events{"Leaf.OnDisable", "Leaf.OnEnable"}));
}

TEST_F(GameObjectTest, ComponentLookupsFollowTheHierarchyAndItsActiveState) {
    Marker& onRoot = root->AddComponent<Marker>();
    Marker& onLeaf = leaf->AddComponent<Marker>();
    OtherMarker& other = middle->AddComponent<OtherMarker>();

    EXPECT_EQ(leaf->GetComponent<Marker>(), &onLeaf);
    EXPECT_EQ(leaf->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<OtherMarker>(), &other);
    EXPECT_EQ(middle->GetComponentInParent<Marker>(), &onRoot);
    EXPECT_EQ(middle->GetComponentInChildren<Marker>(), &onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&onRoot, &onLeaf}));

    leaf->SetActive(false);
    EXPECT_EQ(middle->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<Marker>(true), &onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&onRoot}));
    EXPECT_EQ(root->FindChild("Middle"), middle);
    EXPECT_EQ(root->FindChild("Leaf"), nullptr) << "only direct children";
}

TEST_F(GameObjectTest, InstantiatePlacesTheCopyUnderTheParentOrAmongTheRoots) {
    Template withMarker = [](GameObject& object) { object.AddComponent<Marker>(); };

    GameObject& asRoot = Instantiate(withMarker, nullptr, "Copy");
    Marker& underLeaf = Instantiate<Marker>(withMarker, leaf, "Child copy");

    EXPECT_EQ(asRoot.Parent(), nullptr);
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->FindRoot("Copy"), &asRoot);
    EXPECT_EQ(underLeaf.gameObject().Parent(), leaf);
    EXPECT_EQ(underLeaf.gameObject().Name(), "Child copy");
    EXPECT_EQ(underLeaf.gameObject().GetScene(), TheEngine().Scenes().ActiveScene());
}

TEST_F(GameObjectTest, InstantiateUnderAnInactiveParentWakesNothingUntilTheParentIsOn) {
    middle->SetActive(false);
    Template withProbe = [this](GameObject& object) {
        object.AddComponent<Probe>(events, "Copy", kNoUpdates);
    };

    GameObject& copy = Instantiate(withProbe, middle);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(copy.ActiveSelf());

    middle->SetActive(true);
    EXPECT_EQ(events, (Events{"Copy.Awake", "Copy.OnEnable"}));
}

TEST_F(GameObjectTest, DestroyMarksTheSubtreeAtOnceAndRemovesItAtTheEndOfTheFrame) {
    Handle<GameObject> middleHandle = middle;
    Handle<GameObject> leafHandle = leaf;

    Destroy(*middle);
    Destroy(*middle);  // a second call changes nothing
    EXPECT_TRUE(middle->IsDestroyed());
    EXPECT_TRUE(leaf->IsDestroyed());
    EXPECT_FALSE(root->IsDestroyed());
    EXPECT_EQ(root->FindChild("Middle"), middle) << "still there until the end of the frame";
    Step();

    EXPECT_FALSE(middleHandle);
    EXPECT_FALSE(leafHandle);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(GameObjectTest, DestroyOfAChildAndItsParentInOneFrameRunsOnDestroyOnce) {
    middle->AddComponent<Probe>(events, "Middle", kNoUpdates);
    leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    events.clear();

    Destroy(*leaf);
    Destroy(*middle);
    Step();

    EXPECT_EQ(events,
              (Events{"Leaf.OnDisable", "Middle.OnDisable", "Leaf.OnDestroy", "Middle.OnDestroy"}));
}

TEST_F(GameObjectTest, OnDestroyStillSeesTheObjectInItsPlace) {
    root->transform().SetPosition({10.0f, 0.0f, 0.0f});
    leaf->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Probe& probe = leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    Vector3 positionInOnDestroy;
    GameObject* parentInOnDestroy = nullptr;
    probe.onDestroy = [&](Probe& self) {
        positionInOnDestroy = self.transform().Position();
        parentInOnDestroy = self.gameObject().Parent();
    };

    Destroy(*leaf);
    Step();

    EXPECT_EQ(positionInOnDestroy, Vector3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(parentInOnDestroy, middle);
}

TEST_F(GameObjectTest, ObjectMovedUnderADestroyedParentIsSwitchedOffAndGoesWithIt) {
    GameObject& mover = TheEngine().Scenes().ActiveScene()->CreateGameObject("Mover");
    mover.AddComponent<Probe>(events, "Mover", kNoUpdates);
    Handle<GameObject> moverHandle = mover;
    events.clear();

    Destroy(*middle);
    mover.SetParent(middle);
    EXPECT_TRUE(mover.IsDestroyed());
    EXPECT_EQ(events, (Events{"Mover.OnDisable"}));
    Step();

    EXPECT_EQ(events, (Events{"Mover.OnDisable", "Mover.OnDestroy"}));
    EXPECT_FALSE(moverHandle);
}

TEST_F(GameObjectTest, DestroyBetweenFramesSurvivesASceneChangeInTheNextFrame) {
    leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    events.clear();

    Destroy(*leaf);
    TheEngine().Scenes().LoadScene(kTestSceneName);  // the reload frees the old objects first
    Step();

    EXPECT_EQ(events, (Events{"Leaf.OnDisable", "Leaf.OnDestroy"}));
    // The new scene's objects may sit where the old ones were; the flush must not take them.
    EXPECT_EQ(middle->ChildCount(), 1u);
    EXPECT_FALSE(leaf->IsDestroyed());
}

TEST_F(GameObjectTest, ComponentDestroyedBetweenFramesSurvivesASceneChange) {
    Probe& probe = leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);
    events.clear();

    Destroy(probe);
    TheEngine().Scenes().LoadScene(kTestSceneName);
    Step();

    EXPECT_EQ(events, (Events{"Leaf.OnDisable", "Leaf.OnDestroy"}));
}

TEST_F(GameObjectTest, TemplateChildWithoutASceneCannotBecomeARoot) {
    GameObject* loose = nullptr;
    Template builder = [&loose](GameObject& object) {
        loose = &object.CreateChild("Child");
        loose->SetParent(nullptr);
    };

    GameObject& copy = Instantiate(builder);

    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(&copy.Child(0), loose);
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(GameObjectTest, DontDestroyOnLoadTakesOnlyRootsThatAreNotDestroyed) {
    DontDestroyOnLoad(*leaf);
    EXPECT_EQ(leaf->GetScene(), TheEngine().Scenes().ActiveScene());
    EXPECT_EQ(TakeProblems().size(), 1u);

    Destroy(*root);
    DontDestroyOnLoad(*root);
    EXPECT_EQ(root->GetScene(), TheEngine().Scenes().ActiveScene());
    EXPECT_EQ(TakeProblems().size(), 1u);
    Step();
    EXPECT_EQ(TheEngine().Scenes().PersistentScene().RootCount(), 0u);
}

TEST_F(GameObjectTest, DisplayTextNamesTheObjectAndTheTypeWithItsNamespace) {
    Probe& probe = leaf->AddComponent<Probe>(events, "Leaf", kNoUpdates);

    EXPECT_EQ(probe.TypeName(), "Testing.Probe");
    EXPECT_EQ(probe.DisplayText(), "Leaf (Testing.Probe)");
}

}  // namespace
}  // namespace Platform
