#include "platform/core/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;
using Events = std::vector<std::string>;

Routine CountFrames(int* frames) {
    for (;;) {
        *frames += 1;
        co_await NextFrame{};
    }
}

class SceneManagerTest : public Testing::EngineTest {
protected:
    // "Old" holds one probe labelled "Old"; "New" one labelled "New".
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Old", "New"}) {
            Scenes().RegisterScene(name, [this, name](Scene& scene) {
                scene.CreateGameObject(name).AddComponent<Probe>(events, name, kNoUpdates);
            });
        }
        Scenes().sceneLoaded.Add(
            [this](const std::string& name) { events.push_back("sceneLoaded " + name); });
        Scenes().sceneUnloaded.Add(
            [this](const std::string& name) { events.push_back("sceneUnloaded " + name); });
    }

    SceneManager& Scenes() { return TheEngine().Scenes(); }
    std::string ActiveName() {
        return Scenes().ActiveScene() ? Scenes().ActiveScene()->Name() : "";
    }
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheOldSceneAtTheStartOfTheNextFrame) {
    Scenes().LoadScene("Old");
    Step();
    events.clear();

    Scenes().LoadScene("New");
    EXPECT_EQ(ActiveName(), "Old") << "a load waits for the next frame";
    Step();

    EXPECT_EQ(events, (Events{"Old.OnDisable", "Old.OnDestroy", "sceneUnloaded Old", "New.Awake",
                              "New.OnEnable", "sceneLoaded New", "New.Start"}));
    EXPECT_EQ(ActiveName(), "New");
    EXPECT_EQ(Scenes().ActiveScene()->FindRoot("Old"), nullptr);
}

TEST_F(SceneManagerTest, TeardownDisablesChildrenFirstAndDestroysParentsFirst) {
    Scenes().RegisterScene("Tree", [this](Scene& scene) {
        GameObject& parent = scene.CreateGameObject("Parent");
        parent.AddComponent<Probe>(events, "Parent", kNoUpdates);
        parent.CreateChild("Child").AddComponent<Probe>(events, "Child", kNoUpdates);
        GameObject& sleeping = scene.CreateGameObject("Sleeping");
        sleeping.AddComponent<Probe>(events, "Sleeping", kNoUpdates);
        sleeping.SetActive(false);
    });
    Scenes().LoadScene("Tree");
    Step();
    events.clear();

    Scenes().LoadScene("New");
    Step();

    EXPECT_EQ(events, (Events{"Child.OnDisable", "Parent.OnDisable", "Parent.OnDestroy",
                              "Child.OnDestroy", "sceneUnloaded Tree", "New.Awake", "New.OnEnable",
                              "sceneLoaded New", "New.Start"}));
}

TEST_F(SceneManagerTest, AsyncLoadCompletesInALaterFrameWhileTheOldSceneRuns) {
    Scenes().LoadScene("Old");
    Step();
    std::shared_ptr<AsyncOperation> operation = Scenes().LoadSceneAsync("New");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);

    Step();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(ActiveName(), "Old");
    EXPECT_GT(operation->Progress(), 0.0f);

    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(ActiveName(), "New");
}

TEST_F(SceneManagerTest, AsyncLoadWaitsWhileActivationIsNotAllowed) {
    Scenes().LoadScene("Old");
    Step();
    std::shared_ptr<AsyncOperation> operation = Scenes().LoadSceneAsync("New");
    operation->SetAllowSceneActivation(false);
    Step(20);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(ActiveName(), "Old");
    EXPECT_TRUE(EventsWith("New.").empty());

    operation->SetAllowSceneActivation(true);
    EXPECT_EQ(ActiveName(), "Old");
    Step();

    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(ActiveName(), "New");
}

TEST_F(SceneManagerTest, LaterLoadsQueueBehindAnUnfinishedAsyncLoad) {
    std::shared_ptr<AsyncOperation> operation = Scenes().LoadSceneAsync("Old");
    operation->SetAllowSceneActivation(false);
    Scenes().LoadScene("New");
    Step(5);
    EXPECT_EQ(ActiveName(), "");

    operation->SetAllowSceneActivation(true);
    Step();
    EXPECT_EQ(ActiveName(), "Old");
    Step();
    EXPECT_EQ(ActiveName(), "New");
}

