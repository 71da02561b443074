#pragma once

#include "platform/services/device_services.h"

namespace Ondel {

enum class FeedbackType {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

/// Vibration patterns for UI feedback, played on Platform::DeviceServices::Current().
class HapticFeedbackGenerator {
public:
    /// Plays the type's pattern once, no repeat. `defaultToRegularVibrate` has no effect: every
    /// type has a pattern of its own.
    static void Haptic(FeedbackType type, bool defaultToRegularVibrate = false);
    /// The pattern of a type; empty for a value outside the enumeration.
    static Platform::HapticPattern PatternOf(FeedbackType type);
};

}  // namespace Ondel
