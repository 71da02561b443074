#include "platform/tween/tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tween_system.h"
#include "support/tween_fixture.h"

namespace Platform {
namespace {

using testing::ElementsAre;

class TweenerTest : public Testing::TweenTest {
protected:
    /// A float tween of `value` to `end`.
    TweenerHandle TweenValue(float end, float seconds) {
        return TweenSystem::To([this] { return value; }, [this](float v) { value = v; }, end,
                               seconds);
    }

    /// Records every callback as its name into `calls`.
    template <class Handle>
    Handle Record(Handle handle) {
        return handle.OnStart([this] { calls.push_back("Start"); })
            .OnPlay([this] { calls.push_back("Play"); })
            .OnPause([this] { calls.push_back("Pause"); })
            .OnRewind([this] { calls.push_back("Rewind"); })
            .OnUpdate([this] { calls.push_back("Update"); })
            .OnStepComplete([this] { calls.push_back("StepComplete"); })
            .OnComplete([this] { calls.push_back("Complete"); })
            .OnKill([this] { calls.push_back("Kill"); });
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    float value = 0.0f;
    std::vector<std::string> calls;
};

TEST_F(TweenerTest, DefaultEaseIsOutQuad) {
    TweenValue(8.0f, 1.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 8.0f * 0.4375f);
}

TEST_F(TweenerTest, FirstUpdateAddsTheWholeStep) {
    TweenValue(4.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f) << "creation touches nothing";
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenerTest, StartValueIsReadAtTheFirstUpdateNotAtCreation) {
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear);
    value = 6.0f;
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenerTest, StartValueIsReadWhenTheDelayEnds) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tick(0.25f);
    EXPECT_TRUE(tween.IsPlaying()) << "a delay counts as playing";
    value = 2.0f;
    Tick(0.5f);  // 0.25 s past the delay, carried into the tween
    EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenerTest, DelayRunsOnceAndStartFiresAfterIt) {
    auto tween = Record(TweenValue(1.0f, 0.5f).SetDelay(0.5f).SetLoops(2));
    Tick(0.25f, 2);
    EXPECT_TRUE(calls.empty()) << "reaching the delay exactly still waits";
    Tick(0.25f);
    EXPECT_THAT(calls, ElementsAre("Start", "Play", "Update"));
    Tick(0.25f, 2);  // end of loop 1, then loop 2 without a second delay
    EXPECT_EQ(Count("StepComplete"), 1);
    EXPECT_NEAR(tween.Elapsed(), 0.75f, 1e-6f);
}

TEST_F(TweenerTest, RestartAndLoopsReuseTheCapturedStart) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    value = 2.0f;
    Tick(0.5f);
    value = 100.0f;
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 2.0f) << "Restart shows the start captured the first time";
    Tick(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Value every 0.25 s of a linear 0 -> 10 tween of 1 s per cycle.
    std::vector<float> values;
};

class LoopTest : public TweenerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValueAtEachQuarterCycle) {
    const LoopCase& c = GetParam();
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
        Tick(0.25f);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, c.values);
}

// A cycle's end shows its end value; the next step starts the next cycle.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, LoopTest,
    testing::Values(LoopCase{"RestartJumpsBack",
                             LoopType::Restart,
                             3,
                             {2.5, 5, 7.5, 10, 2.5, 5, 7.5, 10, 2.5, 5, 7.5, 10, 10}},
                    LoopCase{"YoyoOddCountEndsOnTheEnd",
                             LoopType::Yoyo,
                             3,
                             {2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 2.5, 5, 7.5, 10, 10}},
                    LoopCase{"YoyoEvenCountEndsOnTheStart",
                             LoopType::Yoyo,
                             2,
                             {2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 0}},
                    LoopCase{"YoyoOnceNeverReturns", LoopType::Yoyo, 1, {2.5, 5, 7.5, 10, 10}},
                    LoopCase{"IncrementalGoesOn",
                             LoopType::Incremental,
                             3,
                             {2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20, 22.5, 25, 27.5, 30, 30}},
                    LoopCase{"InfiniteYoyo",
                             LoopType::Yoyo,
                             -1,
                             {2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 2.5, 5, 7.5, 10, 7.5}}),
    [](const testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST_F(TweenerTest, YoyoReturnMirrorsTimeNotTheEase) {
    TweenValue(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);  // OutQuad
    Tick(1.25f);
    // 0.25 s into the way back is the forward curve at 0.75 s: slow at first.
    EXPECT_FLOAT_EQ(value, 0.9375f);
}

TEST_F(TweenerTest, OneBigStepCompletesSeveralCyclesAndCountsEach) {
    auto tween = Record(TweenValue(10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(4));
    Tick(1.25f);
    EXPECT_EQ(Count("StepComplete"), 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Tick(5.0f);
    EXPECT_EQ(Count("StepComplete"), 4);
    EXPECT_EQ(Count("Complete"), 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, InfiniteLoopsNeverCompleteAndCompleteDoesNothing) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1));
    Tick(0.25f, 41);
    EXPECT_EQ(Count("StepComplete"), 10);
    EXPECT_EQ(Count("Complete"), 0);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(std::isinf(tween.Duration()));
    EXPECT_EQ(tween.ElapsedPercentage(), 0.0f);

    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 2.5f);

    tween.Kill(true);  // nothing to complete: just killed where it is
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(Count("Complete"), 0);
    EXPECT_EQ(Count("Kill"), 1);
}