TEST_F(SceneManagerTest, LoadRequestedWhileASceneLoadsWaitsForTheNextFrame) {
    Scenes().RegisterScene("Redirect", [this](Scene& scene) {
        Probe& probe =
            scene.CreateGameObject("Redirect").AddComponent<Probe>(events, "Redirect", kNoUpdates);
        probe.onAwake = [this](Probe&) { Scenes().LoadScene("New"); };
    });
    Scenes().LoadScene("Old");
    Step();  // past the player's initialisation, which would carry out both loads at once
    Scenes().LoadScene("Redirect");
    Step();
    EXPECT_EQ(ActiveName(), "Redirect");
    EXPECT_EQ(EventsWith("Redirect."),
              (Events{"Redirect.Awake", "Redirect.OnEnable", "Redirect.Start"}));

    Step();
    EXPECT_EQ(ActiveName(), "New");
}

// "Splash" and "Menu" each hold one probe that gets Update; the test says what Splash's Awake
// and Start do.
class InitialLoadTest : public SceneManagerTest {
protected:
    void RegisterScenes(Probe::Action onAwake, Probe::Action onStart = {}) {
        Scenes().RegisterScene("Splash", [this, onAwake, onStart](Scene& scene) {
            Probe& probe =
                scene.CreateGameObject("Splash").AddComponent<Probe>(events, "Splash", kUpdate);
            probe.onAwake = onAwake;
            probe.onStart = onStart;
        });
        Scenes().RegisterScene("Menu", [this](Scene& scene) {
            scene.CreateGameObject("Menu").AddComponent<Probe>(events, "Menu", kUpdate);
        });
    }
};

class LoadFromTheFirstAwakeTest : public InitialLoadTest,
                                  public testing::WithParamInterface<bool> {};

