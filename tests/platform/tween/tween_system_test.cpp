/*
 * Checks the tween system as part of a running engine: scaled and unscaled time, its place in the
 * frame, destroyed targets, filtered control, and teardown followed by a new boot. The scene holds
 * a target object, a child below it and a marker component on the target, and Step advances it by
 * whole frames. Destroy only marks an object, which goes at the end of the frame; its tween finds
 * out in a later update pass or when a control call reaches it. The tween is then dropped without
 * firing its callbacks.
 */
#include "platform/tween/tween_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/transform_tweens.h"
#include "support/tween_fixture.h"

namespace Platform {
namespace {

using testing::ElementsAre;

// Has no behaviour of its own; it gives tweens a component to use as their target.
class Marker : public Behaviour {};

/// Runs the real frame loop over a small scene.
class TweenSystemTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            target = &scene.CreateGameObject("Target");
            child = &target->CreateChild("Child");
            marker = &target->AddComponent<Marker>();
        });
    }

    // Logs the callbacks by name, so a test can tell which ones fired and how often.
    TweenerHandle RecordedMove(Transform& transform, float endX, float seconds) {
        return DOMoveX(transform, endX, seconds)
            .OnUpdate([this] { calls.push_back("Update"); })
            .OnComplete([this] { calls.push_back("Complete"); })
            .OnKill([this] { calls.push_back("Kill"); });
    }

    // Filled in while the scene is built. The pointers do not own their objects and must not be
    // followed once a destroyed object has been removed at the end of a frame.
    GameObject* target = nullptr;
    GameObject* child = nullptr;
    Marker* marker = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TweenSystemTest, ScaledTweenStandsStillAtTimeScaleZeroWhileAnUnscaledOneMoves) {
    auto scaled = DOMoveX(target->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    auto unscaled = DOMoveX(child->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // A frame is 0.01 s, so 50 frames bring the unscaled tween to half of its second while the
    // scaled one gets no time at all.
    Step(50);
    EXPECT_EQ(target->transform().Position().x, 0.0f);
    EXPECT_NEAR(child->transform().LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(scaled.IsPlaying());

    // At double speed 25 frames give the scaled tween 0.5 s, half its way. The unscaled tween
    // ignores the factor and ends after 100 frames in total.
    Time::SetTimeScale(2.0f);
    Step(25);
    EXPECT_NEAR(target->transform().Position().x, 5.0f, 1e-3f);
    Step(25);
    EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenSystemTest, TweenOfPointFourSecondsEndsOnTheFortiethFrame) {
    auto tween = DOScale(target->transform(), 0.0f, 0.4f);
    // 0.4 s is 40 frames of 0.01 s. Summing the steps in float must not move the end a frame
    // earlier or later.
    Step(39);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(target->transform().LocalScale(), Vector3::Zero());
}

TEST_F(TweenSystemTest, UpdateSeesThisFramesValueAndATweenMadeInUpdateWaitsAFrame) {
    auto& probe = target->AddComponent<Testing::Probe>(events, "Probe");
    std::vector<float> seen;
    bool made = false;
    probe.onUpdate = [&](Testing::Probe& self) {
        Transform& transform = self.transform();
        // Recorded before the tween is made, so the first entry is the untouched 0. In the next
        // frame the tween system runs before this Update and adds 0.01 of the distance from 0.5 to
        // 1: 0.505.
        seen.push_back(transform.Position().x);
        if (!made) {
            made = true;
            DOMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
            // Moved after the tween was made but before its first update: that is its start.
            transform.SetPosition({0.5f, 0.0f, 0.0f});
        }
    };
    Step(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_NEAR(seen[1], 0.505f, 1e-5f) << "moved once, before this Update, from 0.5";
    EXPECT_NEAR(seen[2], 0.51f, 1e-5f);
}

TEST_F(TweenSystemTest, DestroyedTargetEndsItsTweenWithoutCallbacks) {
    auto move = RecordedMove(target->transform(), 10.0f, 1.0f);
    Step(10);
    Destroy(*target);
    EXPECT_TRUE(move.IsActive()) << "Destroy only marks; the object is still there";
    // The tween updates before the object is removed at the end of the frame, so exactly one more
    // Update is logged.
    size_t updatesBefore = calls.size();
    Step();  // removed at the end of this frame; the tween still wrote to it before that
    EXPECT_EQ(calls.size(), updatesBefore + 1);
    // Twice the length of the tween, so a surviving tween would have logged Complete and Kill by
    // now.
    Step(200);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Complete"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Kill"), 0)
        << "OnKill may point into the freed object";
    EXPECT_EQ(TweenSystem::TotalActiveTweens(), 0);
}

TEST_F(TweenSystemTest, TweenOfAChildEndsWhenItsParentIsDestroyed) {
    auto pop = DOScale(child->transform(), 2.0f, 1.0f);
    // The getter and setter touch no object, so only the target set here ties this tween to the
    // marker.
    auto fade = TweenSystem::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
                    .SetTarget(TweenTarget::Of(*marker));
    Step(5);
    Destroy(*target);
    // The first frame removes the objects at its end; the second has the update pass that notices.
    Step(2);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(fade.IsActive()) << "a component target ends with its component";
}

TEST_F(TweenSystemTest, PausedTweenOfADestroyedTargetIsRemovedToo) {
    auto move = DOMoveX(target->transform(), 10.0f, 1.0f);
    // A paused tween writes nothing, yet the update pass still checks whether its target exists.
    move.Pause();
    Destroy(*target);
    Step(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenSystem::TotalActiveTweens(), 0);
}

TEST_F(TweenSystemTest, ControlOfATweenWhoseTargetIsGoneFiresNothing) {
    // With auto-kill off, Complete alone would leave the tween active, so its end below can only
    // come from the missing target.
    auto move = RecordedMove(target->transform(), 10.0f, 1.0f).SetAutoKill(false);
    Step(3);
    move.Pause();
    // The three frames before have logged Update, which would spoil the check for silence at the
    // end.
    calls.clear();
    Destroy(*target);
    Step();  // removed at the end of this frame, after the tween's update pass
    ASSERT_TRUE(move.IsActive()) << "paused, and not yet seen gone by an update pass";
    move.Complete();
    EXPECT_FALSE(move.IsActive()) << "Complete found the target gone and killed the tween";
    // The handle now refers to a dead tween, and these calls must do nothing.
    move.Restart();
    move.Goto(0.5f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenSystemTest, SequenceDropsANestedTweenWhoseTargetIsGone) {
    float other = 0.0f;
    auto sequence =
        TweenSystem::CreateSequence()
            .Append(DOMoveX(child->transform(), 5.0f, 0.5f))
            .Join(TweenSystem::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f));
    Step(10);
    Destroy(*child);
    // 0.6 s is more than the whole timeline, so the remaining tween can finish and the sequence
    // ends normally.
    Step(60);
    EXPECT_EQ(other, 1.0f) << "the rest of the Sequence plays on";
    EXPECT_FALSE(sequence.IsActive());

    // Here the dropped tween was the only content, so the sequence ends within two frames instead
    // of waiting out its remaining 0.4 s.
    auto alone = TweenSystem::CreateSequence().Append(DOMoveX(target->transform(), 5.0f, 0.5f));
    Step(10);
    Destroy(*target);
    Step(2);
    EXPECT_FALSE(alone.IsActive()) << "nothing left to play";
}

TEST_F(TweenSystemTest, UnscaledPopupSequencePlaysBothWaysWhileTheGameIsPaused) {
    float alpha = 0.0f;
    Transform& content = child->transform();
    content.SetLocalScale(Vector3::Zero());
    auto popup =
        TweenSystem::CreateSequence()
            .SetUpdate(true)
            .SetAutoKill(false)
            .Append(TweenSystem::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.8f, 0.4f))
            .Join(DOScale(content, Vector3::One(), 0.3f).SetEase(Ease::OutBack));
    // Game time stands still from here on, so only the unscaled sequence can move.
    Time::SetTimeScale(0.0f);
    Step(40);
    EXPECT_EQ(alpha, 0.8f);
    EXPECT_EQ(content.LocalScale(), Vector3::One());
    popup.PlayBackwards();
    // One frame short of the full 0.4 s, so the fade must not have reached its start yet.
    Step(39);
    EXPECT_GT(alpha, 0.0f);
    Step();
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(content.LocalScale(), Vector3::Zero());
    EXPECT_TRUE(popup.IsActive());
}

TEST_F(TweenSystemTest, SwitchedOffTargetKeepsBeingTweened) {
    auto move = DOMoveX(target->transform(), 10.0f, 0.5f);
    Step(5);
    // Switching an object off is not destroying it: the tween goes on and ends on time.
    target->SetActive(false);
    Step(50);
    EXPECT_EQ(target->transform().Position().x, 10.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenSystemTest, FilteredControlByIdAndTarget) {
    float value = 0.0f;
    // The tweens all write the same float; only the results of the control calls matter here.
    auto make = [&] {
        return TweenSystem::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    };
    auto popup = make().SetId(4242).SetAutoKill(false);
    auto named = make().SetId("banner");
    auto onTarget = make().SetTarget(TweenTarget::Of(*marker));
    Step();

    EXPECT_TRUE(TweenSystem::IsTweening(4242));
    EXPECT_FALSE(TweenSystem::IsTweening("4242")) << "string and int ids are separate";
    EXPECT_EQ(TweenSystem::Pause(TweenTarget::Of(*marker)), 1);
    // With true, only playing tweens count, so the one just paused is not found. The totals below
    // differ for the same reason: 3 active, but 2 playing.
    EXPECT_FALSE(TweenSystem::IsTweening(TweenTarget::Of(*marker), true));
    EXPECT_EQ(TweenSystem::TotalActiveTweens(), 3);
    EXPECT_EQ(TweenSystem::TotalPlayingTweens(), 2);
    EXPECT_EQ(TweenSystem::Play(TweenTarget::Of(*marker)), 1);
    // Auto-kill is off for this tween, so it outlives Complete and Rewind can still find it.
    EXPECT_EQ(TweenSystem::Complete(4242), 1);
    EXPECT_TRUE(popup.IsComplete());
    EXPECT_EQ(TweenSystem::Rewind(4242), 1);
    EXPECT_FALSE(popup.IsComplete());
    EXPECT_EQ(TweenSystem::Kill("banner"), 1);
    EXPECT_FALSE(named.IsActive());
    EXPECT_EQ(TweenSystem::Kill("banner"), 0);
    // The banner tween is already gone, which leaves the popup and the marker's tween.
    EXPECT_EQ(TweenSystem::KillAll(), 2);
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_EQ(TweenSystem::TotalActiveTweens(), 0);
}

TEST_F(TweenSystemTest, TheCurrentSystemBelongsToTheBootedEngine) {
    EXPECT_EQ(TweenSystem::Current(), tweens.get());
    auto move = DOMoveX(target->transform(), 10.0f, 1.0f).OnKill([] {
        FAIL() << "teardown fires no callbacks";
    });
    // Destroying the system ends its tweens silently and clears Current. No frame has run since
    // the move was made, so the target must stay at 0.
    tweens.reset();
    EXPECT_EQ(TweenSystem::Current(), nullptr);
    EXPECT_FALSE(move.IsActive());
    Step(5);
    EXPECT_EQ(target->transform().Position().x, 0.0f) << "the old system left the frame loop";

    // A new boot gets a new system; nothing leaks from the old one.
    Engine::Shutdown();
    Engine::Boot();
    // Booting alone creates no tween system; Current stays null until one is constructed.
    EXPECT_EQ(TweenSystem::Current(), nullptr);
    tweens = std::make_unique<TweenSystem>();
    // The new engine gets an object of its own; the pointers from SetUp belong to the scene of the
    // old one.
    GameObject& fresh = Instantiate(Template{}, nullptr, "Fresh");
    DOMoveX(fresh.transform(), 1.0f, 0.1f);
    Step(10);
    EXPECT_EQ(fresh.transform().Position().x, 1.0f);
}

}  // namespace
}  // namespace Platform
