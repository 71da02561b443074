#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;
using Events = std::vector<std::string>;
using Frames = std::vector<int64_t>;

// Routines take what they write to by pointer: a coroutine outlives the call that starts it.

Routine ResumeEveryFrame(Frames* frames) {
    for (;;) {
        frames->push_back(Time::FrameCount());
        co_await NextFrame{};
    }
}

Routine RecordAroundOneFrame(Events* events) {
    events->push_back("routine begins");
    co_await NextFrame{};
    events->push_back("routine resumed");
}

Routine WaitGameSeconds(float seconds, int64_t* resumedFrame) {
    co_await WaitForSeconds{seconds};
    *resumedFrame = Time::FrameCount();
}

Routine WaitRealSeconds(float seconds, int64_t* resumedFrame) {
    co_await WaitForSecondsRealtime{seconds};
    *resumedFrame = Time::FrameCount();
}

Routine WaitForFlag(const bool* flag, bool untilSet, Events* events) {
    auto test = [flag, events] {
        events->push_back("test");
        return *flag;
    };
    if (untilSet) {
        co_await WaitUntil{test};
    } else {
        co_await WaitWhile{test};
    }
    events->push_back("resumed");
}

Routine EndOfFrameLoop(Events* events) {
    for (;;) {
        co_await WaitForEndOfFrame{};
        events->push_back("end of frame " + std::to_string(Time::FrameCount()));
    }
}

Routine FixedUpdateLoop(Events* events) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        events->push_back("after fixed step " + std::to_string(Time::FrameCount()));
    }
}

Routine HoldToken([[maybe_unused]] std::shared_ptr<int> token, Frames* frames) {
    for (;;) {
        frames->push_back(Time::FrameCount());
        co_await NextFrame{};
    }
}

Routine Child(float seconds, int64_t* endFrame) {
    co_await WaitForSeconds{seconds};
    *endFrame = Time::FrameCount();
}

Routine Parent(Behaviour* owner, int64_t* childEnd, int64_t* parentResumed) {
    co_await WaitForRoutine{owner->StartCoroutine(Child(0.05f, childEnd))};
    *parentResumed = Time::FrameCount();
}

Routine WaitForEnded(RoutineId other, Events* events) {
    events->push_back("waits");
    co_await WaitForRoutine{other};
    events->push_back("continues");
}

Routine SwitchOwnObjectOff(Behaviour* owner, [[maybe_unused]] std::shared_ptr<int> token,
                           Events* events) {
    events->push_back("step a");
    co_await NextFrame{};
    events->push_back("step b");
    owner->gameObject().SetActive(false);
    events->push_back("step c");
    co_await NextFrame{};
    events->push_back("step never");
}

Routine DestroyOwnObject(Behaviour* owner, Events* events) {
    co_await NextFrame{};
    Destroy(owner->gameObject());
    events->push_back("after destroy");
    co_await NextFrame{};
    events->push_back("never");
}

Routine StopSelf(Behaviour* owner, RoutineId* self, Events* events) {
    co_await NextFrame{};
    owner->StopCoroutine(*self);
    events->push_back("after stop");
    co_await NextFrame{};
    events->push_back("never");
}

Routine ThrowAfterOneFrame(Events* events) {
    co_await NextFrame{};
    events->push_back("throws");
    throw std::runtime_error("ammo table missing");
}

Routine ThrowAtOnce() {
    throw std::runtime_error("bad start");
    co_return;
}

Routine SwitchOwnerOffWhileTested(Behaviour* owner, Events* events) {
    co_await WaitUntil{[owner] {
        owner->gameObject().SetActive(false);
        return true;
    }};
    events->push_back("never");
}

Routine ThrowWhileTested(Events* events) {
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("test failed"); }};
    events->push_back("never");
}

class RoutineTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            holder = &scene.CreateGameObject("Holder");
            object = &holder->CreateChild("Object");
            owner = &object->AddComponent<Probe>(events, "P", kUpdate | kLateUpdate);
        });
        events.clear();
    }

    RoutineScheduler& Routines() { return TheEngine().Routines(); }

    GameObject* holder = nullptr;
    GameObject* object = nullptr;
    Probe* owner = nullptr;
};

