#include "game/core/intro_story.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/main_menu_flow_fixture.h"
#include "support/tween_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector2;

constexpr int kFramesPerSecond = 100;

/// `seconds` into the story, on the time base of its `step`-th step (1 to 12). Each wait counts
/// from the end of the frame it began in, so step n comes n frames after the sum of its waits.
double AtStep(int step, double seconds) {
    return seconds + static_cast<double>(step) / kFramesPerSecond;
}

class IntroStoryTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& canvas = scene.CreateGameObject("Canvas");
            canvas.AddComponent<Platform::RectTransform>();
            story = &Testing::BuildBareStory(canvas);
        });
        boing1Rest = Rect(story->storyPanel4_Boing1).AnchoredPosition();
        boing2Rest = Rect(story->storyPanel4_Boing2).AnchoredPosition();
        skipRest = Rect(story->skipButton).AnchoredPosition();
        virus1Rest = Rect(story->storyPanel2_Virus1).AnchoredPosition();
    }

    static Platform::RectTransform& Rect(Platform::Behaviour* element) {
        return *Platform::RectTransform::Of(element->gameObject());
    }
    static float ScaleOf(Platform::Image* picture) { return picture->transform().LocalScale().x; }

    /// Steps on to `seconds` after the story started.
    void RunTo(double seconds) {
        const auto target = static_cast<int64_t>(std::lround(seconds * kFramesPerSecond));
        Step(target - framesRun);
        framesRun = target;
    }

    void StartStory() {
        story->StartStory();
        framesRun = 0;
    }

    IntroStory* story = nullptr;
    Vector2 boing1Rest;
    Vector2 boing2Rest;
    Vector2 skipRest;
    Vector2 virus1Rest;
    int64_t framesRun = 0;
};

TEST_F(IntroStoryTest, StartMovesEverythingOutOfViewBeforeTheFirstFrame) {
    StartStory();
    EXPECT_TRUE(story->storyAnimationInProgress);
    EXPECT_FLOAT_EQ(story->storyPanel1->AnchoredPosition().x, 2000.0f);
    EXPECT_FLOAT_EQ(story->storyPanel2->AnchoredPosition().x, -2000.0f);
    EXPECT_FLOAT_EQ(story->storyPanel3->AnchoredPosition().x, 2000.0f);
    EXPECT_FLOAT_EQ(story->storyPanel4->AnchoredPosition().x, -2000.0f);
    EXPECT_EQ(Rect(story->skipButton).AnchoredPosition(), skipRest + Vector2(200.0f, 0.0f));
    EXPECT_EQ(Rect(story->storyPanel4_Boing1).AnchoredPosition(),
              boing1Rest + Vector2(80.0f, -100.0f));
    EXPECT_EQ(Rect(story->storyPanel4_Boing2).AnchoredPosition(),
              boing2Rest + Vector2(-80.0f, -100.0f));
    for (Platform::Image* picture :
         {story->storyPanel1_Tap1, story->storyPanel1_Tap2, story->storyPanel2_Virus1,
          story->storyPanel2_Virus2, story->storyPanel3_Klank1, story->storyPanel3_Klank2,
          story->storyPanel4_Boing1, story->storyPanel4_Boing2}) {
        EXPECT_EQ(picture->transform().LocalScale(), Platform::Vector3::Zero())
            << picture->gameObject().Name();
    }
}

struct PanelCheck {
    double seconds;
    int panel;  // 1..4
    float x;
};

// Each panel waits off screen until its step and rests at 0 once its 0.3 s slide is over.
const PanelCheck kPanelTimeline[] = {
    {AtStep(1, 0.95), 1, 2000.0f},  {AtStep(1, 1.35), 1, 0.0f},    {AtStep(4, 3.25), 2, -2000.0f},
    {AtStep(4, 3.65), 2, 0.0f},     {AtStep(6, 5.75), 3, 2000.0f}, {AtStep(6, 6.15), 3, 0.0f},
    {AtStep(9, 8.55), 4, -2000.0f}, {AtStep(9, 8.95), 4, 0.0f},
};

TEST_F(IntroStoryTest, PanelsSlideInAtTheirStepsOnGameTime) {
    StartStory();
    Platform::RectTransform* panels[] = {story->storyPanel1, story->storyPanel2, story->storyPanel3,
                                         story->storyPanel4};
    for (const PanelCheck& check : kPanelTimeline) {
        RunTo(check.seconds);
        EXPECT_NEAR(panels[check.panel - 1]->AnchoredPosition().x, check.x, 0.01f)
            << "panel " << check.panel << " at " << check.seconds << " s";
    }
}

struct PopCheck {
    double seconds;
    const char* name;
    float scale;
};