TEST_P(LoadFromTheFirstAwakeTest, LandsBeforeTheFirstUpdate) {
    const bool isAsync = GetParam();
    std::shared_ptr<AsyncOperation> operation;
    RegisterScenes([this, isAsync, &operation](Probe&) {
        if (isAsync) {
            operation = Scenes().LoadSceneAsync("Menu");
        } else {
            Scenes().LoadScene("Menu");
        }
    });
    Scenes().LoadScene("Splash");
    Step();

    // The first scene never starts: it is gone before the first frame's Start.
    EXPECT_EQ(events,
              (Events{"Splash.Awake", "Splash.OnEnable", "sceneLoaded Splash", "Splash.OnDisable",
                      "Splash.OnDestroy", "sceneUnloaded Splash", "Menu.Awake", "Menu.OnEnable",
                      "sceneLoaded Menu", "Menu.Start", "Menu.Update"}));
    EXPECT_EQ(ActiveName(), "Menu");
    if (isAsync) {
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->Progress(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(SingleAndAsync, LoadFromTheFirstAwakeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Async" : "Single";
                         });

TEST_F(InitialLoadTest, ScenesLoadedDuringInitialisationMayAskForMoreAndAllLand) {
    RegisterScenes([this](Probe&) { Scenes().LoadSceneAsync("Menu"); });
    Scenes().RegisterScene("Intro", [this](Scene& scene) {
        Probe& probe = scene.CreateGameObject("Intro").AddComponent<Probe>(events, "Intro");
        probe.onAwake = [this](Probe&) { Scenes().LoadScene("Splash"); };
    });
    Scenes().LoadScene("Intro");
    Step();

    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(EventsWith(".Start"), (Events{"Menu.Start"}));
}

TEST_F(InitialLoadTest, HeldAsyncLoadFromTheFirstAwakeGoesOnInTheFrameLoop) {
    std::shared_ptr<AsyncOperation> operation;
    RegisterScenes([this, &operation](Probe&) {
        operation = Scenes().LoadSceneAsync("Menu");
        operation->SetAllowSceneActivation(false);
    });
    Scenes().LoadScene("Splash");
    Step(3);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(ActiveName(), "Splash");
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(EventsWith("Splash.Update").size(), 3u);

    operation->SetAllowSceneActivation(true);
    Step();
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(InitialLoadTest, LoadAskedForInTheFirstStartTakesItsFramesLikeAnyOther) {
    std::shared_ptr<AsyncOperation> operation;
    RegisterScenes({}, [this, &operation](Probe&) { operation = Scenes().LoadSceneAsync("Menu"); });
    Scenes().LoadScene("Splash");
    Step(2);
    EXPECT_EQ(ActiveName(), "Splash");
    EXPECT_EQ(EventsWith("Splash.Update").size(), 2u);

    Step();
    EXPECT_EQ(ActiveName(), "Menu");
}

TEST_F(InitialLoadTest, SceneThatReloadsItselfFromAwakeDoesNotHoldUpTheFirstFrame) {
    int awakes = 0;
    RegisterScenes([this, &awakes](Probe&) {
        awakes += 1;
        Scenes().LoadScene("Splash");
    });
    Scenes().LoadScene("Splash");
    Step();

    EXPECT_EQ(awakes, 16);
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Splash'"), std::string::npos);
    Step(2);
    EXPECT_EQ(awakes, 18) << "then one load a frame, as anywhere else";
    EXPECT_TRUE(TakeProblems().empty());
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndTheOldSceneStays) {
    Scenes().LoadScene("Old");
    Step();

    Scenes().LoadScene("Missing");
    std::shared_ptr<AsyncOperation> operation = Scenes().LoadSceneAsync("Missing");
    Step(3);

    EXPECT_EQ(ActiveName(), "Old");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone()) << "a failed load must not read as done";
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Missing"), std::string::npos);
    Scenes().LoadScene("New");
    Step();
    EXPECT_EQ(ActiveName(), "New") << "a refused load does not block later ones";
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveWithTheirChildrenAndRoutines) {
    Probe* keeper = nullptr;
    GameObject* child = nullptr;
    Scenes().RegisterScene("WithKeeper", [&](Scene& scene) {
        GameObject& object = scene.CreateGameObject("Keeper");
        keeper = &object.AddComponent<Probe>(events, "Keeper", kNoUpdates);
        child = &object.CreateChild("Child");
        child->AddComponent<Probe>(events, "Child", kNoUpdates);
    });
    Scenes().LoadScene("WithKeeper");
    Step();
    int frames = 0;
    RoutineId routine = keeper->StartCoroutine(CountFrames(&frames));
    DontDestroyOnLoad(keeper->gameObject());
    EXPECT_EQ(keeper->gameObject().GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(child->GetScene(), &Scenes().PersistentScene());
    events.clear();

    Scenes().LoadScene("New");
    Step(3);

    EXPECT_EQ(events, (Events{"sceneUnloaded WithKeeper", "New.Awake", "New.OnEnable",
                              "sceneLoaded New", "New.Start"}));
    EXPECT_TRUE(keeper->IsRoutineRunning(routine));
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(&keeper->gameObject().Child(0), child);
    EXPECT_EQ(Scenes().PersistentScene().RootCount(), 1u);
}

TEST_F(SceneManagerTest, InstantiateBeforeTheFirstLoadPutsTheObjectInThePersistentScene) {
    GameObject& early = Instantiate({}, nullptr, "Early");
    Scenes().LoadScene("Old");
    Step();

    EXPECT_EQ(early.GetScene(), &Scenes().PersistentScene());
}

TEST_F(SceneManagerTest, ReloadingASceneBuildsFreshObjects) {
    Scenes().LoadScene("Old");
    Step();
    Handle<GameObject> first = Scenes().ActiveScene()->FindRoot("Old");
    Scenes().LoadScene("Old");
    Step();

    EXPECT_FALSE(first);
    ASSERT_NE(Scenes().ActiveScene()->FindRoot("Old"), nullptr);
    EXPECT_EQ(EventsWith("Old.Awake").size(), 2u);
}

TEST_F(SceneManagerTest, ObjectsCreatedByTeardownHooksDoNotOutliveTheScene) {
    Scenes().RegisterScene("Spawner", [this](Scene& scene) {
        Probe& probe =
            scene.CreateGameObject("Spawner").AddComponent<Probe>(events, "Spawner", kNoUpdates);
        Template leftover = [this](GameObject& object) {
            object.AddComponent<Probe>(events, "Leftover", kNoUpdates);
        };
        probe.onDisable = [leftover](Probe&) { Instantiate(leftover); };
        probe.onDestroy = [leftover](Probe&) {
            for (int i = 0; i < 16; ++i) Instantiate(leftover);
        };
    });
    Scenes().LoadScene("Spawner");
    Step();
    Scenes().LoadScene("New");
    Step();

    EXPECT_TRUE(EventsWith("Leftover.").empty());
    EXPECT_EQ(ActiveName(), "New");
    EXPECT_EQ(Scenes().ActiveScene()->RootCount(), 1u);
}

}  // namespace
}  // namespace Platform
