#include "framework/base/haptic_feedback_generator.h"

#include <string>

#include "platform/core/log.h"

namespace Ondel {

Platform::HapticPattern HapticFeedbackGenerator::PatternOf(FeedbackType type) {
    // Pause and pulse in ms, then the pulse's amplitude (1 to 255).
    switch (type) {
        case FeedbackType::LightImpact:
            return {{{0, 20, 40}}};
        case FeedbackType::MediumImpact:
            return {{{0, 40, 120}}};
        case FeedbackType::HeavyImpact:
            return {{{0, 80, 255}}};
        // "One pulse of 20": like every pattern it opens with its pause, here none, so it
        // plays as the light impact does.
        case FeedbackType::Selection:
            return {{{0, 20, 40}}};
        case FeedbackType::Success:
            return {{{0, 20, 40}, {20, 80, 255}}};
        case FeedbackType::Warning:
            return {{{0, 80, 255}, {20, 40, 120}}};
        case FeedbackType::Failure:
            return {{{0, 40, 120}, {20, 40, 120}, {20, 80, 255}, {20, 20, 40}}};
    }
    return {};
}

void HapticFeedbackGenerator::Haptic(FeedbackType type, bool defaultToRegularVibrate) {
    (void)defaultToRegularVibrate;
    Platform::HapticPattern pattern = PatternOf(type);
    if (pattern.steps.empty()) {
        LOG_WARNING("ondel", "no haptic pattern for feedback type " +
                                 std::to_string(static_cast<int>(type)));
        return;
    }
    Platform::DeviceServices::Current().Haptic(pattern);
}

}  // namespace Ondel