TEST_F(IntroStoryTest, PicturesPopAtTheirStepsAndEndAtFullSize) {
    // Taps and klanks pop twice from 0 (0.5 s each); the boings go back and forth five times.
    const PopCheck checks[] = {
        {AtStep(2, 1.95), "storyPanel1_Tap1", 0.0f},
        {AtStep(3, 2.25), "storyPanel1_Tap2", 0.0f},
        {AtStep(2, 3.05), "storyPanel1_Tap1", 1.0f},
        {AtStep(3, 3.35), "storyPanel1_Tap2", 1.0f},
        {AtStep(5, 4.75), "storyPanel2_Virus1", 0.0f},
        {AtStep(5, 5.35), "storyPanel2_Virus1", 1.0f},
        {AtStep(5, 5.35), "storyPanel2_Virus2", 1.0f},
        {AtStep(7, 7.25), "storyPanel3_Klank1", 0.0f},
        {AtStep(7, 8.35), "storyPanel3_Klank1", 1.0f},
        {AtStep(8, 8.65), "storyPanel3_Klank2", 1.0f},
        {AtStep(10, 9.05), "storyPanel4_Boing1", 0.0f},
        {AtStep(11, 9.35), "storyPanel4_Boing2", 0.0f},
        {AtStep(10, 11.65), "storyPanel4_Boing1", 1.0f},
        {AtStep(11, 11.95), "storyPanel4_Boing2", 1.0f},
    };
    StartStory();
    for (const PopCheck& check : checks) {
        RunTo(check.seconds);
        Platform::GameObject* object = nullptr;
        for (Platform::Image* picture :
             {story->storyPanel1_Tap1, story->storyPanel1_Tap2, story->storyPanel2_Virus1,
              story->storyPanel2_Virus2, story->storyPanel3_Klank1, story->storyPanel3_Klank2,
              story->storyPanel4_Boing1, story->storyPanel4_Boing2}) {
            if (picture->gameObject().Name() == check.name) object = &picture->gameObject();
        }
        ASSERT_NE(object, nullptr) << check.name;
        EXPECT_NEAR(object->transform().LocalScale().x, check.scale, 0.06f)
            << check.name << " at " << check.seconds << " s";
    }
}

TEST_F(IntroStoryTest, SkipButtonComesBackOverOneSecondWithPanelTwo) {
    StartStory();
    RunTo(AtStep(4, 3.25));
    EXPECT_FLOAT_EQ(Rect(story->skipButton).AnchoredPosition().x, skipRest.x + 200.0f);
    RunTo(AtStep(4, 3.8));
    const float halfWay = Rect(story->skipButton).AnchoredPosition().x;
    EXPECT_GT(halfWay, skipRest.x);
    EXPECT_LT(halfWay, skipRest.x + 200.0f);
    RunTo(AtStep(4, 4.35));
    EXPECT_FLOAT_EQ(Rect(story->skipButton).AnchoredPosition().x, skipRest.x);
}

TEST_F(IntroStoryTest, VirusShakeIsCutShortAtThePanelThreeStep) {
    StartStory();
    RunTo(AtStep(5, 5.5));
    EXPECT_NE(Rect(story->storyPanel2_Virus1).AnchoredPosition(), virus1Rest) << "shaking";
    RunTo(AtStep(6, 5.81));
    EXPECT_EQ(Rect(story->storyPanel2_Virus1).AnchoredPosition(), virus1Rest);
    RunTo(8.0);  // the 10 s shake would still be running had it not been completed
    EXPECT_EQ(Rect(story->storyPanel2_Virus1).AnchoredPosition(), virus1Rest);
}

TEST_F(IntroStoryTest, BoingsComeBackToTheirPlacesWhileTheyPop) {
    StartStory();
    RunTo(AtStep(10, 9.05));
    EXPECT_EQ(Rect(story->storyPanel4_Boing1).AnchoredPosition(),
              boing1Rest + Vector2(80.0f, -100.0f));
    RunTo(AtStep(11, 9.35));
    EXPECT_EQ(Rect(story->storyPanel4_Boing2).AnchoredPosition(),
              boing2Rest + Vector2(-80.0f, -100.0f));
    RunTo(AtStep(10, 9.65));
    EXPECT_EQ(Rect(story->storyPanel4_Boing1).AnchoredPosition(), boing1Rest);
    RunTo(AtStep(11, 9.95));
    EXPECT_EQ(Rect(story->storyPanel4_Boing2).AnchoredPosition(), boing2Rest);
}

TEST_F(IntroStoryTest, SequenceTakesElevenPointFourSecondsOfGameTime) {
    // 11.4 s of waits, plus the frame each of the twelve begins in.
    StartStory();
    RunTo(AtStep(12, 11.39));
    EXPECT_TRUE(story->storyAnimationInProgress);
    RunTo(AtStep(12, 11.40));
    EXPECT_FALSE(story->storyAnimationInProgress);
}

TEST_F(IntroStoryTest, SequenceStandsStillWhileTimeIsPaused) {
    StartStory();
    RunTo(1.1);
    Platform::Time::SetTimeScale(0.0f);
    RunTo(20.0);
    EXPECT_TRUE(story->storyAnimationInProgress);
    EXPECT_GT(story->storyPanel1->AnchoredPosition().x, 0.0f) << "the slide is frozen too";
    EXPECT_FLOAT_EQ(story->storyPanel2->AnchoredPosition().x, -2000.0f);
}

TEST_F(IntroStoryTest, SkipStopsTheSequenceAtOnce) {
    StartStory();
    RunTo(2.0);
    story->skipButton->onClick.Invoke();
    EXPECT_FALSE(story->storyAnimationInProgress);
    RunTo(12.0);
    EXPECT_FALSE(story->storyAnimationInProgress);
    EXPECT_FLOAT_EQ(story->storyPanel2->AnchoredPosition().x, -2000.0f) << "no later step ran";
    EXPECT_FLOAT_EQ(story->storyPanel4->AnchoredPosition().x, -2000.0f);
}

TEST_F(IntroStoryTest, SkipButtonReachesTheStoryOnlyWhileItIsActive) {
    StartStory();
    RunTo(1.0);
    story->gameObject().SetActive(false);  // ends the sequence where it stood
    ASSERT_TRUE(story->storyAnimationInProgress);
    story->skipButton->onClick.Invoke();
    EXPECT_TRUE(story->storyAnimationInProgress) << "unbound while inactive";

    story->gameObject().SetActive(true);
    story->skipButton->onClick.Invoke();
    EXPECT_FALSE(story->storyAnimationInProgress);
}

}  // namespace
}  // namespace Brolt
