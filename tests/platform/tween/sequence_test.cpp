/*
 * Pins down how a sequence lays out and plays its timeline: where added content lands, when nested
 * tweens read their start value, and how loops, easing, callbacks, completion and killing act on
 * the whole. The tests build a sequence in one fluent chain, advance it by hand with Tick, then
 * compare plain float slots or the recorded callback order with expected values. Building has to
 * be finished before the first Tick, because later additions are refused. Refused calls and
 * warnings are read back through TakeProblems, which the tests that provoke them use to count
 * them.
 */
#include "platform/tween/sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_system.h"
#include "support/tween_fixture.h"

namespace Platform {
namespace {

using testing::ElementsAre;

class SequenceTest : public Testing::TweenTest {
protected:
    // Both lambdas refer to the slot itself, so the float must outlive the tween. No start value
    // is passed: the tween reads it through the getter when it begins to play.
    TweenerHandle TweenOf(float& slot, float end, float seconds) {
        return TweenSystem::To([&slot] { return slot; }, [&slot](float v) { slot = v; }, end,
                               seconds);
    }

    /// The game's popup animation: a background fade appended, a content pop joined to it.
    SequenceHandle BuildPopup() {
        // Both parts start at 0, so the 0.4 s fade decides the length and the 0.3 s pop ends
        // earlier. Auto-kill has to be off: the tests play the same handle backwards and forwards
        // again after it has completed.
        return TweenSystem::CreateSequence()
            .SetUpdate(true)
            .SetId(4242)
            .SetAutoKill(false)
            .SetRecyclable(true)
            .Append(TweenOf(alpha, 0.8f, 0.4f))
            .Join(TweenOf(scale, 1.0f, 0.3f).SetEase(Ease::OutBack));
    }

