#pragma once

#include "framework/base/singleton_mono.h"

namespace Ondel {

/// The press feedback of every framework button, and the impacts of play. Haptics play only
/// while vibration is on in the settings, and never fall back to a plain vibration.
class UIFeedback : public SingletonMono<UIFeedback> {
public:
    /// The UI click sound, then the light impact.
    void PlayButtonPressEffect();
    void PlayHapticLight();
    void PlayHapticMedium();
    void PlayHapticHeavy();
};

}  // namespace Ondel