TEST_F(TweenerTest, LoopCountsBelowOneAreNormalised) {
    auto once = TweenValue(1.0f, 1.0f).SetLoops(0);
    auto forever = TweenValue(1.0f, 1.0f).SetLoops(-7);
    EXPECT_EQ(once.Loops(), 1);
    EXPECT_EQ(forever.Loops(), -1);
}

TEST_F(TweenerTest, CallbacksOfOneStepComeInOrderAndKillAfterThePass) {
    float seenInUpdate = -1.0f;
    auto tween = Record(TweenValue(3.0f, 0.5f));
    tween.OnUpdate([&] {
        calls.push_back("Update");
        seenInUpdate = value;
    });
    Tick(1.0f);
    EXPECT_THAT(calls, ElementsAre("Start", "Play", "Update", "StepComplete", "Complete", "Kill"));
    EXPECT_EQ(seenInUpdate, 3.0f) << "the value is written before OnUpdate";
}

TEST_F(TweenerTest, CallbackSettersReplaceTheEarlierOne) {
    int first = 0;
    int second = 0;
    TweenValue(1.0f, 0.25f).OnComplete([&] { ++first; }).OnComplete([&] { ++second; });
    Tick(0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenerTest, CompleteJumpsToTheEndFiringUpdateAndCompleteOnly) {
    auto tween = Record(TweenValue(10.0f, 1.0f));
    Tick(0.25f);
    calls.clear();
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_THAT(calls, ElementsAre("Update", "Complete", "Kill"));
    EXPECT_FALSE(tween.IsActive()) << "auto-kill";
}

TEST_F(TweenerTest, CompleteBeforeTheFirstUpdateCapturesTheStartThen) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetAutoKill(false).SetLoops(2, LoopType::Yoyo));
    value = 4.0f;
    tween.Complete();
    EXPECT_EQ(value, 4.0f) << "an even Yoyo ends on the start";
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Count("Start"), 0);
    EXPECT_EQ(Count("StepComplete"), 0);
    EXPECT_EQ(Count("Complete"), 1);
}

TEST_F(TweenerTest, CompleteOfAnIncrementalTweenEndsAfterEveryChange) {
    TweenValue(10.0f, 1.0f).SetLoops(3, LoopType::Incremental).Complete();
    EXPECT_EQ(value, 30.0f);
}

TEST_F(TweenerTest, KillLeavesTheValueAndFiresOnlyOnKill) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::Linear));
    Tick(0.5f);
    calls.clear();
    tween.Kill();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_THAT(calls, ElementsAre("Kill"));
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenerTest, KillWithCompleteEndsOnTheEndValueThenKills) {
    auto tween = Record(TweenValue(10.0f, 1.0f));
    Tick(0.25f);
    calls.clear();
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_THAT(calls, ElementsAre("Update", "Complete", "Kill"));
}

TEST_F(TweenerTest, KillDuringAPassStopsTheTweenAtOnceAndRemovesItAtTheEnd) {
    float other = 0.0f;
    std::vector<std::string> order;
    TweenerHandle victim;
    TweenValue(1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        order.push_back(victim.IsActive() ? "victim active" : "victim inactive");
    });
    victim =
        TweenSystem::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).OnKill([&] {
            order.push_back("victim killed");
        });
    // The victim comes later in the same pass: it must not move any more.
    Tick(0.25f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_THAT(order, ElementsAre("victim inactive", "victim killed"));
}