TEST_F(RoutineTest, StartCoroutineRunsAtOnceToTheFirstWaitAndResumesAfterUpdate) {
    events.push_back("before");
    RoutineId id = owner->StartCoroutine(RecordAroundOneFrame(&events));
    events.push_back("after");
    EXPECT_TRUE(owner->IsRoutineRunning(id));
    Step();

    EXPECT_EQ(events, (Events{"before", "routine begins", "after", "P.Update", "routine resumed",
                              "P.LateUpdate"}));
    EXPECT_FALSE(owner->IsRoutineRunning(id));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Frames frames;
    owner->onUpdate = [&frames](Probe& self) {
        if (frames.empty()) self.StartCoroutine(ResumeEveryFrame(&frames));
    };
    Step(4);

    EXPECT_EQ(frames, (Frames{2, 3, 4, 5}));
}

struct GameWaitCase {
    float timeScale;
    float seconds;
    int64_t framesWaited;
};

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
    // 0.01 s frames, the count starting with the frame after the start: one frame plus the
    // frames of the wait, twice as many at half speed, half as many at double speed.
    const GameWaitCase cases[] = {
        {1.0f, 0.1f, 11}, {0.5f, 0.1f, 21}, {2.0f, 0.1f, 6}, {1.0f, 0.25f, 26}, {1.0f, 0.0f, 1},
    };
    for (const GameWaitCase& c : cases) {
        Time::SetTimeScale(c.timeScale);
        int64_t startFrame = Time::FrameCount();
        int64_t resumedFrame = 0;
        owner->StartCoroutine(WaitGameSeconds(c.seconds, &resumedFrame));
        Step(60);
        EXPECT_EQ(resumedFrame - startFrame, c.framesWaited)
            << c.seconds << " s at time scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, WaitForSecondsStandsStillAtTimeScaleZero) {
    int64_t resumedFrame = 0;
    owner->StartCoroutine(WaitGameSeconds(0.05f, &resumedFrame));
    Step(2);
    Time::SetTimeScale(0.0f);
    Step(500);
    EXPECT_EQ(resumedFrame, 0);

    Time::SetTimeScale(1.0f);
    int64_t restartFrame = Time::FrameCount();
    Step(10);
    EXPECT_EQ(resumedFrame - restartFrame, 4) << "the frame counted before the pause is kept";
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
    for (float scale : {0.0f, 0.5f, 1.0f}) {
        Time::SetTimeScale(scale);
        int64_t startFrame = Time::FrameCount();
        int64_t resumedFrame = 0;
        owner->StartCoroutine(WaitRealSeconds(0.1f, &resumedFrame));
        Step(30);
        EXPECT_EQ(resumedFrame - startFrame, 11) << "time scale " << scale;
    }
}

enum class WaitBegins { InFixedUpdate, InUpdate, InLateUpdate, AtEndOfFrame };

struct CountStartCase {
    WaitBegins where;
    bool isRealTime;
};

