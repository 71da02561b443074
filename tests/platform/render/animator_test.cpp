/*
 * Checks an animator that maps trigger names to clips, which are callables run on the animator's
 * object. Setting a trigger runs its clip at once and uses the trigger up, provided the object and
 * the animator are on; otherwise, or without a clip, it stays set. Waiting triggers play when the
 * animator comes back on. The tests share one "Hand" object and read the order of the runs from
 * the played list.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = LoadTestScene();
        hand = &scene.CreateGameObject("Hand");
        animator = &hand->AddComponent<Animator>();
    }

    // A clip that records its trigger and the object it ran on.
    Animator::Clip Recorder(const std::string& trigger) {
        // The name is copied into the clip, but played is reached through the fixture, so a clip
        // must not run after the fixture is gone.
        return [this, trigger](GameObject& object) {
            played.push_back(trigger + "@" + object.Name());
        };
    }

    GameObject* hand = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> played;
};

TEST_F(AnimatorTest, SettingATriggerRunsItsClipOnTheObjectAndConsumesIt) {
    animator->AddClip("HAND_JITTER", Recorder("HAND_JITTER"));
    animator->SetTrigger("HAND_JITTER");
    animator->SetTrigger("HAND_JITTER");
    // Two runs without a step between them: the first call used its trigger up before the second
    // set it again.
    EXPECT_EQ(played, (std::vector<std::string>{"HAND_JITTER@Hand", "HAND_JITTER@Hand"}));
    EXPECT_FALSE(animator->GetTrigger("HAND_JITTER"));
    EXPECT_EQ(animator->CurrentState(), "HAND_JITTER");
}

TEST_F(AnimatorTest, TriggerWithoutAClipStaysSetUntilReset) {
    animator->SetTrigger("HAND_DEAD");
    Step(3);
    EXPECT_TRUE(animator->GetTrigger("HAND_DEAD"));
    EXPECT_FALSE(animator->GetTrigger("HAND_IDLE"));
    animator->ResetTrigger("HAND_DEAD");
    EXPECT_FALSE(animator->GetTrigger("HAND_DEAD"));
    // The state changes when a clip plays, not when a trigger is set, so it is still empty.
    EXPECT_TRUE(animator->CurrentState().empty());
}

TEST_F(AnimatorTest, ResetThenSetPlaysOnlyTheNewState) {
    // The shooter's PlayIdle after a death: clear "HAND_DEAD", then set "HAND_IDLE".
    animator->AddClip("HAND_IDLE", Recorder("HAND_IDLE"));
    animator->gameObject().SetActive(false);
    animator->SetTrigger("HAND_DEAD");
    animator->ResetTrigger("HAND_DEAD");
    animator->SetTrigger("HAND_IDLE");
    EXPECT_TRUE(played.empty());
    animator->gameObject().SetActive(true);
    // Reactivating is enough to play the waiting trigger; no step is needed.
    EXPECT_EQ(played, (std::vector<std::string>{"HAND_IDLE@Hand"}));
    EXPECT_FALSE(animator->GetTrigger("HAND_DEAD"));
}

TEST_F(AnimatorTest, TriggerSetWhileDisabledWaitsForTheAnimator) {
    animator->AddClip("HAND_DEAD", Recorder("HAND_DEAD"));
    animator->SetEnabled(false);
    animator->SetTrigger("HAND_DEAD");
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(animator->GetTrigger("HAND_DEAD"));
    animator->SetEnabled(true);
    EXPECT_EQ(played, (std::vector<std::string>{"HAND_DEAD@Hand"}));
    EXPECT_FALSE(animator->GetTrigger("HAND_DEAD"));
}

TEST_F(AnimatorTest, ClipMaySetAnotherTriggerAndReplaceItself) {
    animator->AddClip("HAND_DEAD", [this](GameObject&) {
        played.push_back("dead");
        animator->SetTrigger("HAND_IDLE");
        // Replaces the clip while it is still running, so the running callable has to stay alive
        // until it returns. The new one is used from the next trigger on.
        animator->AddClip("HAND_DEAD", Recorder("second"));
    });
    animator->AddClip("HAND_IDLE", Recorder("HAND_IDLE"));
    animator->SetTrigger("HAND_DEAD");
    EXPECT_EQ(played, (std::vector<std::string>{"dead", "HAND_IDLE@Hand"}));
    EXPECT_EQ(animator->CurrentState(), "HAND_IDLE");
    animator->SetTrigger("HAND_DEAD");
    EXPECT_EQ(played.back(), "second@Hand");
}

TEST_F(AnimatorTest, ClipThatSwitchesTheObjectOffLeavesLaterTriggersWaiting) {
    animator->AddClip("HAND_DEAD", [this](GameObject& object) {
        played.push_back("dead");
        // The object is still active here, yet this clip does not run at once: a trigger set
        // inside a clip waits until that clip returns, and by then the object is off.
        animator->SetTrigger("HAND_JITTER");
        object.SetActive(false);
    });
    animator->AddClip("HAND_JITTER", Recorder("HAND_JITTER"));
    animator->SetTrigger("HAND_DEAD");
    EXPECT_EQ(played, (std::vector<std::string>{"dead"}));
    EXPECT_TRUE(animator->GetTrigger("HAND_JITTER"));
    hand->SetActive(true);
    EXPECT_EQ(played.back(), "HAND_JITTER@Hand");
}

}  // namespace
}  // namespace Platform
