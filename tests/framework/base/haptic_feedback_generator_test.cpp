#include "framework/base/haptic_feedback_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/fake_device_services.h"
#include "support/log_capture.h"

namespace {

using Ondel::FeedbackType;

struct Step {
    int pause;
    int pulse;
    int amplitude;
};

struct PatternCase {
    FeedbackType type;
    std::vector<Step> steps;
};

class HapticPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(HapticPatternTest, PlaysTheTypesPatternOnTheDevice) {
    Testing::FakeDeviceServices device;
    Ondel::HapticFeedbackGenerator::Haptic(GetParam().type, true);
    ASSERT_EQ(device.haptics.size(), 1u);
    const Platform::HapticPattern& played = device.haptics[0];
    ASSERT_EQ(played.steps.size(), GetParam().steps.size());
    for (size_t i = 0; i < played.steps.size(); ++i) {
        EXPECT_EQ(played.steps[i].pauseMillis, GetParam().steps[i].pause) << "step " << i;
        EXPECT_EQ(played.steps[i].pulseMillis, GetParam().steps[i].pulse) << "step " << i;
        EXPECT_EQ(played.steps[i].amplitude, GetParam().steps[i].amplitude) << "step " << i;
    }
}

constexpr const char* kTypeNames[] = {"LightImpact", "MediumImpact", "HeavyImpact", "Selection",
                                      "Success",     "Warning",      "Failure"};

INSTANTIATE_TEST_SUITE_P(
    Types, HapticPatternTest,
    testing::Values(PatternCase{FeedbackType::LightImpact, {{0, 20, 40}}},
                    PatternCase{FeedbackType::MediumImpact, {{0, 40, 120}}},
                    PatternCase{FeedbackType::HeavyImpact, {{0, 80, 255}}},
                    // "one pulse of 20", opening with an empty pause like every pattern
                    PatternCase{FeedbackType::Selection, {{0, 20, 40}}},
                    PatternCase{FeedbackType::Success, {{0, 20, 40}, {20, 80, 255}}},
                    PatternCase{FeedbackType::Warning, {{0, 80, 255}, {20, 40, 120}}},
                    PatternCase{FeedbackType::Failure,
                                {{0, 40, 120}, {20, 40, 120}, {20, 80, 255}, {20, 20, 40}}}),
                         Testing::CaseNameFrom([](const PatternCase& c) { return kTypeNames[static_cast<int>(c.type)]; }));

TEST(HapticFeedbackGeneratorTest, ATypeOutsideTheListPlaysNothingAndSaysSo) {
    Testing::FakeDeviceServices device;
    Testing::LogCapture log;
    Ondel::HapticFeedbackGenerator::Haptic(static_cast<FeedbackType>(7));
    EXPECT_TRUE(device.haptics.empty());
    EXPECT_TRUE(log.Contains("no haptic pattern for feedback type 7"));
}

}  // namespace