Routine WaitFromEndOfFrame(float seconds, bool isRealTime, int64_t* resumedFrame) {
    co_await WaitForEndOfFrame{};
    if (isRealTime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    *resumedFrame = Time::FrameCount();
}

TEST_F(RoutineTest, TimedWaitsStartCountingAtTheEndOfTheFrame) {
    // Wherever in frame N a 0.1 s wait begins, the count starts when N ends: the 0.25 s that
    // frame took (frame N + 1's delta) does not count, the ten 0.01 s frames after it do.
    const CountStartCase cases[] = {
        {WaitBegins::InFixedUpdate, false}, {WaitBegins::InUpdate, false},
        {WaitBegins::InLateUpdate, false},  {WaitBegins::AtEndOfFrame, false},
        {WaitBegins::InFixedUpdate, true},  {WaitBegins::InUpdate, true},
    };
    for (const CountStartCase& c : cases) {
        int64_t startedFrame = 0;
        int64_t resumedFrame = 0;
        Probe& starter = object->AddComponent<Probe>(events, "Starter", Probe::kAllPhases);
        auto begin = [&](Probe& self, WaitBegins where) {
            if (where != c.where || startedFrame != 0) return;
            startedFrame = Time::FrameCount();
            if (where == WaitBegins::AtEndOfFrame) {
                self.StartCoroutine(WaitFromEndOfFrame(0.1f, c.isRealTime, &resumedFrame));
            } else if (c.isRealTime) {
                self.StartCoroutine(WaitRealSeconds(0.1f, &resumedFrame));
            } else {
                self.StartCoroutine(WaitGameSeconds(0.1f, &resumedFrame));
            }
        };
        starter.onFixedUpdate = [&](Probe& self) { begin(self, WaitBegins::InFixedUpdate); };
        starter.onUpdate = [&](Probe& self) {
            begin(self, WaitBegins::InUpdate);
            begin(self, WaitBegins::AtEndOfFrame);
        };
        starter.onLateUpdate = [&](Probe& self) { begin(self, WaitBegins::InLateUpdate); };
        while (startedFrame == 0) Step();
        TheEngine().RunFrame(0.25f);
        EXPECT_EQ(resumedFrame, 0) << "the long frame does not end the wait";
        Step(20);
        EXPECT_EQ(resumedFrame - startedFrame, 11)
            << "case " << static_cast<int>(c.where) << (c.isRealTime ? " real" : " game");
        Destroy(starter);
        Step();
    }
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrameFromTheNextFrameOnBetweenUpdateAndLateUpdate) {
    bool isReady = false;
    owner->onUpdate = [this, &isReady](Probe& self) {
        if (Time::FrameCount() == 2) {
            self.StartCoroutine(WaitForFlag(&isReady, true, &events));
            events.push_back("started");
        }
    };
    Step(2);
    EXPECT_EQ(events,
              (Events{"P.Update", "started", "P.LateUpdate", "P.Update", "test", "P.LateUpdate"}));

    events.clear();
    Step();
    isReady = true;
    Step(2);
    EXPECT_EQ(events, (Events{"P.Update", "test", "P.LateUpdate", "P.Update", "test", "resumed",
                              "P.LateUpdate", "P.Update", "P.LateUpdate"}));
}

TEST_F(RoutineTest, WaitWhileResumesOnceTheConditionTurnsFalse) {
    bool isBusy = true;
    owner->StartCoroutine(WaitForFlag(&isBusy, false, &events));
    Step(3);
    EXPECT_TRUE(EventsWith("resumed").empty());

    isBusy = false;
    Step();
    EXPECT_EQ(EventsWith("resumed").size(), 1u);
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdateOncePerFrame) {
    owner->onUpdate = [this](Probe& self) {
        if (Time::FrameCount() == 2) self.StartCoroutine(EndOfFrameLoop(&events));
    };
    Step(3);

    // Started in Update, the first wait ends in the same frame.
    EXPECT_EQ(events,
              (Events{"P.Update", "P.LateUpdate", "end of frame 2", "P.Update", "P.LateUpdate",
                      "end of frame 3", "P.Update", "P.LateUpdate", "end of frame 4"}));
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterEachFixedStep) {
    Probe& physics = object->AddComponent<Probe>(events, "Physics", kFixedUpdate);
    Step();  // Start
    events.clear();
    physics.StartCoroutine(FixedUpdateLoop(&events));
    Step(4);

    // 0.02 s steps against 0.01 s frames: one step every other frame.
    EXPECT_EQ(EventsWith("fixed"), (Events{"after fixed step 4", "after fixed step 6"}));
    EXPECT_EQ(EventsWith("Physics.FixedUpdate").size(), 2u);
    auto update = std::find(events.begin(), events.end(), "Physics.FixedUpdate");
    ASSERT_NE(update, events.end());
    EXPECT_EQ(*(update + 1), "after fixed step 4");
}

TEST_F(RoutineTest, WaitForFixedUpdateNeverEndsWhileNoFixedStepRuns) {
    for (bool byTimeScale : {false, true}) {
        if (byTimeScale) {
            Time::SetFixedDeltaTime(0.02f);
            Time::SetTimeScale(0.0f);
        } else {
            Time::SetFixedDeltaTime(0.0f);
        }
        RoutineId id = owner->StartCoroutine(FixedUpdateLoop(&events));
        Step(100);
        EXPECT_TRUE(EventsWith("fixed step").empty());
        EXPECT_TRUE(owner->IsRoutineRunning(id));
        owner->StopCoroutine(id);
    }
}

TEST_F(RoutineTest, WaitForRoutineResumesOnceTheOtherRoutineHasEnded) {
    int64_t childEnd = 0;
    int64_t parentResumed = 0;
    owner->StartCoroutine(Parent(owner, &childEnd, &parentResumed));
    Step(4);
    EXPECT_EQ(childEnd, 0);
    EXPECT_EQ(parentResumed, 0);
    Step(10);

    ASSERT_NE(childEnd, 0);
    EXPECT_GE(parentResumed, childEnd);
    EXPECT_LE(parentResumed, childEnd + 1);
}

TEST_F(RoutineTest, WaitForRoutineThatHasEndedOrIsStoppedDoesNotHoldTheWaiter) {
    int64_t unused = 0;
    RoutineId finished = owner->StartCoroutine(WaitGameSeconds(0.0f, &unused));
    Step(2);
    ASSERT_FALSE(owner->IsRoutineRunning(finished));
    owner->StartCoroutine(WaitForEnded(finished, &events));
    EXPECT_EQ(events, (Events{"P.Update", "P.LateUpdate", "P.Update", "P.LateUpdate", "waits",
                              "continues"}));

    events.clear();
    RoutineId longOne = owner->StartCoroutine(WaitGameSeconds(100.0f, &unused));
    owner->StartCoroutine(WaitForEnded(longOne, &events));
    owner->StopCoroutine(longOne);
    Step();
    EXPECT_EQ(events, (Events{"waits", "P.Update", "continues", "P.LateUpdate"}));
}

enum class Ending {
    OwnObjectOff,
    AncestorOff,
    OwnObjectDestroyed,
    AncestorDestroyed,
    BehaviourDestroyed,
    BehaviourDisabled
};

struct EndingCase {
    Ending ending;
    bool isRoutineKept;
};

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWhenTheBehaviourIsOnlyDisabled) {
    const EndingCase cases[] = {
        {Ending::OwnObjectOff, false},       {Ending::AncestorOff, false},
        {Ending::OwnObjectDestroyed, false}, {Ending::AncestorDestroyed, false},
        {Ending::BehaviourDestroyed, false}, {Ending::BehaviourDisabled, true},
    };
    for (const EndingCase& c : cases) {
        LoadTestScene([this](Scene& scene) {
            holder = &scene.CreateGameObject("Holder");
            object = &holder->CreateChild("Object");
            owner = &object->AddComponent<Probe>(events, "P", kNoUpdates);
        });
        auto token = std::make_shared<int>(0);
        Frames frames;
        RoutineId id = owner->StartCoroutine(HoldToken(token, &frames));
        Step();
        switch (c.ending) {
            case Ending::OwnObjectOff:
                object->SetActive(false);
                break;
            case Ending::AncestorOff:
                holder->SetActive(false);
                break;
            case Ending::OwnObjectDestroyed:
                Destroy(*object);
                break;
            case Ending::AncestorDestroyed:
                Destroy(*holder);
                break;
            case Ending::BehaviourDestroyed:
                Destroy(*owner);
                break;
            case Ending::BehaviourDisabled:
                owner->SetEnabled(false);
                break;
        }
        EXPECT_EQ(Routines().IsRunning(id), c.isRoutineKept) << static_cast<int>(c.ending);
        EXPECT_EQ(token.use_count(), c.isRoutineKept ? 2 : 1) << "the routine's frame is freed";
        if (c.ending == Ending::OwnObjectOff) object->SetActive(true);
        if (c.ending == Ending::AncestorOff) holder->SetActive(true);
        Step(2);
        EXPECT_EQ(frames.size(), c.isRoutineKept ? 4u : 2u) << static_cast<int>(c.ending);
    }
}

