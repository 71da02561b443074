/*
 * Pins down the order in which behaviours receive their hooks through loading, enabling,
 * activation, instantiation and destruction. Probes append "label.hook" to the shared events list,
 * and callbacks set on a probe let a test act from inside a hook. LoadTestScene loads a scene and
 * also runs one frame, so Start and the first updates are already logged when it returns. Tests
 * that care about later frames therefore clear the list first, then call Step and compare the
 * whole sequence. Markers pushed by the tests themselves show whether a hook ran inside a call or
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;
using Events = std::vector<std::string>;

// Frames of 0.01 s against the default 0.02 s step give a fixed step every other frame; tests
// about the other hooks leave FixedUpdate out.
constexpr unsigned kFrameHooks = kUpdate | kLateUpdate;

class BehaviourLifecycleTest : public Testing::EngineTest {};

TEST_F(BehaviourLifecycleTest, SceneLoadPairsAwakeWithOnEnableAndStartsNothingBeforeAllHaveRun) {
    // The builder creates the objects in the order the hooks are expected: an object's components
    // in order of addition, then its children, then the next root.
    TheEngine().Scenes().RegisterScene("Test", [this](Scene& scene) {
        GameObject& first = scene.CreateGameObject("First");
        first.AddComponent<Probe>(events, "A1");
        first.AddComponent<Probe>(events, "A2");
        first.CreateChild("Child").AddComponent<Probe>(events, "C");
        scene.CreateGameObject("Second").AddComponent<Probe>(events, "B");
    });
    // Logged into the same list, so the comparison also fixes the event's place between the last
    // OnEnable and the first Start.
    TheEngine().Scenes().sceneLoaded.Add(
        [this](const std::string& name) { events.push_back("sceneLoaded " + name); });
    TheEngine().Scenes().LoadScene("Test");
    Step();

    EXPECT_EQ(events, (Events{"A1.Awake",         "A1.OnEnable",   "A2.Awake",      "A2.OnEnable",
                              "C.Awake",          "C.OnEnable",    "B.Awake",       "B.OnEnable",
                              "sceneLoaded Test", "A1.Start",      "A2.Start",      "C.Start",
                              "B.Start",          "A1.Update",     "A2.Update",     "C.Update",
                              "B.Update",         "A1.LateUpdate", "A2.LateUpdate", "C.LateUpdate",
                              "B.LateUpdate"}));
}

TEST_F(BehaviourLifecycleTest, StartComesBeforeTheFirstFixedUpdate) {
    // With the default step the loading frame would have no FixedUpdate, and the order against
    // Start would go untested.
    Time::SetFixedDeltaTime(kFrameSeconds);  // a fixed step in every frame
    LoadTestScene(
        [this](Scene& scene) { scene.CreateGameObject("A").AddComponent<Probe>(events, "A"); });

    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                              "A.LateUpdate"}));
}

TEST_F(BehaviourLifecycleTest, DisabledBehaviourGetsAwakeButStartsOnlyOnceItIsEnabled) {
    Probe* probe = nullptr;
    LoadTestScene([&](Scene& scene) {
        probe = &scene.CreateGameObject("A").AddComponent<Probe>(events, "A", kFrameHooks);
        // Switched off while the scene is still being built, before any hook has run. Awake
        // depends on the object being active and still comes; OnEnable and Start depend on the
        // behaviour too and are held back.
        probe->SetEnabled(false);
    });
    Step(3);
    EXPECT_EQ(events, (Events{"A.Awake"}));

    events.clear();
    probe->SetEnabled(true);
    // OnEnable runs inside SetEnabled, whereas Start waits for the next frame.
    EXPECT_EQ(events, (Events{"A.OnEnable"}));
    Step();
    // Off and on again between two frames gives a full OnDisable and OnEnable pair, but no second
    // Start.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    Step();

    EXPECT_EQ(events, (Events{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable",
                              "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(BehaviourLifecycleTest, BehaviourDisabledBeforeItsStartStartsOnceWhenEnabledLater) {
    Probe* late = nullptr;
    LoadTestScene([&](Scene& scene) {
        GameObject& object = scene.CreateGameObject("A");
        Probe& first = object.AddComponent<Probe>(events, "First", kNoUpdates);
        late = &object.AddComponent<Probe>(events, "Late", kUpdate);
        // Switched off by another behaviour's Start, after its own Awake and OnEnable.
        first.onStart = [late](Probe&) { late->SetEnabled(false); };
    });
    // The loading frame has already passed over Late's Start. These frames show that it stays
    // pending while the behaviour is disabled; enabling it then brings Start exactly once, ahead
    // of Update.
    Step(2);
    late->SetEnabled(true);
    Step();

    EXPECT_EQ(EventsWith("Late."), (Events{"Late.Awake", "Late.OnEnable", "Late.OnDisable",
                                           "Late.OnEnable", "Late.Start", "Late.Update"}));
}

TEST_F(BehaviourLifecycleTest, InactiveObjectRunsAwakeAndOnEnableInsideItsFirstActivation) {
    GameObject* object = nullptr;
    LoadTestScene([&](Scene& scene) {
        object = &scene.CreateGameObject("A");
        object->AddComponent<Probe>(events, "A", kFrameHooks);
        // Unlike disabling a behaviour, deactivating its object holds back Awake as well, so the
        // list is still empty after three frames.
        object->SetActive(false);
    });
    Step(2);
    ASSERT_TRUE(events.empty());

    object->SetActive(true);
    // The marker separates hooks that run inside SetActive from those of the following frame:
    // Awake and OnEnable must stand before it, Start after it.
    events.push_back("SetActive returned");
    Step();

    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "SetActive returned", "A.Start", "A.Update",
                              "A.LateUpdate"}));
}

TEST_F(BehaviourLifecycleTest, ChildOfAnInactiveParentWaitsForTheParent) {
    GameObject* parent = nullptr;
    LoadTestScene([&](Scene& scene) {
        parent = &scene.CreateGameObject("Parent");
        parent->CreateChild("Child").AddComponent<Probe>(events, "C", kNoUpdates);
        parent->SetActive(false);
    });
    EXPECT_TRUE(events.empty());
    // The child's own flag stays true; it is inactive through its parent alone. That is why
    // activating the parent is enough to wake it, with no call on the child.
    EXPECT_TRUE(parent->Child(0).ActiveSelf());
    EXPECT_FALSE(parent->Child(0).ActiveInHierarchy());

    parent->SetActive(true);

    EXPECT_EQ(events, (Events{"C.Awake", "C.OnEnable"}));
}

TEST_F(BehaviourLifecycleTest, EachActivationPairsOnEnableWithTheLastOnDisableAndAwakeRunsOnce) {
    GameObject* object = nullptr;
    LoadTestScene([&](Scene& scene) {
        object = &scene.CreateGameObject("A");
        object->AddComponent<Probe>(events, "A", kNoUpdates);
    });
    // Each round adds one OnDisable and one OnEnable. Awake and Start belong to the loading frame
    // and must not appear again.
    for (int round = 0; round < 2; ++round) {
        object->SetActive(false);
        object->SetActive(true);
    }
    object->SetActive(true);  // no change, no hook

    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable",
                              "A.OnDisable", "A.OnEnable"}));
}

TEST_F(BehaviourLifecycleTest, DestroyRunsOnDisableAtOnceAndOnDestroyAtTheEndOfTheFrame) {
    Probe* killer = nullptr;
    GameObject* victim = nullptr;
    LoadTestScene([&](Scene& scene) {
        killer = &scene.CreateGameObject("Killer").AddComponent<Probe>(events, "K", kFrameHooks);
        victim = &scene.CreateGameObject("Victim");
        victim->AddComponent<Probe>(events, "V", kFrameHooks);
    });
    // A handle reports null once its object is gone, so the callbacks and the checks after the
    // frame can ask about the victim without following a dangling pointer.
    Handle<GameObject> victimHandle = victim;
    bool isThereInLateUpdate = false;
    // The killer comes first in the frame and destroys the victim before the victim's Update.
    killer->onUpdate = [victimHandle](Probe&) {
        if (GameObject* target = victimHandle.Get()) Destroy(*target);
    };
    // Records whether the victim can still be reached later in the same frame. It should be,
    // because Destroy puts off the removal to the end of the frame.
    killer->onLateUpdate = [&](Probe&) { isThereInLateUpdate = victimHandle.Get() != nullptr; };
    events.clear();
    Step();

    // V.Update and V.LateUpdate are absent: the victim is already switched off when those passes
    // reach it, although it still exists.
    EXPECT_EQ(events, (Events{"K.Update", "V.OnDisable", "K.LateUpdate", "V.OnDestroy"}));
    EXPECT_TRUE(isThereInLateUpdate) << "removed before the end of the frame";
    EXPECT_FALSE(victimHandle);
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->RootCount(), 1u);
}

TEST_F(BehaviourLifecycleTest, DestroyingAComponentKeepsItsObject) {
    Probe* doomed = nullptr;
    GameObject* object = nullptr;
    LoadTestScene([&](Scene& scene) {
        object = &scene.CreateGameObject("A");
        doomed = &object->AddComponent<Probe>(events, "Doomed", kNoUpdates);
        object->AddComponent<Probe>(events, "Kept", kNoUpdates);
    });
    events.clear();
    // Called between frames: OnDisable runs inside the call, but the component stays in its
    // object's list, flagged as destroyed, until the next frame ends. Hence the count of 2 here
    // and 1 after Step.
    Destroy(*doomed);
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_EQ(object->ComponentCount(), 2u);
    events.push_back("frame end");
    Step();

    EXPECT_EQ(events, (Events{"Doomed.OnDisable", "frame end", "Doomed.OnDestroy"}));
    EXPECT_EQ(object->ComponentCount(), 1u);
    // The pointer in doomed is no longer valid at this point, so the survivor is looked up through
    // the object.
    EXPECT_EQ(object->GetComponent<Probe>()->Label(), "Kept");
}

TEST_F(BehaviourLifecycleTest, OnDestroyRunsOnlyForBehavioursThatWereEverAwake) {
    GameObject* neverActive = nullptr;
    GameObject* onceActive = nullptr;
    LoadTestScene([&](Scene& scene) {
        neverActive = &scene.CreateGameObject("Never");
        neverActive->AddComponent<Probe>(events, "Never", kNoUpdates);
        // Deactivated before the scene went live, so this probe never gets Awake and its
        // destruction must stay silent.
        neverActive->SetActive(false);
        onceActive = &scene.CreateGameObject("Once");
        onceActive->AddComponent<Probe>(events, "Once", kNoUpdates);
        // The behaviour is disabled but its object is active, so Awake does run, and that is what
        // entitles it to OnDestroy.
        onceActive->AddComponent<Probe>(events, "Disabled", kNoUpdates).SetEnabled(false);
    });
    // Once gets its OnDisable here, before the list is cleared; a second one from Destroy would
    // show up in the comparison.
    onceActive->SetActive(false);
    events.clear();
    Destroy(*neverActive);
    Destroy(*onceActive);
    Step();

    // Already switched off: no second OnDisable. A disabled but awake behaviour still gets
    // OnDestroy.
    EXPECT_EQ(events, (Events{"Once.OnDestroy", "Disabled.OnDestroy"}));
}

TEST_F(BehaviourLifecycleTest, DisabledBehaviourGetsNoOnDisableWhenDestroyed) {
    Probe* probe = nullptr;
    LoadTestScene([&](Scene& scene) {
        probe = &scene.CreateGameObject("A").AddComponent<Probe>(events, "A", kNoUpdates);
    });
    // OnDisable is used up by this call and cleared from the list, so destroying the object may
    // add OnDestroy and nothing else.
    probe->SetEnabled(false);
    events.clear();
    Destroy(probe->gameObject());
    Step();

    EXPECT_EQ(events, (Events{"A.OnDestroy"}));
}

TEST_F(BehaviourLifecycleTest, InstantiatingAnActiveTemplateRunsAwakeAndOnEnableInsideTheCall) {
    LoadTestScene();
    Template bullet = [this](GameObject& root) {
        root.AddComponent<Probe>(events, "Root", kNoUpdates);
        root.CreateChild("Tip").AddComponent<Probe>(events, "Tip", kNoUpdates);
    };
    // Builds the same objects and then switches the root off. It refers to the first template by
    // reference, so that one has to outlive it.
    Template sleepingBullet = [&bullet](GameObject& root) {
        bullet(root);
        root.SetActive(false);
    };

    GameObject& awake = Instantiate(bullet);
    events.push_back("returned");
    // The root is already inactive when building ends, so neither it nor its child wakes, and
    // nothing is logged between the two markers.
    GameObject& sleeping = Instantiate(sleepingBullet);
    events.push_back("returned inactive");
    Step();

    EXPECT_EQ(events, (Events{"Root.Awake", "Root.OnEnable", "Tip.Awake", "Tip.OnEnable",
                              "returned", "returned inactive", "Root.Start", "Tip.Start"}));
    EXPECT_TRUE(awake.ActiveSelf());
    EXPECT_FALSE(sleeping.ActiveSelf());
}

TEST_F(BehaviourLifecycleTest, NoHookRunsWhileATemplateIsBuilt) {
    LoadTestScene();
    Template builder = [this](GameObject& root) {
        Probe& probe = root.AddComponent<Probe>(events, "P", kNoUpdates);
        // Awake would normally follow at once when a component joins an active object. During
        // building the probe must not count as live yet, and this entry has to come before any
        // hook.
        events.push_back(probe.IsActiveAndEnabled() ? "live while built" : "built");
        root.CreateChild("Child").AddComponent<Probe>(events, "C", kNoUpdates);
    };

    Instantiate(builder);

    EXPECT_EQ(events, (Events{"built", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
}

// Where a behaviour added during a frame phase gets its Start and its first per-frame hooks.
struct MidFrameCase {
    // Becomes the suffix of the generated test name.
    const char* name;
    // Compared as text with the hook names in the test body; it selects which callback of the host
    // adds the new behaviour.
    const char* addedFrom;
    Events frameOfAddition;  // the added behaviour's events in that frame
    Events nextFrame;
};

// Adds the parameter to the lifecycle fixture, so the cases share its event list and frame
// helpers.
class MidFrameAdditionTest : public BehaviourLifecycleTest,
                             public testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameAdditionTest, BehaviourJoinsAtTheNextPass) {
    Time::SetFixedDeltaTime(kFrameSeconds);  // one fixed step per frame
    Probe* host = nullptr;
    LoadTestScene([&](Scene& scene) {
        host = &scene.CreateGameObject("Host").AddComponent<Probe>(events, "Host");
    });
    bool isAdded = false;
    Probe::Action addNew = [this, &isAdded](Probe& self) {
        // The host's hook runs again in the second frame; without this guard it would add another
        // probe there and spoil the second list.
        if (isAdded) return;
        isAdded = true;
        self.gameObject().AddComponent<Probe>(events, "New");
    };
    // Just one callback is set. A name that matches none would add nothing, and the test would
    // fail on an empty list.
    std::string hook = GetParam().addedFrom;
    if (hook == "FixedUpdate") host->onFixedUpdate = addNew;
    if (hook == "Update") host->onUpdate = addNew;
    if (hook == "LateUpdate") host->onLateUpdate = addNew;
    events.clear();
    Step();
    // Saved before the list is cleared, so that the frame of the addition and the one after it are
    // compared separately.
    Events first = EventsWith("New.");
    events.clear();
    Step();

    EXPECT_EQ(first, GetParam().frameOfAddition);
    EXPECT_EQ(EventsWith("New."), GetParam().nextFrame);
}

// A new behaviour misses the pass it was added in and gets Start before the next one. Added in
// FixedUpdate, it starts before that frame's Update; added in Update, before LateUpdate. Added in
// LateUpdate, there is no pass left, so Start moves to the next frame, ahead of FixedUpdate.
INSTANTIATE_TEST_SUITE_P(
    Phases, MidFrameAdditionTest,
    testing::Values(MidFrameCase{"FromFixedUpdate",
                                 "FixedUpdate",
                                 {"New.Awake", "New.OnEnable", "New.Start", "New.Update",
                                  "New.LateUpdate"},
                                 {"New.FixedUpdate", "New.Update", "New.LateUpdate"}},
                    MidFrameCase{"FromUpdate",
                                 "Update",
                                 {"New.Awake", "New.OnEnable", "New.Start", "New.LateUpdate"},
                                 {"New.FixedUpdate", "New.Update", "New.LateUpdate"}},
                    MidFrameCase{"FromLateUpdate",
                                 "LateUpdate",
                                 {"New.Awake", "New.OnEnable"},
                                 {"New.Start", "New.FixedUpdate", "New.Update", "New.LateUpdate"}}),
    [](const testing::TestParamInfo<MidFrameCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite.
        return std::string(param.param.name);
    });

TEST_F(BehaviourLifecycleTest, BehaviourSwitchedOffByAnEarlierOneInTheSamePassIsSkipped) {
    Probe* first = nullptr;
    Probe* second = nullptr;
    LoadTestScene([&](Scene& scene) {
        first = &scene.CreateGameObject("First").AddComponent<Probe>(events, "First", kUpdate);
        second = &scene.CreateGameObject("Second").AddComponent<Probe>(events, "Second", kUpdate);
    });
    // First comes earlier in the pass, so Second is switched off before its turn. It gets
    // OnDisable at once and no Update, even though it was enabled when the frame began.
    first->onUpdate = [second](Probe&) { second->SetEnabled(false); };
    events.clear();
    Step();

    EXPECT_EQ(events, (Events{"First.Update", "Second.OnDisable"}));
}

TEST_F(BehaviourLifecycleTest, AwakeThatKeepsItsObjectGetsOnEnableOnlyAfterAwakeReturns) {
    TheEngine().Scenes().RegisterScene("Test", [this](Scene& scene) {
        GameObject& keeper = scene.CreateGameObject("Keeper");
        Probe& first = keeper.AddComponent<Probe>(events, "First", kNoUpdates);
        keeper.AddComponent<Probe>(events, "Second", kNoUpdates);
        first.onAwake = [this](Probe& self) {
            // Moves the object to the persistent scene in the middle of its own Awake. The move
            // must neither trigger OnEnable early, which would put it before the marker, nor wake
            // Second out of turn.
            DontDestroyOnLoad(self.gameObject());
            events.push_back("First.Awake returns");
        };
    });
    TheEngine().Scenes().LoadScene("Test");
    Step();

    EXPECT_EQ(events, (Events{"First.Awake", "First.Awake returns", "First.OnEnable",
                              "Second.Awake", "Second.OnEnable", "First.Start", "Second.Start"}));
}

TEST_F(BehaviourLifecycleTest, AwakeThatReparentsItsObjectGetsOnEnableOnlyAfterAwakeReturns) {
    TheEngine().Scenes().RegisterScene("Test", [this](Scene& scene) {
        // Kept as a pointer so that the callback can copy it: a reference to a local of the
        // builder would be gone by the time Awake runs.
        GameObject* holder = &scene.CreateGameObject("Holder");
        Probe& mover = scene.CreateGameObject("Mover").AddComponent<Probe>(events, "M", kNoUpdates);
        mover.onAwake = [this, holder](Probe& self) {
            // The new parent is active, so the move changes nothing about the object's own
            // activity; OnEnable still has to wait for the marker below.
            self.gameObject().SetParent(holder);
            events.push_back("M.Awake returns");
        };
    });
    TheEngine().Scenes().LoadScene("Test");
    Step();

    EXPECT_EQ(events, (Events{"M.Awake", "M.Awake returns", "M.OnEnable", "M.Start"}));
    // Holder was created first and stays at root 0; one child there shows that the move itself
    // took effect.
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->Root(0).ChildCount(), 1u);
}

TEST_F(BehaviourLifecycleTest, AwakeThatSwitchesItsObjectOffGetsNoOnEnable) {
    LoadTestScene([this](Scene& scene) {
        GameObject& object = scene.CreateGameObject("A");
        Probe& first = object.AddComponent<Probe>(events, "First", kNoUpdates);
        object.AddComponent<Probe>(events, "Second", kNoUpdates);
        // After this the object is inactive, so First gets no OnEnable when its Awake returns, and
        // none of the Start hooks follow in the loading frame.
        first.onAwake = [](Probe& self) { self.gameObject().SetActive(false); };
    });

    // The second behaviour's Awake waits for the object's next activation.
    EXPECT_EQ(events, (Events{"First.Awake"}));
}

TEST_F(BehaviourLifecycleTest, HooksMayAddToAnObjectThatIsBeingTornDown) {
    GameObject* object = nullptr;
    LoadTestScene([&](Scene& scene) {
        object = &scene.CreateGameObject("A");
        Probe& probe = object->AddComponent<Probe>(events, "A", kNoUpdates);
        object->CreateChild("Child").AddComponent<Probe>(events, "Child", kNoUpdates);
        // Enough additions to make the lists grow while they are being walked.
        probe.onDisable = [this](Probe& self) {
            for (int i = 0; i < 16; ++i) self.gameObject().AddComponent<Probe>(events, "Late");
        };
        // Runs at the end of the frame, while the object is being removed, so these children join
        // a tree that is already on its way out.
        probe.onDestroy = [this](Probe& self) {
            for (int i = 0; i < 16; ++i) {
                self.gameObject().CreateChild("Late").AddComponent<Probe>(events, "LateChild");
            }
        };
    });
    events.clear();
    // Triggers the additions from OnDisable inside this call, and those from OnDestroy during the
    // Step that follows.
    Destroy(*object);
    Step();

    // What joins a destroyed object is destroyed with it and never wakes.
    EXPECT_EQ(events, (Events{"A.OnDisable", "Child.OnDisable", "A.OnDestroy", "Child.OnDestroy"}));
    // The late children must not survive as roots of their own.
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->RootCount(), 0u);
}

}  // namespace
}  // namespace Platform