TEST_F(TweenerTest, TweenMadeDuringAPassWaitsForTheNextPass) {
    float made = 0.0f;
    TweenValue(1.0f, 0.25f).OnComplete([&] {
        TweenSystem::To([&] { return made; }, [&](float v) { made = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    });
    Tick(0.25f);
    EXPECT_EQ(made, 0.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(made, 0.25f);
}

TEST_F(TweenerTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
    auto tween = Record(TweenValue(7.0f, 0.0f));
    EXPECT_EQ(value, 0.0f);
    Tick(0.01f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_THAT(calls, ElementsAre("Start", "Play", "Update", "StepComplete", "Complete", "Kill"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, ZeroDurationTweenRewindsToItsStart) {
    auto tween = TweenValue(7.0f, 0.0f).SetAutoKill(false);
    value = 2.0f;
    Tick(0.01f);
    ASSERT_EQ(value, 7.0f);
    tween.Rewind();
    EXPECT_EQ(value, 2.0f);
    tween.Restart();
    Tick(0.01f);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenerTest, FinalValueIsExactlyTheEndValue) {
    // start + (end - start) * 1 need not round to end in float.
    value = 0.1f;
    TweenValue(0.3f, 1.0f);
    Tick(0.125f, 8);
    EXPECT_EQ(value, 0.3f);
}

TEST_F(TweenerTest, AutoKillOffKeepsTheTweenReusable) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false));
    Tick(1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Count("Kill"), 0);
    EXPECT_EQ(Count("Pause"), 1) << "reaching the end pauses a kept tween";

    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsComplete());
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Tick(0.5f);
    EXPECT_EQ(Count("Complete"), 2);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenerTest, SetAutoKillAfterTheFirstUpdateIsIgnored) {
    auto tween = TweenValue(1.0f, 0.5f);
    Tick(0.25f);
    tween.SetAutoKill(false).SetLoops(3).SetDelay(2.0f);
    EXPECT_EQ(tween.Loops(), 1);
    EXPECT_EQ(tween.Delay(), 0.0f);
    Tick(0.25f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, PlayBackwardsFromTheEndReachesTheStartInTheSameTime) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::InQuad).SetAutoKill(false));
    value = 2.0f;
    tween.Complete();
    calls.clear();
    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsPlaying());
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.5625f) << "the exact reverse of the eased path";
    Tick(0.5f);
    EXPECT_GT(value, 2.0f);
    Tick(0.25f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive()) << "reaching the start is not completion";
    EXPECT_EQ(Count("Complete"), 0);
    EXPECT_EQ(Count("Rewind"), 1);
    EXPECT_EQ(Count("StepComplete"), 1);
}

TEST_F(TweenerTest, PlayBackwardsOfAFreshTweenOnlyPausesIt) {
    auto tween = TweenValue(10.0f, 1.0f);
    tween.PlayBackwards();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsBackwards());
    Tick(0.5f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenerTest, PlayForwardAtTheEndDoesNothing) {
    auto tween = TweenValue(10.0f, 1.0f).SetAutoKill(false);
    tween.Complete();
    tween.PlayForward();
    EXPECT_FALSE(tween.IsPlaying());
    Tick(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenerTest, BackwardsThroughLoopsCountsEachCycle) {
    auto tween =
        Record(TweenValue(10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2).SetAutoKill(false));
    tween.Complete();
    calls.clear();
    tween.PlayBackwards();
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Tick(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Count("StepComplete"), 2);
    EXPECT_EQ(Count("Rewind"), 1);
}

TEST_F(TweenerTest, FlipTurnsAPlayingTweenAround) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    tween.Flip();
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenerTest, GotoJumpsAndPausesUnlessAskedToPlay) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).SetDelay(5.0f);
    tween.Goto(1.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_FALSE(tween.IsPlaying());
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Goto(1.5f, true);
    Tick(0.25f);  // the delay was skipped
    EXPECT_FLOAT_EQ(value, 7.5f);
    tween.Goto(99.0f);
    EXPECT_FALSE(tween.IsActive()) << "a jump to the end completes and kills";
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenerTest, RewindShowsTheStartAndPauses) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::Linear));
    Tick(0.5f);
    calls.clear();
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_THAT(calls, ElementsAre("Update", "Rewind", "Pause"));
}

TEST_F(TweenerTest, RestartPlaysTheDelayAgainUnlessTold) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tick(1.0f);
    ASSERT_FLOAT_EQ(value, 5.0f);
    tween.Restart();
    Tick(0.5f);
    EXPECT_EQ(value, 0.0f) << "still in the delay";
    tween.Restart(false);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenerTest, PauseStopsTheClockAndPlayResumes) {
    auto tween = Record(TweenValue(10.0f, 1.0f).SetEase(Ease::Linear));
    Tick(0.25f);
    calls.clear();
    tween.Pause();
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Play();
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_THAT(calls, ElementsAre("Pause", "Play", "Update"));
    tween.TogglePause();
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenerTest, RelativeEndCountsFromTheStartValue) {
    value = 3.0f;
    TweenValue(10.0f, 1.0f).SetRelative();
    Tick(1.0f);
    EXPECT_EQ(value, 13.0f);
}