TEST_F(RoutineTest, SwitchingTheOwnObjectOffFromInsideTheRoutineEndsItAtItsNextWait) {
    auto token = std::make_shared<int>(0);
    RoutineId id = owner->StartCoroutine(SwitchOwnObjectOff(owner, token, &events));
    Step(3);

    EXPECT_EQ(EventsWith("step"), (Events{"step a", "step b", "step c"}));
    EXPECT_FALSE(owner->IsRoutineRunning(id));
    EXPECT_EQ(token.use_count(), 1);
    object->SetActive(true);
    Step();
    EXPECT_TRUE(EventsWith("never").empty()) << "switching back on does not resume it";
}

TEST_F(RoutineTest, DestroyingOrStoppingItselfFromInsideTheRoutineIsSafe) {
    RoutineId self;
    self = owner->StartCoroutine(StopSelf(owner, &self, &events));
    owner->StartCoroutine(DestroyOwnObject(owner, &events));
    Step(3);

    EXPECT_EQ(EventsWith("after"), (Events{"after stop", "after destroy"}));
    EXPECT_TRUE(EventsWith("never").empty());
    EXPECT_EQ(Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutinesTouchOnlyTheirOwnRoutines) {
    Probe& neighbour = object->AddComponent<Probe>(events, "N", kNoUpdates);
    Frames first, second, other;
    RoutineId firstId = owner->StartCoroutine(ResumeEveryFrame(&first));
    RoutineId secondId = owner->StartCoroutine(ResumeEveryFrame(&second));
    RoutineId otherId = neighbour.StartCoroutine(ResumeEveryFrame(&other));

    owner->StopCoroutine(firstId);
    EXPECT_FALSE(owner->IsRoutineRunning(firstId));
    EXPECT_TRUE(owner->IsRoutineRunning(secondId));
    owner->StopAllCoroutines();
    owner->StopCoroutine(firstId);  // stopping twice is harmless
    owner->StopCoroutine(RoutineId{});
    Step(2);

    EXPECT_FALSE(owner->IsRoutineRunning(secondId));
    EXPECT_TRUE(neighbour.IsRoutineRunning(otherId));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(other.size(), 3u);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Frames survivor;
    RoutineId throwing = owner->StartCoroutine(ThrowAfterOneFrame(&events));
    RoutineId kept = owner->StartCoroutine(ResumeEveryFrame(&survivor));
    RoutineId throwingAtOnce = owner->StartCoroutine(ThrowAtOnce());
    Step(3);

    EXPECT_FALSE(owner->IsRoutineRunning(throwing));
    EXPECT_FALSE(owner->IsRoutineRunning(throwingAtOnce));
    EXPECT_TRUE(owner->IsRoutineRunning(kept));
    EXPECT_EQ(survivor.size(), 4u);
    EXPECT_EQ(EventsWith("P.Update").size(), 3u) << "the frame loop goes on";
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("bad start"), std::string::npos);
    EXPECT_NE(problems[1].find("ammo table missing"), std::string::npos);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    object->SetActive(false);
    Frames frames;

    RoutineId id = owner->StartCoroutine(ResumeEveryFrame(&frames));

    EXPECT_TRUE(id.IsNull());
    EXPECT_TRUE(frames.empty());
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Object' is inactive"), std::string::npos);
    EXPECT_EQ(Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, DisabledBehaviourOnAnActiveObjectCanStartRoutines) {
    owner->SetEnabled(false);
    Frames frames;
    RoutineId id = owner->StartCoroutine(ResumeEveryFrame(&frames));
    Step(2);

    EXPECT_TRUE(owner->IsRoutineRunning(id));
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineTest, ConditionThatSwitchesItsOwnerOffEndsTheRoutineWithoutResumingIt) {
    owner->StartCoroutine(SwitchOwnerOffWhileTested(owner, &events));
    Step(2);

    EXPECT_TRUE(EventsWith("never").empty());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, ConditionThatThrowsIsLoggedAndEndsOnlyThatRoutine) {
    Frames survivor;
    owner->StartCoroutine(ThrowWhileTested(&events));
    owner->StartCoroutine(ResumeEveryFrame(&survivor));
    Step(2);

    EXPECT_TRUE(EventsWith("never").empty());
    EXPECT_EQ(survivor.size(), 3u);
    EXPECT_EQ(Routines().LiveCount(), 1u);
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("test failed"), std::string::npos);
}

TEST_F(RoutineTest, ShutdownFreesTheFramesOfRoutinesStillWaiting) {
    auto token = std::make_shared<int>(0);
    Frames frames;
    owner->StartCoroutine(HoldToken(token, &frames));
    DontDestroyOnLoad(*holder);
    EXPECT_EQ(token.use_count(), 2);

    Engine::Shutdown();

    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace Platform
