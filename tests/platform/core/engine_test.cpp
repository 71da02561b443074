/*
 * Checks the engine as a whole: the order of phases within a frame, systems being added and
 * removed, shutdown, a second boot, and the headless driver. Systems, coroutines and probes write
 * into one events list, so a single comparison covers how they interleave. The tests that shut the
 * engine down read their results from that list or from counters, since scene objects are gone by
 * then.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/headless_driver.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tracked_object.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;
using Events = std::vector<std::string>;

// Logs each phase the engine announces to its systems. It borrows the list, which must outlive it.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(Events* eventLog) : events(eventLog) {}
    void OnFrameStart() override { events->push_back("system.FrameStart"); }
    void OnFixedStep() override { events->push_back("system.FixedStep"); }
    void OnBeforeUpdate() override { events->push_back("system.BeforeUpdate"); }
    void OnBeforeLateUpdate() override { events->push_back("system.BeforeLateUpdate"); }
    void OnRender() override { events->push_back("system.Render"); }

private:
    Events* events;
};

// Waits before logging, so an entry marks a resumption and not the start of the routine. It has no
// end of its own and goes on until its owner or the engine is torn down.
Routine NextFrameLoop(Events* events) {
    for (;;) {
        co_await NextFrame{};
        events->push_back("routine.NextFrame");
    }
}

Routine EndOfFrameLoop(Events* events) {
    for (;;) {
        co_await WaitForEndOfFrame{};
        events->push_back("routine.EndOfFrame");
    }
}

Routine FixedLoop(Events* events) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        events->push_back("routine.FixedUpdate");
    }
}

class EngineFrameTest : public Testing::EngineTest {};

TEST_F(EngineFrameTest, OneFrameRunsItsPhasesInTheEnginesOrder) {
    Time::SetFixedDeltaTime(kFrameSeconds / 2);  // two fixed steps per frame
    RecordingSystem system(&events);
    Probe* probe = nullptr;
    Probe* doomed = nullptr;
    LoadTestScene([&](Scene& scene) {
        probe = &scene.CreateGameObject("P").AddComponent<Probe>(events, "P");
        doomed = &scene.CreateGameObject("D").AddComponent<Probe>(events, "D", kNoUpdates);
    });
    probe->StartCoroutine(NextFrameLoop(&events));
    probe->StartCoroutine(EndOfFrameLoop(&events));
    probe->StartCoroutine(FixedLoop(&events));
    // Destroying in LateUpdate, the last update pass, shows that pending removals are carried out
    // before rendering.
    probe->onLateUpdate = [doomed](Probe&) { Destroy(doomed->gameObject()); };
    TheEngine().AddSystem(system);
    events.clear();
    Step();
    // The system is a local of this test, so the engine has to let go of it before it leaves
    // scope.
    TheEngine().RemoveSystem(system);

    EXPECT_EQ(
        events,
        (Events{"system.FrameStart", "P.FixedUpdate", "system.FixedStep", "routine.FixedUpdate",
                "P.FixedUpdate", "system.FixedStep", "routine.FixedUpdate", "system.BeforeUpdate",
                "P.Update", "routine.NextFrame", "system.BeforeLateUpdate", "P.LateUpdate",
                "D.OnDisable", "D.OnDestroy", "system.Render", "routine.EndOfFrame"}));
}

TEST_F(EngineFrameTest, SystemRemovedIsNoLongerDriven) {
    RecordingSystem system(&events);
    TheEngine().AddSystem(system);
    TheEngine().RemoveSystem(system);
    Step();

    EXPECT_TRUE(events.empty());
}

TEST_F(EngineFrameTest, ShutdownTearsDownEverySceneIncludingThePersistentOne) {
    LoadTestScene([this](Scene& scene) {
        scene.CreateGameObject("Level").AddComponent<Probe>(events, "Level", kNoUpdates);
        GameObject& kept = scene.CreateGameObject("Kept");
        kept.AddComponent<Probe>(events, "Kept", kNoUpdates);
        // Moves the object to the persistent scene, so shutdown has two scenes to clear; the
        // expected list puts the level first.
        DontDestroyOnLoad(kept);
    });
    events.clear();

    Engine::Shutdown();

    EXPECT_EQ(events,
              (Events{"Level.OnDisable", "Level.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
    EXPECT_FALSE(Engine::IsBooted());
}

TEST_F(EngineFrameTest, ShutdownReportsObjectsThatOutliveIt) {
    // Belongs to no scene, so shutdown can't destroy it, yet it is still counted as a live engine
    // object.
    auto stray = std::make_unique<GameObject>("Stray");

    Engine::Shutdown();

    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("1 engine objects outlived"), std::string::npos);
}

TEST_F(EngineFrameTest, SecondBootStartsFromNothing) {
    // Used as a baseline, so the check after shutdown compares with the count before loading
    // instead of assuming zero.
    int liveBefore = TrackedObject::LiveCount();
    // First boot: a scene, objects, routines, a persistent object and changed clocks.
    TheEngine().Scenes().sceneLoaded.Add(
        [this](const std::string&) { events.push_back("loaded"); });
    LoadTestScene([this](Scene& scene) {
        Probe& probe = scene.CreateGameObject("A").AddComponent<Probe>(events, "A");
        // Leaves an endless routine running at shutdown, so that one surviving into the second
        // boot would show in LiveCount.
        probe.onStart = [this](Probe& self) { self.StartCoroutine(NextFrameLoop(&events)); };
        DontDestroyOnLoad(scene.CreateGameObject("Kept"));
    });
    // These settings all differ from the defaults checked below; an unchanged one could not reveal
    // a missing reset.
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    Time::SetMaximumDeltaTime(0.1f);
    Time::SetTargetFrameRate(30);
    Step(5);
    Engine::Shutdown();
    EXPECT_EQ(TrackedObject::LiveCount(), liveBefore);

    Engine& second = Engine::Boot();
    events.clear();

    EXPECT_FALSE(second.Scenes().HasScene(kTestSceneName));
    EXPECT_EQ(second.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(second.Scenes().PersistentScene().RootCount(), 0u);
    EXPECT_FALSE(second.Scenes().sceneLoaded.HasSubscribers());
    EXPECT_EQ(second.Routines().LiveCount(), 0u);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(Time::UnscaledTime(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::TargetFrameRate(), -1);

    // And it runs a frame of its own.
    LoadTestScene([this](Scene& scene) {
        scene.CreateGameObject("B").AddComponent<Probe>(events, "B", kNoUpdates);
    });
    EXPECT_EQ(events, (Events{"B.Awake", "B.OnEnable", "B.Start"}));
    // The frame that LoadTestScene runs is the first since the second boot.
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(EngineFrameTest, HeadlessDriverRunsWholeFramesOfItsFrameTime) {
    HeadlessDriver paced;  // no frame time: follows the target frame rate
    Time::SetTargetFrameRate(50);
    // 1 / 50 = 0.02 s; a target of -1 means none is set, and the driver falls back to 60 frames
    // per second.
    EXPECT_FLOAT_EQ(paced.FrameSeconds(), 0.02f);
    Time::SetTargetFrameRate(-1);
    EXPECT_FLOAT_EQ(paced.FrameSeconds(), 1.0f / 60.0f);

    driver.RunSeconds(1.0);
    EXPECT_EQ(Time::FrameCount(), 100) << "1 s of 0.01 s frames";
    driver.RunFrames(3);
    EXPECT_EQ(Time::FrameCount(), 103);

    // Seven frames, from 103 to 110, meet the condition well within the limit of 50. The call
    // below never succeeds and uses up its whole limit of 5, ending at 115.
    EXPECT_TRUE(driver.RunUntil([] { return Time::FrameCount() >= 110; }, 50));
    EXPECT_EQ(Time::FrameCount(), 110);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
    EXPECT_EQ(Time::FrameCount(), 115);
}

}  // namespace
}  // namespace Platform