TEST_F(TweenerTest, FromSetsTheTargetNowAndPlaysToTheCurrentValue) {
    value = 4.0f;
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 10.0f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Tick(0.5f);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenerTest, RelativeFromStartsAtCurrentPlusTheGivenValue) {
    value = 4.0f;
    TweenValue(2.0f, 1.0f).From(true);
    EXPECT_EQ(value, 6.0f);
    Tick(1.0f);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenerTest, FromAGivenValue) {
    value = 4.0f;
    auto later = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).From(2.0f, false);
    EXPECT_EQ(value, 4.0f) << "not set immediately";
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    later.Kill();

    value = 1.0f;
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).From(2.0f, true, true);
    EXPECT_EQ(value, 3.0f) << "relative: the start counts from the current value";
    Tick(1.0f);
    EXPECT_EQ(value, 11.0f) << "and so does the end";
}

TEST_F(TweenerTest, FromWithAValueOfAnotherTypeIsRefused) {
    value = 4.0f;
    TweenValue(10.0f, 1.0f).From(Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(TakeProblems().size(), 1u);
    Tick(1.0f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenerTest, SnappingRoundsHalfToEven) {
    TweenValue(5.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    Tick(0.5f);
    EXPECT_EQ(value, 2.0f) << "2.5 rounds to the even 2";
    Tick(0.2f);
    EXPECT_EQ(value, 4.0f) << "3.5 rounds to the even 4";
}

TEST_F(TweenerTest, TimeScaleOfATweenSpeedsItsClock) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.SetTimeScale(0.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenerTest, ElapsedCountsLoops) {
    auto tween = TweenValue(1.0f, 0.5f).SetLoops(4).SetAutoKill(false);
    Tick(0.25f, 3);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.375f);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(false), 0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.0f) << "the end of a cycle counts in that cycle";
}

TEST_F(TweenerTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    auto tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(tween.IsActive());
    std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("boom"), std::string::npos);
}

TEST_F(TweenerTest, ThrowingSetterKillsTheTweenWithALine) {
    int writes = 0;
    auto tween = TweenSystem::To([] { return 0.0f; },
                                 [&](float) {
                                     ++writes;
                                     throw std::runtime_error("field is gone");
                                 },
                                 1.0f, 1.0f);
    Tick(0.25f, 3);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(TweenerTest, ColourTweenMovesEveryChannelAlphaIncluded) {
    Color colour{1.0f, 0.0f, 0.0f, 0.0f};
    TweenSystem::To([&] { return colour; }, [&](Color c) { colour = c; },
                    Color{0.0f, 1.0f, 0.5f, 1.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    Tick(0.5f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f) << "colours are never snapped";
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
}

TEST_F(TweenerTest, Vector2TweenAndItsFrom) {
    Vector2 point{4.0f, 4.0f};
    TweenSystem::To([&] { return point; }, [&](Vector2 p) { point = p; }, Vector2{0.0f, 8.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .From(Vector2{2.0f, 0.0f});
    EXPECT_EQ(point, (Vector2{2.0f, 0.0f}));
    Tick(0.5f);
    EXPECT_EQ(point, (Vector2{1.0f, 4.0f}));
}

TEST_F(TweenerTest, OvershootingEasesAreNotClamped) {
    // A fade with OutBack goes past full alpha, and its reverse below zero.
    float highest = 0.0f;
    TweenValue(1.0f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        highest = std::max(highest, value);
    });
    Tick(0.01f, 50);
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenerTest, FloatTweenFromAFixedStartIgnoresTheTarget) {
    value = 50.0f;
    TweenSystem::To([this](float v) { value = v; }, 2.0f, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenerTest, KilledHandleReadsInactiveAndIgnoresCalls) {
    auto tween = TweenValue(10.0f, 1.0f).SetRecyclable(true);
    tween.Kill();
    auto later = TweenValue(20.0f, 1.0f);

    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(), 0.0f);
    // Calls on the dead handle must not reach the newer tween, recyclable or not.
    tween.Complete();
    tween.SetLoops(5).OnComplete([] { FAIL() << "a dead handle set a callback"; });
    tween.Goto(0.5f);
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(later.Loops(), 1);
    EXPECT_FALSE(tween == later);
    Tick(1.0f);
    EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenerTest, EmptyHandleIsSafe) {
    TweenerHandle none;
    none.Kill();
    none.SetEase(Ease::Linear).Restart();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Elapsed(), 0.0f);
}

}  // namespace
}  // namespace Platform