    float alpha = 0.0f;
    float scale = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    // Callbacks push their names here, so the content is also the order in which they fired.
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, JoinedTweensRunInParallelAndTheLongestSetsTheLength) {
    auto popup = BuildPopup();
    EXPECT_FLOAT_EQ(popup.Duration(), 0.4f);
    Tick(0.1f);
    // A quarter of the 0.4 s fade has passed, and OutQuad gives 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_FLOAT_EQ(alpha, 0.8f * 0.4375f) << "nested Tweeners keep the default OutQuad";
    // The pop runs from 0 to 1, so its value equals the bare eased fraction.
    EXPECT_NEAR(scale, EvaluateEase(Ease::OutBack, 0.1f, 0.3f), 1e-6f);
    Tick(0.2f);
    // The playhead is at 0.3 s: the pop has just reached its end, while the fade is at 0.8 *
    // 0.9375 = 0.75.
    EXPECT_EQ(scale, 1.0f);
    EXPECT_LT(alpha, 0.8f);
    Tick(0.1f);
    EXPECT_EQ(alpha, 0.8f);
    EXPECT_TRUE(popup.IsComplete());
    EXPECT_TRUE(popup.IsActive()) << "auto-kill off";
}

TEST_F(SequenceTest, PopupPlayedBackwardsTakesItsLengthAndReachesTheStartValues) {
    auto popup = BuildPopup();
    Tick(0.1f, 4);
    ASSERT_TRUE(popup.IsComplete());

    // Hide: complete if still playing, then play backwards.
    if (popup.IsPlaying()) popup.Complete();
    popup.PlayBackwards();
    // Playing back moves the playhead from 0.4 s to 0.3 s, which only enters the fade's range from
    // the end.
    Tick(0.1f);
    EXPECT_EQ(scale, 1.0f) << "the pop ends at 0.3 s, so it waits";
    EXPECT_LT(alpha, 0.8f);
    // Two more steps leave the playhead at 0.1 s, inside both tweens, so neither value is back at
    // 0 yet.
    Tick(0.1f, 2);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_GT(scale, 0.0f);
    EXPECT_TRUE(popup.IsPlaying());
    Tick(0.1f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(scale, 0.0f);
    EXPECT_FALSE(popup.IsPlaying());
    EXPECT_TRUE(popup.IsActive());

    // Show again: the same sequence plays forward from the start.
    if (popup.IsPlaying()) popup.Complete();
    popup.PlayForward();
    Tick(0.1f, 4);
    EXPECT_EQ(alpha, 0.8f);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(SequenceTest, BackwardsPathIsTheExactReverseOfTheForwardPath) {
    auto sequence = TweenSystem::CreateSequence()
                        .SetAutoKill(false)
                        .Append(TweenOf(a, 1.0f, 0.5f).SetEase(Ease::InCubic))
                        .Append(TweenOf(b, 1.0f, 0.5f).SetEase(Ease::OutBounce));
    std::vector<std::pair<float, float>> forward;
    for (int i = 0; i < 8; ++i) {
        Tick(0.125f);
        forward.emplace_back(a, b);
    }
    sequence.PlayBackwards();
    // forward[7] is the end state where the reversal begins, so the first step back, to 0.875 s,
    // has to match forward[6]. The state at time 0 was never recorded, which is why the last step
    // is checked separately. Steps of 0.125 s are exact in binary, so both directions visit the
    // same times.
    for (int i = 6; i >= 0; --i) {
        Tick(0.125f);
        EXPECT_FLOAT_EQ(a, forward[static_cast<size_t>(i)].first) << "step " << i;
        EXPECT_FLOAT_EQ(b, forward[static_cast<size_t>(i)].second) << "step " << i;
    }
    Tick(0.125f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, NestedTweenCapturesItsStartWhenThePlayheadReachesIt) {
    // Both tweens write the same float. If the second read its start while being built, it would
    // run from 0 to 0; reading it at 1.0 s gives 5, and therefore 2.5 at 1.5 s.
    TweenSystem::CreateSequence()
        .Append(TweenOf(a, 5.0f, 1.0f).SetEase(Ease::Linear))
        .Append(TweenOf(a, 0.0f, 1.0f).SetEase(Ease::Linear));
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 2.5f) << "the later tween has not started and does not fight";
    Tick(1.0f);
    EXPECT_FLOAT_EQ(a, 2.5f) << "the second tween starts from 5";
    Tick(0.5f);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, LongFrameForcesPassedTweensExactlyToTheirEnd) {
    int nestedCompletes = 0;
    TweenSystem::CreateSequence()
        .Append(TweenOf(a, 3.0f, 0.2f).OnComplete([&] { ++nestedCompletes; }))
        .AppendInterval(1.0f);
    // One step jumps over the tween's end at 0.2 s and lands in the interval. The tween must still
    // write its end value and fire OnComplete once, though no frame fell on its end.
    Tick(0.6f);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(nestedCompletes, 1);
}

TEST_F(SequenceTest, TweenThatEndsWithTheSequenceEndsExactly) {
    // In float, (0.3 + 0.2) - 0.3 is a hair under 0.2: the tween must still complete.
    int nestedCompletes = 0;
    auto sequence = TweenSystem::CreateSequence().AppendInterval(0.3f).Append(
        TweenOf(a, 0.7f, 0.2f).OnComplete([&] { ++nestedCompletes; }));
    // No Tick has run, so this takes the nested tween from not started to finished in a single
    // jump.
    sequence.Complete();
    EXPECT_EQ(a, 0.7f);
    EXPECT_EQ(nestedCompletes, 1);
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWhereTheIntervalStarts) {
    // Join uses the start of the item added last, here the interval at 0.5 s, not its end at 1.5
    // s. The joined tween covers 0.5 to 0.75 s and so does not lengthen the sequence; at 0.625 s
    // it is half done.
    auto sequence = TweenSystem::CreateSequence()
                        .Append(TweenOf(a, 1.0f, 0.5f))
                        .AppendInterval(1.0f)
                        .Join(TweenOf(b, 1.0f, 0.25f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Tick(0.5f);
    EXPECT_EQ(b, 0.0f);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, InsertPrependAndPrependIntervalPlaceContent) {
    // The order of calls matters, since each prepend shifts what is already there. Insert puts a
    // at 1.0 s, the interval moves it to 1.5 s, and the two 0.25 s loops of b move it to 2.0 s.
    auto sequence = TweenSystem::CreateSequence()
                        .Insert(1.0f, TweenOf(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                        .PrependInterval(0.5f)
                        .Prepend(TweenOf(b, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2));
    // b: 0..0.5; the interval: 0.5..1.0; a: 1.0 + 0.5 + 0.5 = 2.0 .. 2.5.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // This lands exactly on the start of a, which must still show its start value.
    Tick(1.875f);
    EXPECT_EQ(a, 0.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, NestedDelayBecomesAnOffsetOnTheTimeline) {
    // The delay counts towards the length: 0.25 + 0.5 = 0.75 s. At 0.5 s the tween itself has run
    // for 0.25 s, half of its duration.
    auto sequence = TweenSystem::CreateSequence().Append(
        TweenOf(a, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, SequenceIsLinearByDefaultAndItsEaseShapesTheWholeTimeline) {
    TweenSystem::CreateSequence().Append(TweenOf(a, 1.0f, 1.0f).SetEase(Ease::Linear));
    // The sequence's ease bends the playhead before the nested tween sees it: at half time InQuad
    // gives 0.5 * 0.5 = 0.25, and the linear tween turns that into 0.25.
    TweenSystem::CreateSequence()
        .SetEase(Ease::InQuad)
        .Append(TweenOf(b, 1.0f, 1.0f).SetEase(Ease::Linear));
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, CallbacksFireWhenThePlayheadCrossesThemBothWays) {
    auto sequence = TweenSystem::CreateSequence()
                        .SetAutoKill(false)
                        .AppendCallback([&] { calls.push_back("at 0"); })
                        .Append(TweenOf(a, 1.0f, 0.5f))
                        .InsertCallback(0.25f, [&] { calls.push_back("at 0.25"); })
                        .AppendCallback([&] { calls.push_back("at end"); });
    // The callback at time 0 fires with the first step, although the playhead starts on it rather
    // than crossing it.
    Tick(0.125f);
    EXPECT_THAT(calls, ElementsAre("at 0"));
    Tick(0.125f);
    Tick(0.125f);
    Tick(0.125f);
    EXPECT_THAT(calls, ElementsAre("at 0", "at 0.25", "at end"));
    calls.clear();
    // On the way back the callbacks at both ends fire too, so the list is the exact reverse.
    sequence.PlayBackwards();
    Tick(0.125f, 4);
    EXPECT_THAT(calls, ElementsAre("at end", "at 0.25", "at 0"));
}

TEST_F(SequenceTest, DelayOfASequenceRepeatsWithEveryLoop) {
    // A cycle is 0.5 s of delay plus 0.5 s of tween, and two cycles make 2.0 s. At 0.75 s the
    // first cycle is halfway through its tween.
    auto sequence = TweenSystem::CreateSequence()
                        .Append(TweenOf(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                        .SetDelay(0.5f)
                        .SetLoops(2);
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Tick(0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Tick(0.5f);  // 0.25 s into the second loop's delay: back at the start
    EXPECT_EQ(a, 0.0f);
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values;  // every 0.25 s; the timeline is a 0 -> 4 linear tween of 1 s
};

// WithParamInterface adds GetParam without bringing in a second Test base, so the slots of
// SequenceTest stay usable.
class SequenceLoopTest : public SequenceTest,
                         public testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, ValueAtEachQuarter) {
    const SequenceLoopCase& c = GetParam();
    TweenSystem::CreateSequence()
        .Append(TweenOf(a, 4.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(c.loops, c.type);
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
        Tick(0.25f);
        seen.push_back(a);
    }
    // Exact comparison works because the quarter steps and whole-number results are exact in
    // float.
    EXPECT_EQ(seen, c.values);
}

// In the two-loop rows the ninth sample lies past the end at 2 s and shows that the last value
// stays: 4, 0 or 8. The fourth sample falls on a cycle boundary and shows the end of that cycle,
// not the start of the next. The row with -1 loops never ends, so it stops in mid-cycle.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, SequenceLoopTest,
    testing::Values(
        SequenceLoopCase{"Restart", LoopType::Restart, 2, {1, 2, 3, 4, 1, 2, 3, 4, 4}},
        SequenceLoopCase{
            "YoyoPlaysTheTimelineBack", LoopType::Yoyo, 2, {1, 2, 3, 4, 3, 2, 1, 0, 0}},
        SequenceLoopCase{"Incremental", LoopType::Incremental, 2, {1, 2, 3, 4, 5, 6, 7, 8, 8}},
        SequenceLoopCase{"LongStepsAcrossCycles", LoopType::Restart, -1, {1, 2, 3, 4, 1, 2}}),
    [](const testing::TestParamInfo<SequenceLoopCase>& param) {
        // Becomes part of the test name, so the case names must be unique and free of spaces and
        // punctuation.
        return std::string(param.param.name);
    });

TEST_F(SequenceTest, CompleteRunsSequenceCallbacksOnlyWhenAsked) {
    int inserted = 0;
    int completed = 0;
    auto build = [&] {
        return TweenSystem::CreateSequence()
            .Append(TweenOf(a, 2.0f, 1.0f))
            .AppendCallback([&] { ++inserted; })
            .OnComplete([&] { ++completed; });
    };
    // Without the argument the callback placed on the timeline is skipped, but the sequence's own
    // OnComplete still fires.
    build().Complete();
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(completed, 1);
    // Puts the slot back so that the second sequence has a distance to travel again.
    a = 0.0f;
    build().Complete(true);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(completed, 2);
}

TEST_F(SequenceTest, SplashSequenceCompletesAfterTheLogoAndThePause) {
    // A negative value means not done yet and also ends the loop below once it is replaced. The
    // elapsed time is raised before each Tick, so the callback sees the time including the current
    // step.
    float doneAt = -1.0f;
    float elapsed = 0.0f;
    TweenSystem::CreateSequence()
        .Append(TweenOf(a, 1.0f, 1.15f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .OnComplete([&] { doneAt = elapsed; });
    for (int i = 0; i < 200 && doneAt < 0.0f; ++i) {
        elapsed += 0.01f;
        Tick(0.01f);
    }
    // 1.15 + 0.1 = 1.25 s; the tolerance allows for one 0.01 s step plus rounding.
    EXPECT_NEAR(doneAt, 1.25f, 0.011f);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, EmptySequenceIsKilledAtItsStartUnlessItHasCallbacks) {
    auto empty = TweenSystem::CreateSequence().AppendInterval(1.0f);
    Tick(0.1f);
    EXPECT_FALSE(empty.IsActive());
    // With a callback of its own it plays: empty, so it completes at once.
    int completed = 0;
    TweenSystem::CreateSequence().AppendInterval(1.0f).OnComplete([&] { ++completed; });
    Tick(0.5f);
    // The interval still takes its time: nothing has fired at 0.5 s, and OnComplete comes when the
    // full second has passed.
    EXPECT_EQ(completed, 0);
    Tick(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, BuildingAfterTheFirstUpdateIsRefused) {
    auto sequence = TweenSystem::CreateSequence().Append(TweenOf(a, 1.0f, 1.0f));
    Tick(0.1f);
    auto late = TweenOf(b, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Each of the three calls is refused and reported by itself, and the length stays at 1.0 s.
    sequence.Append(late).AppendCallback([] {}).AppendInterval(3.0f);
    EXPECT_EQ(TakeProblems().size(), 3u) << "one line per refused addition";
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f) << "the refused tween still runs on its own";
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceAndCannotBeControlledAlone) {
    auto nested = TweenOf(a, 1.0f, 1.0f);
    auto inner = TweenSystem::CreateSequence().Append(nested);
    auto outer = TweenSystem::CreateSequence().Append(inner);
    EXPECT_EQ(TakeProblems().size(), 0u) << "a Sequence may nest in a Sequence";
    // Five calls are refused: this one, because nested already belongs to inner, the three
    // controls on nested, and the Kill on inner, which itself sits inside outer. None of them
    // changes the timeline.
    outer.Append(nested);
    nested.Kill();
    nested.Complete();
    nested.Pause();
    inner.Kill();
    EXPECT_EQ(TakeProblems().size(), 5u);
    EXPECT_TRUE(nested.IsActive());
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Tick(1.0f);
    EXPECT_EQ(a, 1.0f) << "driven by the outer Sequence through the inner one";
}

TEST_F(SequenceTest, AppendingASequenceToItselfIsRefused) {
    auto sequence = TweenSystem::CreateSequence().Append(TweenOf(a, 1.0f, 1.0f));
    sequence.Append(sequence);
    EXPECT_EQ(TakeProblems().size(), 1u);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
}

TEST_F(SequenceTest, InfiniteNestedLoopsAreCappedWithAWarning) {
    // A tween with -1 loops has no finite length that could be placed on a timeline.
    TweenSystem::CreateSequence().Append(TweenOf(a, 1.0f, 1.0f).SetLoops(-1));
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsNestedTweens) {
    auto nested = TweenOf(a, 1.0f, 1.0f).OnKill([&] { calls.push_back("nested killed"); });
    auto sequence = TweenSystem::CreateSequence().Append(nested).OnKill(
        [&] { calls.push_back("sequence killed"); });
    Tick(0.25f);
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
    // The sequence reports its own kill before those of its children.
    EXPECT_THAT(calls, ElementsAre("sequence killed", "nested killed"));
}

TEST_F(SequenceTest, FilteredControlSeesOnlyRootTweens) {
    auto nested = TweenOf(a, 1.0f, 1.0f).SetId("shared");
    auto sequence = TweenSystem::CreateSequence().Append(nested);
    // The id matches, but a nested tween is not a root, so nothing is killed. Once the sequence
    // carries the id the result is 1: the nested tween dies with it but is not counted.
    EXPECT_EQ(TweenSystem::Kill("shared"), 0);
    EXPECT_TRUE(nested.IsActive());
    sequence.SetId("shared");
    EXPECT_EQ(TweenSystem::Kill("shared"), 1);
    EXPECT_FALSE(nested.IsActive());
}

}  // namespace
}  // namespace Platform
