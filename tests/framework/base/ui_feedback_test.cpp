#include "framework/base/ui_feedback.h"

#include <gtest/gtest.h>

#include "framework/base/haptic_feedback_generator.h"
#include "framework/base/popup_test_kit.h"
#include "framework/services/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"
#include "support/fake_device_services.h"

namespace {

using Ondel::FeedbackType;
using Ondel::UIFeedback;

class UIFeedbackTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTestScene([](Platform::Scene& scene) {
            scene.CreateGameObject("UIFeedback").AddComponent<UIFeedback>();
        });
        feedback = UIFeedback::Instance();
        ASSERT_NE(feedback, nullptr);
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    UIFeedback* feedback = nullptr;
};

TEST_F(UIFeedbackTest, EachImpactPlaysItsPatternOnlyWhileVibrationIsOn) {
    struct Case {
        void (UIFeedback::*play)();
        FeedbackType type;
    };
    const Case cases[] = {{&UIFeedback::PlayHapticLight, FeedbackType::LightImpact},
                          {&UIFeedback::PlayHapticMedium, FeedbackType::MediumImpact},
                          {&UIFeedback::PlayHapticHeavy, FeedbackType::HeavyImpact}};
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        Ondel::Prefs::SetIsVibrationEnabled(true);
        device.haptics.clear();
        (feedback->*c.play)();
        ASSERT_EQ(device.haptics.size(), 1u) << "type " << type;
        const Platform::HapticPattern expected = Ondel::HapticFeedbackGenerator::PatternOf(c.type);
        ASSERT_EQ(device.haptics[0].steps.size(), expected.steps.size()) << "type " << type;
        EXPECT_EQ(device.haptics[0].steps[0].amplitude, expected.steps[0].amplitude);

        Ondel::Prefs::SetIsVibrationEnabled(false);
        device.haptics.clear();
        (feedback->*c.play)();
        EXPECT_TRUE(device.haptics.empty()) << "vibration off, type " << type;
    }
}

TEST_F(UIFeedbackTest, APressPlaysTheLightImpactOnlyWhileVibrationIsOn) {
    feedback->PlayButtonPressEffect();
    ASSERT_EQ(device.haptics.size(), 1u);
    EXPECT_EQ(
        device.haptics[0].steps[0].amplitude,
        Ondel::HapticFeedbackGenerator::PatternOf(FeedbackType::LightImpact).steps[0].amplitude);

    Ondel::Prefs::SetIsVibrationEnabled(false);
    feedback->PlayButtonPressEffect();
    EXPECT_EQ(device.haptics.size(), 1u);
}

}  // namespace
